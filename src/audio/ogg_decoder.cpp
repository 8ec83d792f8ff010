/*
 * Collects the blocks of a Vorbis stream into one 16-bit sound and words the codec's failures as
 * messages about the file.
 */
#include "audio/format_decoders.h"
#include "platform/audio/vorbis_decoder.h"
#include "platform/text.h"

namespace lumetra::adlib {
namespace {

// A 48000 Hz file is refused in the block callback, before ConvertPcm could bring it down to
// 44100.
constexpr std::uint32_t maxOggRate = 44100;

} // namespace

PcmSound CAudioDecoderOGG::Read(ByteView file, const char* name) const try {
    PcmSound sound;
    decodeVorbis(file, [&](const PcmBlock& block) {
        if (block.channels > 2)
            throw AudioError("only mono or stereo ogg supported");
        if (block.sampleRate > maxOggRate)
            throw AudioError("only 44100 or lesser sample rate ogg supported");
        appendBlock(sound, block);
    });
    return requireSamples(std::move(sound), name);
} catch (const CodecError& error) {
    // The step that failed selects the message; steps not named here report only the numeric code.
    if (error.step() == CodecStep::OpenFile)
        throw AudioError(formatText("file %s isn't ogg", name));
    if (error.step() == CodecStep::CheckHeaders)
        throw AudioError(formatText("can't decode file '%s': %s.", name, error.what()));
    throw AudioError(formatText("can't decode file '%s'. Result = %d", name, error.code()));
}

} // namespace lumetra::adlib
