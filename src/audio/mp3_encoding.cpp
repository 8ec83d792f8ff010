/*
 * Turns a WAVE image's PCM into scanned MP3 frames. EncodePcmToMp3 checks the rate and the
 * expected size, brings 8-bit sound to 16 bits, and hands it to the encoder, whose output goes
 * straight through ScanMp3Frames.
 */
#include "audio/mp3_encoding.h"

#include "audio/resampler.h"
#include "platform/audio/mp3_encoder.h"
#include "platform/text.h"

#include <algorithm>

namespace lumetra::adlib {
namespace {

constexpr std::uint32_t maxKilobitsPerSecond = 160;

Mp3Info encode(const WaveFormat& format, ByteView pcm16, const Mp3Settings& settings) try {
    return ScanMp3Frames(encodeMp3({format.channels, format.sampleRate, pcm16}, settings.sampleRate,
                                   std::min(settings.kilobitsPerSecond, maxKilobitsPerSecond)));
} catch (const CodecError& error) {
    throw AudioError(formatText("can't encode MP3. Result = %d", error.code()));
}

} // namespace

Mp3Info EncodePcmToMp3(const WaveInfo& wave, const Mp3Settings& settings) {
    const WaveFormat& format = wave.format;
    // A rate passes only if rounding leaves it as it is: 22050 does, while 32000 would become
    // 44100 and is refused.
    if (format.sampleRate != RoundUpToSwfRate(format.sampleRate))
        throw AudioError(formatText("bad sample rate value %u", format.sampleRate));
    // Widened to 64 bits first, as samples times rate soon exceeds 32.
    const std::uint64_t encodedSamples =
        std::uint64_t{wave.samplesPerChannel} * settings.sampleRate / format.sampleRate;
    checkSoundSize(encodedSamples * format.channels * sizeof(std::int16_t));

    if (format.bitsPerSample == 16)
        return encode(format, wave.samples(), settings);
    return encode(format, toPcm16(format, wave.samples()).pcm, settings);
}

} // namespace lumetra::adlib
