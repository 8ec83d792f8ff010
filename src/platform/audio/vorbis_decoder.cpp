#include "platform/audio/vorbis_decoder.h"

#include "platform/audio/vorbis_setup.h"
#include "platform/handle.h"

#include <algorithm>
#include <array>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace lumetra {
namespace {

constexpr int littleEndianSamples = 0;
constexpr int signedSamples = 1;
constexpr std::size_t blockBytes = 16384;

/// What the library reads from, and what ended the load while the library was reading.
struct Source {
    ByteView unread;
    CallbackTimeCheck timeCheck;

    /// Passes on the library's result unless the load ended under it.
    template <class Result> Result afterLibrary(Result result) const {
        timeCheck.rethrowFailure();
        return result;
    }
};

/// One call of the library may decode many links between two blocks of sound, so the processor time is looked at here.
std::size_t readItems(void* target, std::size_t itemSize, std::size_t count, void* source) {
    Source& from = *static_cast<Source*>(source);
    if (!from.timeCheck.isWithinProcessorTime())
        from.unread = {}; // the library sees the end of the file, now and at every read after
    count = std::min(count, from.unread.size() / itemSize);
    std::copy_n(from.unread.begin(), count * itemSize, static_cast<std::uint8_t*>(target));
    from.unread = from.unread.subspan(count * itemSize);
    return count;
}

PcmBlock inCurrentFormat(OggVorbis_File& stream, ByteView samples) {
    constexpr int currentLink = -1;
    const vorbis_info& info = *ov_info(&stream, currentLink);
    return {static_cast<unsigned>(info.channels), static_cast<std::uint32_t>(info.rate), samples};
}

} // namespace

void decodeVorbis(ByteView file, const PcmSink& sink) {
    chargeDecoder(file);
    const HeldMemory setUp = chargeVorbisSetUp(file);
    // Given a way to seek, vorbisfile would first index a chained file, recursing once for every link.
    const ov_callbacks forwardOnly{.read_func = readItems};
    Source source{file};
    OggVorbis_File stream;
    checkCodecResult(source.afterLibrary(ov_open_callbacks(&source, &stream, nullptr, 0, forwardOnly)),
                     CodecStep::OpenFile);
    const Handle<OggVorbis_File, ov_clear> opened(&stream);

    sink(inCurrentFormat(stream, {}));
    alignas(std::int16_t) std::array<char, blockBytes> block;
    while (const auto result =
               static_cast<int>(source.afterLibrary(ov_read(&stream, block.data(), blockBytes, littleEndianSamples,
                                                            sizeof(std::int16_t), signedSamples, nullptr)))) {
        if (result == OV_HOLE)
            continue;
        const std::size_t size = checkCodecResult(result, CodecStep::Convert);
        sink(inCurrentFormat(stream, asBytes({block.data(), size})));
    }
}

} // namespace lumetra
