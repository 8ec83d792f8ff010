/*
 * Decodes a sound file held in memory to PCM through FFmpeg. Each decoded block is appended to one
 * sound, which must then pass `requireSamples`; a codec failure leaves as an `AudioError` worded
 * by the step that failed.
 */
#include "audio/format_decoders.h"
#include "platform/text.h"

#include <functional>

namespace lumetra::adlib {
namespace {

std::string messageOf(const CodecError& error, const char* name) {
    const auto code = static_cast<unsigned>(error.code());
    switch (error.step()) {
    case CodecStep::LoadLibrary: return error.what();
    case CodecStep::OpenFile: return formatText("failed to open file '%s'. HRESULT = 0x%X", name, code);
    case CodecStep::FindCodec: return formatText("can't retrieve format of file '%s'", name);
    case CodecStep::OpenCodec: return formatText("can't get output format. HRESULT = 0x%X", code);
    default: return formatText("file '%s' isn't audio file.", name);
    }
}

} // namespace

PcmSound CAudioDecoderWMA::Read(ByteView file, const char* name) const try {
    PcmSound sound;
    // `std::ref` makes the callback append to this `sound`; `bind_front` would otherwise keep a
    // copy and leave it empty.
    decodeWithFfmpeg(file, container_, std::bind_front(appendBlock, std::ref(sound)));
    return requireSamples(std::move(sound), name);
} catch (const CodecError& error) {
    throw AudioError(messageOf(error, name));
}

} // namespace lumetra::adlib
