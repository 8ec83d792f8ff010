#include "platform/audio/ffmpeg_library.h"

#include "platform/audio/codec.h"
#include "platform/text.h"

#include <dlfcn.h>

namespace lumetra {
namespace {

void* checkLoaded(void* result) {
    if (!result)
        throw CodecError(CodecStep::LoadLibrary, 0, formatText("can't load FFmpeg: %s", dlerror()));
    return result;
}

/// Only the major version of the headers has their structure layouts. A library stays loaded for good.
void* openLibrary(const char* name, int majorVersion, int flags = 0) {
    return dlopen(formatText("lib%s.so.%d", name, majorVersion).c_str(), RTLD_LAZY | RTLD_LOCAL | flags);
}

FfmpegFunctions loadFunctions() {
    const bool hostUsesFfmpeg = openLibrary("avutil", LIBAVUTIL_VERSION_MAJOR, RTLD_NOLOAD) != nullptr;
    void* const avformat = checkLoaded(openLibrary("avformat", LIBAVFORMAT_VERSION_MAJOR));
    void* const avcodec = checkLoaded(openLibrary("avcodec", LIBAVCODEC_VERSION_MAJOR));
    void* const swresample = checkLoaded(openLibrary("swresample", LIBSWRESAMPLE_VERSION_MAJOR));
    void* const avutil = checkLoaded(openLibrary("avutil", LIBAVUTIL_VERSION_MAJOR));
#define LUMETRA_RESOLVE(library, name) reinterpret_cast<decltype(&::name)>(checkLoaded(dlsym(library, #name))),
    const FfmpegFunctions functions{LUMETRA_FFMPEG_FUNCTIONS(LUMETRA_RESOLVE)};
#undef LUMETRA_RESOLVE

    // A few messages, such as one on damaged MS ADPCM, belong to no object and so escape every log offset.
    if (!hostUsesFfmpeg)
        functions.av_log_set_level(AV_LOG_QUIET);
    return functions;
}

} // namespace

const FfmpegFunctions& ffmpeg() {
    static const FfmpegFunctions functions = loadFunctions();
    return functions;
}

} // namespace lumetra
