/*
 * Tests the resampler through the decoding of WAVE files, where a requested rate of 0 asks for
 * none, and the size limit on decoded sound.
 */
#include "audio/decoding.h"
#include "platform/size_limits.h"

namespace lumetra::adlib {
namespace {

using testing::ElementsAre;

TestSound resampled(const TestSound& sound, std::uint32_t requestedRate) {
    return decode(SoundFormat::Wav, wavFile(sound), requestedRate);
}

TEST(Resampler, KeepsPitchAndLengthAtTheNextSwfRate) {
    // The requested rate, or else the sound's own, is raised to the next of 5512, 11025, 22050 and
    // 44100, and anything higher comes down to 44100.
    const struct {
        std::uint32_t own, requested, expected;
    } cases[] = {{5512, 0, 5512},      {8000, 0, 11025}, {16000, 0, 22050},     {22051, 0, 44100},  {48000, 0, 44100},
                 {44100, 8000, 11025}, {44100, 1, 5512}, {11025, 96000, 44100}, {8000, 8000, 11025}};
    for (const auto& [own, requested, expected] : cases) {
        SCOPED_TRACE(testing::Message() << own << " Hz, " << requested << " requested");
        const TestSound sound = resampled(makeTone(own, 1, {440, 660}), requested);
        EXPECT_EQ(sound.sampleRate, expected);
        EXPECT_EQ(sound.length(), expected);
        expectTone(sound, {440, 660});
    }
}

TEST(Resampler, InterpolatesUpwardsAndKeepsTheLastSampleDownwards) {
    // Midpoints are cut towards zero: 0 and 101 give 50, 101 and -32768 give -16333. The last
    // sample has no right neighbour, and 0 follows it.
    EXPECT_THAT(resampled({22050, 1, {0, 101, -32768, 32767}}, 44100).samples,
                ElementsAre(0, 50, 101, -16333, -32768, 0, 32767, 0));
    // Each output takes the last input sample that it covers. The seventh has no partner and is
    // dropped.
    EXPECT_THAT(resampled({44100, 1, {1, 2, 3, 4, 5, 6, 7}}, 22050).samples, ElementsAre(2, 4, 6));
}

TEST(Resampler, DoesNotDriftInALongSound) {
    // Past 2^24 samples, single precision no longer tells neighbouring positions apart.
    constexpr std::size_t seconds = 400;
    Bytes samples(48000 * seconds, 0x80);
    // This click is sample 19,152,001, past 2^24 = 16,777,216. It must land on the first output
    // sample of the last second.
    samples[48000 * (seconds - 1) + 1] = 0xFF;
    const TestSound sound = decode(SoundFormat::Wav, wavFile(formatRecord(1, 1, 48000, 8), samples));
    ASSERT_EQ(sound.length(), 44100 * seconds);
    EXPECT_EQ(sound.at(44100 * (seconds - 1), 0), 32512);
}

TEST(Resampler, MakesNothingOfFewerThanTwoSamples) {
    EXPECT_EQ(resampled({8000, 2, {}}, 44100).length(), 0u);
    EXPECT_EQ(resampled({8000, 2, {1, 2}}, 44100).length(), 0u);
    // Three samples at this rate last far less than one output sample.
    EXPECT_EQ(resampled({0xFFFFFFFF, 1, {1, 2, 3}}, 0).length(), 0u);
}

TEST(Resampler, RefusesASoundThatWouldOutgrowTheLimit) {
    // A million stereo samples take 4 MB, but 441 times as many at 44100 Hz take about 1.7 GB.
    const Bytes slow = wavFile({100, 2, std::vector<std::int16_t>(2'000'000)});
    EXPECT_EQ(failureOf(SoundFormat::Wav, slow, 44100), "decoded sound is larger than 512 MiB");
}

TEST(DecodedSound, StopsGrowingAtTheLimit) {
    // Widening to 16 bits doubles this to four bytes over the limit, as does appending it twice.
    const Bytes half(maxResourceBytes / 2 + 2);
    EXPECT_THROW(toPcm16(WaveFormat::read(formatRecord(1, 1, 11025, 8)).value(), half), AudioError);

    PcmSound sound;
    appendBlock(sound, {1, 11025, half});
    EXPECT_THROW(appendBlock(sound, {1, 11025, half}), AudioError);
}

} // namespace
} // namespace lumetra::adlib
