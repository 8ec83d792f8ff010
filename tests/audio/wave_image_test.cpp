/*
 * Encodes samples to a wave image and parses it back, then checks which images the parser refuses.
 * The expected bytes come from the shared sound file helpers, so the encoder is not tested against
 * its own parser alone.
 */
#include "audio/wave_image.h"
#include "support/sound_files.h"

#include <gmock/gmock.h>

namespace lumetra::adlib {
namespace {

TEST(WaveImage, IsAPlainWaveFileThatParsesBack) {
    const Bytes pcm = toBytes(makeTone(22050, 1, {440, 660}).pcm().first(1000));
    const WaveFormat format = WaveFormat::pcm16(2, 22050);
    const Bytes image = EncodePcmToWave(format, pcm);
    // The format chunk is the 16-byte record plus a two-byte extension size of zero.
    EXPECT_EQ(image, wavFile(joined({formatRecord(1, 2, 22050, 16), {0, 0}}), pcm));

    WaveInfo copy;
    {
        // The parsed value dies with this block, so the copy's samples must not point into it.
        const WaveInfo parsed = ParseWave(image);
        copy = parsed;
    }
    EXPECT_EQ(copy.format, format);
    EXPECT_EQ(copy.samplesPerChannel, 250u);
    EXPECT_EQ(toBytes(copy.samples()), pcm);

    EXPECT_EQ(ParseWave(EncodePcmToWave(format, {})).samplesPerChannel, 0u);
    // Cutting 400 of 1000 bytes leaves 600, which is 150 blocks of 4 bytes, although the header
    // still states the full length.
    EXPECT_EQ(ParseWave({image.begin(), image.end() - 400}).samplesPerChannel, 150u);
}

TEST(WaveImage, IsRefusedUnlessItHoldsPlainPcm) {
    const Bytes data(12);
    const Bytes format = riffChunk("fmt ", formatRecord(1, 1, 11025, 16));
    // In order: nothing at all, no data, data ahead of the format, a format that is too short,
    // another format tag, no channels and no bits.
    for (const Bytes& image :
         {Bytes(), riffWave({format}), riffWave({riffChunk("data", data), format}), wavFile(Bytes(8), data),
          wavFile(formatRecord(6, 1, 11025, 8), data), wavFile(formatRecord(1, 0, 11025, 16), data),
          wavFile(formatRecord(1, 1, 11025, 0), data)})
        EXPECT_THROW(ParseWave(image), AudioError);
}

} // namespace
} // namespace lumetra::adlib
