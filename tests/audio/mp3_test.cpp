/*
 * Tests MP3 headers as raw 32-bit words, the frame scan on hand-built frames, and the encoder on
 * synthetic sounds. Encoded tones are decoded again with FFmpeg, so that pitch and length are
 * judged by a decoder other than the code under test. The last tests cover the processor deadline
 * and transcoding on several threads at once.
 */
#include "audio/decoding.h"
#include "audio/mp3_encoding.h"
#include "platform/audio/mp3_encoder.h"
#include "platform/scoped_value.h"

#include <future>

namespace lumetra::adlib {
namespace {

using namespace std::chrono_literals;

// An MP3 header is stored with its high byte first, hence the reversal: 0xFFFB9044 becomes FF FB
// 90 44. The rest of the frame is zeros.
Bytes frame(std::uint32_t header, std::size_t length) {
    Bytes bytes = littleEndian(header, 4);
    std::ranges::reverse(bytes);
    bytes.resize(length);
    return bytes;
}

Mp3Info encoded(const TestSound& sound, const Mp3Settings& settings) {
    return EncodePcmToMp3(ParseWave(wavFile(sound)), settings);
}

TEST(Mp3Header, GivesTheFrameLengthOfValidLayer3HeadersOnly) {
    // Lengths are rounded down: MPEG 1 gives 144 * 128000 / 44100 = 417, and one more with
    // padding, while MPEG 2 and 2.5 have half the samples, so 72 * 64000 / 22050 = 208. After a
    // valid header, a reserved version, layer or rate and the free format still give the 417 of
    // that header, but a missing sync, Layer II, bitrate index 15 or reserved emphasis give 0.
    const struct {
        const char* what;
        std::uint32_t bits;
        /// 0 for an invalid header.
        std::uint32_t lengthAsFirst, lengthAsFollowing;
    } cases[] = {
        {"MPEG 1, 128 kbit/s, 44100 Hz", 0xFFFB9044, 417, 417},
        {"padded", 0xFFFB9244, 418, 418},
        {"stereo at 48 kbit/s", 0xFFFB3000, 156, 156},
        {"MPEG 2, 64 kbit/s, 22050 Hz", 0xFFF38000, 208, 208},
        {"MPEG 2.5, 8 kbit/s, 8000 Hz", 0xFFE318C0, 72, 72},
        {"reserved version", 0xFFEB9044, 0, 417},
        {"reserved layer", 0xFFF99044, 0, 417},
        {"free format", 0xFFFB0044, 0, 417},
        {"reserved rate", 0xFFFB9C44, 0, 417},
        {"no sync", 0xFFDB9044, 0, 0},
        {"Layer II", 0xFFFD9044, 0, 0},
        {"bitrate index 15", 0xFFFBF044, 0, 0},
        {"reserved emphasis", 0xFFFB9046, 0, 0},
    };
    const Mp3Header previous = ParseMp3Header(0xFFFB9044).value();
    for (const auto& [what, bits, lengthAsFirst, lengthAsFollowing] : cases) {
        EXPECT_EQ(ParseMp3Header(bits).value_or(Mp3Header{}).frameLength, lengthAsFirst) << what;
        EXPECT_EQ(ParseMp3Header(bits, &previous).value_or(Mp3Header{}).frameLength, lengthAsFollowing) << what;
    }
}

TEST(Mp3Scan, FindsTheCompleteFramesBetweenJunk) {
    const Bytes first = frame(0xFFFB9044, 417);
    const Bytes second = frame(0xFFFB9244, 418);
    // The lone 0xFF in the junk must not pass for a sync, and the last frame is one byte shorter
    // than its header declares, so it isn't counted. Two frames of 1152 samples make 2304.
    const Mp3Info info = ScanMp3Frames(joined({{0, 0xFF, 0}, first, second, frame(0xFFFB9044, 416)}));
    ASSERT_EQ(info.frames.size(), 2u);
    EXPECT_EQ(info.totalSamples(), 2304u);
    EXPECT_EQ(info.header.frameLength, 417u);
    EXPECT_EQ(toBytes(info.frameBytes(0, 2)), joined({first, second}));
    EXPECT_EQ(toBytes(info.frameBytes(1, 1)), second);
    EXPECT_TRUE(info.frameBytes(2, 0).empty());

    // Only three bytes are left from the sync on, too few for a header.
    EXPECT_TRUE(ScanMp3Frames({0, 0xFF, 0xFB, 0x90}).frames.empty());
}

TEST(Mp3Encoding, KeepsPitchAndLengthAtTheRateAndBitrateAskedFor) {
    // The bitrate written can differ from the one asked for: 192 kbit/s becomes 160, 50 becomes
    // 48, and 128 at 11025 Hz becomes 64.
    const struct {
        std::uint32_t inputRate;
        std::vector<double> pitches;
        Mp3Settings settings;
        std::uint32_t bitrate, samplesPerFrame;
    } cases[] = {
        {44100, {440, 660}, {192, 44100}, 160'000, 1152}, {44100, {440, 660}, {56, 44100}, 56'000, 1152},
        {44100, {440}, {16, 22050}, 16'000, 576},         {22050, {440, 660}, {50, 22050}, 48'000, 576},
        {5512, {440}, {128, 11025}, 64'000, 576},
    };
    for (const auto& [inputRate, pitches, settings, bitrate, samplesPerFrame] : cases) {
        SCOPED_TRACE(bitrate);
        const TestSound tone = makeTone(inputRate, 2, pitches);
        const Mp3Info mp3 = encoded(tone, settings);
        EXPECT_EQ(mp3.header.bitrate, bitrate);
        EXPECT_EQ(mp3.header.sampleRate, settings.sampleRate);
        EXPECT_EQ(mp3.header.channelMode, tone.channels == 1 ? ChannelMode::Mono : ChannelMode::Stereo);
        EXPECT_EQ(mp3.samplesPerFrame, samplesPerFrame);
        // The frames together span all the data, so nothing such as a tag stands before or after
        // them.
        EXPECT_EQ(mp3.frameBytes(0, mp3.frames.size()).size(), mp3.data.size());

        const TestSound heard = hearWithFfmpeg(mp3.data, settings.sampleRate, tone.channels);
        EXPECT_EQ(heard.length(), mp3.totalSamples());
        EXPECT_GE(heard.length(), 2 * settings.sampleRate);
        // The encoder may lengthen the sound but never shorten it: two seconds at 44100 Hz come
        // back as 88200 to 92808 samples.
        EXPECT_LE(heard.length(), 2 * settings.sampleRate + 4 * samplesPerFrame);
        expectTone(heard, pitches);
    }
}

TEST(Mp3Encoding, WritesFramesThatBorrowNoBitsFromEarlierOnes) {
    const Mp3Info mp3 = encoded(makeTone(22050, 1, {440}), {64, 22050});
    ASSERT_FALSE(mp3.frames.empty());
    // At 22050 Hz the side information follows the four header bytes, and its first byte says how
    // far back into earlier frames the sound data starts. Zero means that the frame stands on its
    // own.
    constexpr std::size_t mainDataBegin = 4;
    for (const Mp3Frame& each : mp3.frames)
        EXPECT_EQ(mp3.data[each.offset + mainDataBegin], 0);
}

TEST(Mp3Encoding, Widens8BitSamples) {
    // Unsigned 8-bit samples are centred on 0x80 and scaled by 256, so 0xFF becomes 127 * 256 =
    // 32512 and 0x90 becomes 16 * 256 = 4096.
    const WaveInfo narrow = ParseWave(wavFile(formatRecord(1, 1, 11025, 8), Bytes{0x80, 0xFF, 0x00, 0x90}));
    EXPECT_EQ(EncodePcmToMp3(narrow, {32, 11025}).data,
              encoded({11025, 1, {0, 32512, -32768, 4096}}, {32, 11025}).data);
}

TEST(Mp3Encoding, GivesAnEmptySoundAFrameAndRefusesImpossibleRates) {
    EXPECT_FALSE(encoded({44100, 2, {}}, {128, 44100}).frames.empty());
    // No MPEG version has a rate of 5512 Hz. The next line has a valid output rate but an input of
    // 1 Hz.
    EXPECT_THROW(encoded({44100, 1, {1, 2}}, {128, 5512}), AudioError);
    EXPECT_THROW(encoded({1, 1, {1, 2}}, {128, 44100}), AudioError);
}

TEST(Mp3Encoding, EndsAtTheProcessorDeadlineOfTheLoad) {
    // A minute takes LAME about a quarter of a second, after the one charge.
    const TestSound minute = makeTone(44100, 60, {440, 660});
    // Set after the tone is made, so that making it takes none of the 20 ms.
    const ScopedValue limits(budget, Budget{.processorDeadline = threadProcessorTime() + 20ms});
    EXPECT_THAT(
        [&] {
            encodeMp3({2, 44100, minute.pcm()}, 44100, 128);
        },
        testing::ThrowsMessage<OverBudget>(testing::HasSubstr("seconds of processor time")));
    EXPECT_LT(threadProcessorTime(), budget.processorDeadline + 500ms);
}

TEST(Mp3Encoding, GivesTheSameBytesOnManyThreadsFromFirstUse) {
    const TestSound tone = makeTone(22050, 0.5, {440, 660});
    const std::pair<SoundFormat, Bytes> files[] = {
        {SoundFormat::Mp3, mp3File(tone)}, {SoundFormat::Wma, wmaFile(tone)}, {SoundFormat::OggVorbis, oggFile(tone)}};
    const auto transcodeAll = [&] {
        Bytes all;
        for (const auto& [format, file] : files)
            append(all, encoded(decode(format, file), {64, 22050}).data);
        return all;
    };
    std::vector<std::future<Bytes>> results(8);
    for (auto& result : results)
        result = std::async(std::launch::async, transcodeAll);
    // Runs only after the eight threads are launched. Run earlier, it would do the first
    // transcoding alone, and a race in first use could go unseen.
    const Bytes expected = transcodeAll();
    for (auto& result : results)
        EXPECT_EQ(result.get(), expected);
}

} // namespace
} // namespace lumetra::adlib
