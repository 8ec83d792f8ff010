/*
 * Holds the sound decoders to files made from known tones: pitch and length must survive, tags and
 * padding must not be heard, and input that cannot be played must give a fixed message. Most tests
 * encode a tone, alter or join the bytes, and pass them to the helpers that decode or return the
 * failure's text. Random bytes come from generators with the default seed, so each run sees the
 * same damage.
 */
#include "audio/decoding.h"
#include "platform/audio/ffmpeg_input.h"

#include <random>

#include <dlfcn.h>
#include <libavutil/version.h>

namespace lumetra::adlib {
namespace {

using testing::StartsWith;

const std::vector<double> mono = {440};
// The channels differ in pitch, so that swapped or mixed channels are noticed.
const std::vector<double> stereo = {440, 660};

struct Encoding {
    const char* name;
    SoundFormat format;
    const char* ffmpegOptions;
    std::uint32_t sampleRate;
    // One for each channel, so their number also sets the number of channels.
    std::vector<double> pitches;
    /// In seconds: a codec that does not record the length rounds it to its blocks.
    double lengthTolerance;

    Bytes file() const { return runFfmpeg(wavFile(makeTone(sampleRate, 1, pitches)), ffmpegOptions); }
};

// Found by GoogleTest through the argument's namespace. The printed name becomes part of the
// test's name, so names must be unique and made of letters and digits.
void PrintTo(const Encoding& encoding, std::ostream* out) {
    *out << encoding.name;
}

// A tolerance of 0 demands exactly one second. The rates lie on both sides of the 44100 that the
// test asks for, so sounds are converted both up and down.
const Encoding encodings[] = {
    {"MsAdpcm", SoundFormat::Wav, "-c:a adpcm_ms -f wav", 22050, stereo, 0.05},
    {"ImaAdpcm", SoundFormat::Wav, "-c:a adpcm_ima_wav -f wav", 44100, mono, 0.05},
    {"ALaw", SoundFormat::Wav, "-c:a pcm_alaw -f wav", 8000, mono, 0},
    {"MuLaw", SoundFormat::Wav, "-c:a pcm_mulaw -f wav", 11025, stereo, 0},
    {"Mp3InWav", SoundFormat::Wav, "-c:a libmp3lame -f wav", 44100, stereo, 0.06},
    {"Mp3", SoundFormat::Mp3, "-c:a libmp3lame -f mp3", 48000, stereo, 0},
    {"BareMp3", SoundFormat::Mp3, "-c:a libmp3lame -write_xing 0 -id3v2_version 0 -f mp3", 22050, mono, 0.08},
    {"Wma", SoundFormat::Wma, "-c:a wmav2 -f asf", 44100, stereo, 0.05},
    {"Vorbis", SoundFormat::OggVorbis, "-c:a libvorbis -f ogg", 32000, stereo, 0},
};

class CompressedSound : public testing::TestWithParam<Encoding> {};
// With the empty prefix a test is called, for example,
// CompressedSound.KeepsItsPitchAndLength/MsAdpcm.
INSTANTIATE_TEST_SUITE_P(, CompressedSound, testing::ValuesIn(encodings), testing::PrintToStringParamName());

TEST_P(CompressedSound, KeepsItsPitchAndLength) {
    const TestSound sound = decode(GetParam().format, GetParam().file(), 44100);
    EXPECT_EQ(sound.sampleRate, 44100u);
    EXPECT_NEAR(sound.seconds(), 1, GetParam().lengthTolerance);
    expectTone(sound, GetParam().pitches);
}

/// Decodes ever more damaged copies of a file, and returns what that printed.
std::string printedOnDamage(SoundFormat format, const Bytes& whole) {
    std::mt19937 random;
    // GoogleTest redirects the file descriptor itself, so messages that C libraries print are
    // caught too.
    testing::internal::CaptureStderr();
    for (int round = 0; round < 60; ++round) {
        // Keeps between one byte and the whole file, so the copy is never empty and the remainder
        // below never divides by zero.
        Bytes file(whole.begin(), whole.begin() + 1 + random() % whole.size());
        // Even rounds strike only the first 500 bytes, where the headers are, and odd rounds the
        // whole file.
        const std::size_t reach = round % 2 ? file.size() : std::min<std::size_t>(file.size(), 500);
        // Round 0 only shortens the file, while round 59 also overwrites up to 59 bytes, fewer if
        // some are hit twice.
        for (int i = 0; i < round; ++i)
            file[random() % reach] = static_cast<std::uint8_t>(random());
        // Either outcome will do, so the text is dropped. An exception other than AudioError would
        // still escape and fail the test.
        failureOf(format, file);
    }
    return testing::internal::GetCapturedStderr();
}

TEST_P(CompressedSound, DecodesOrFailsQuietlyWhenDamaged) {
    EXPECT_EQ(printedOnDamage(GetParam().format, GetParam().file()), "");
}

TEST(HostWithFfmpeg, KeepsItsLogLevelAndStillSeesNoMessages) {
    // If the process has this library loaded already, dlopen returns that same copy, so the level
    // read below is the one that its other users see.
    void* const avutil = dlopen("libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR), RTLD_LAZY);
    ASSERT_NE(avutil, nullptr);
    const auto logLevel = reinterpret_cast<int (*)()>(dlsym(avutil, "av_log_get_level"));
    const int before = logLevel();

    const TestSound tone = makeTone(44100, 0.5, stereo);
    EXPECT_EQ(printedOnDamage(SoundFormat::Mp3, mp3File(tone)), "");
    EXPECT_EQ(printedOnDamage(SoundFormat::Wma, wmaFile(tone)), "");
    EXPECT_EQ(logLevel(), before);
}

TEST(SoundFormat, FollowsTheExtensionAlone) {
    // The folder's ".mp3" does not count, and neither does the case of the extension.
    EXPECT_EQ(soundFormatOfName("songs.mp3/take.WAV"), SoundFormat::Wav);
    EXPECT_EQ(soundFormatOfName("a.wav.Mp3"), SoundFormat::Mp3);
    EXPECT_EQ(soundFormatOfName("a.wma"), SoundFormat::Wma);
    EXPECT_EQ(soundFormatOfName("a.ogg"), SoundFormat::OggVorbis);
    EXPECT_EQ(soundFormatOfName("a.mp3.bak"), std::nullopt);
}

TEST(SoundFormat, IsTheOnlyWayInWhichTheBytesAreRead) {
    const TestSound tone = makeTone(44100, 2, stereo);
    const ScratchFolder folder;
    const Bytes mp3 = mp3File(tone);
    // Names a real MP3 file, so a decoder that guessed the format from the bytes could follow the
    // playlist and play that file instead of failing.
    const std::string playlist =
        "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\nfile:" + folder.write("a.mp3", mp3) + "\n#EXT-X-ENDLIST\n";
    for (const Bytes& file : {Bytes(), toBytes(asBytes(playlist)), wavFile(tone)}) {
        EXPECT_THAT(failureOf(SoundFormat::Mp3, file), testing::HasSubstr("file 'NAME'"));
        EXPECT_THAT(failureOf(SoundFormat::Wma, file), StartsWith("failed to open file 'NAME'. HRESULT = 0x"));
        EXPECT_EQ(failureOf(SoundFormat::OggVorbis, file), "file NAME isn't ogg");
    }
    EXPECT_THAT(failureOf(SoundFormat::Wma, mp3), StartsWith("failed to open file 'NAME'"));
}

TEST(Mp3Decoder, PlaysJoinedFilesInTheFormatOfTheFirst) {
    // Without the Xing frame and the ID3 tag, each part is nothing but sound frames.
    const auto part = [](std::uint32_t rate, const std::vector<double>& pitches) {
        return runFfmpeg(wavFile(makeTone(rate, 1, pitches)), "-write_xing 0 -id3v2_version 0 -f mp3");
    };
    TestSound sound = decode(SoundFormat::Mp3, joined({part(44100, {440, 440}), part(22050, {300}), Bytes(200, 'x')}));
    ASSERT_NEAR(sound.seconds(), 2.1, 0.1);
    // Keeps the last 40,000 samples of each of the two channels, about 0.9 seconds at 44100, which
    // lie wholly within the second part.
    sound.samples.erase(sound.samples.begin(), sound.samples.end() - 2 * 40000);
    // The second part is mono at half the rate, so it must fill both channels and be converted.
    // Played unconverted at 44100, its 300 would measure as 600.
    expectTone(sound, {300, 300});
}

TEST(Mp3Decoder, FindsAShortSoundAmongPaddingAndTagsButNotAmongDamage) {
    const Bytes effect = mp3File(makeTone(44100, 0.1, mono)), padding(100'000);
    Bytes picture(100'000);
    // Random bytes stand for a picture, in contrast to the padding, which is all zeros.
    std::ranges::generate(picture, std::mt19937());
    // The last file goes through ffmpeg again to lose its leading tag, so that its frames follow
    // the padding directly.
    for (const Bytes& file : {joined({effect, padding}), joined({effect, picture}),
                              joined({padding, runFfmpeg(effect, "-id3v2_version 0 -f mp3")})})
        EXPECT_NEAR(decode(SoundFormat::Mp3, file).seconds(), 0.1, 0.03);
    EXPECT_NEAR(decode(SoundFormat::Mp3, joined({effect, padding, effect})).seconds(), 0.25, 0.05);
    // The same random bytes are ignored after the last sound, but between two sounds they count as
    // damage.
    EXPECT_EQ(failureOf(SoundFormat::Mp3, joined({effect, picture, effect})), "file 'NAME' isn't audio file.");
}

/// An APE tag with one binary item, such as a cover picture.
Bytes apeTag(const Bytes& value) {
    // The item is its size, flags of which 2 marks binary content, the key with the zero that ends
    // it, and then the value.
    const Bytes item =
        joined({littleEndian(value.size(), 4), littleEndian(2, 4), toBytes(asBytes("Cover")), Bytes(1), value});
    // Header and footer have the same 32 bytes but for the flags. The size counts the item and the
    // footer, not the header.
    const auto frame = [&](std::uint32_t flags) {
        return joined({toBytes(asBytes("APETAGEX")), littleEndian(2000, 4), littleEndian(item.size() + 32, 4),
                       littleEndian(1, 4), littleEndian(flags, 4), Bytes(8)});
    };
    // The top bit says that the tag has a header, and 0x20000000 marks the block that is the
    // header.
    return joined({frame(0xA0000000), item, frame(0x80000000)});
}

/// An ID3v2.4 tag with one picture frame, and a footer, as a tag at the end must have.
Bytes id3v2TagWithFooter(const Bytes& picture) {
    // Puts seven bits in each byte, so that no size can look like the start of an MPEG frame:
    // 100,000 becomes 0, 6, 13, 32.
    const auto syncsafe = [](std::size_t size) {
        return Bytes{std::uint8_t(size >> 21 & 0x7F), std::uint8_t(size >> 14 & 0x7F), std::uint8_t(size >> 7 & 0x7F),
                     std::uint8_t(size & 0x7F)};
    };
    const Bytes frame = joined({toBytes(asBytes("APIC")), syncsafe(picture.size()), Bytes(2), picture});
    // Ten bytes: the name, the version, the flag for a footer and the size of the frame without
    // either mark. The footer differs from the header only in its reversed name.
    const auto mark = [&](std::string_view name) {
        return joined({toBytes(asBytes(name)), Bytes{4, 0, 0x10}, syncsafe(frame.size())});
    };
    return joined({mark("ID3"), frame, mark("3DI")});
}

/// Lyrics as they stand before an ID3v1 tag, closed by their size in six digits.
Bytes lyrics(std::size_t length) {
    // The field's size takes five digits, one of them the fixed "0", so `length` must have four
    // digits, as 9000 does.
    const std::string body =
        "LYRICSBEGIN" + std::string("LYR") + "0" + std::to_string(length) + std::string(length, 'a');
    // Counts from "LYRICSBEGIN" up to the size itself: for 9000 that is 11 + 3 + 5 + 9000 = 9019,
    // written as "009019".
    const std::string size = std::to_string(body.size());
    return toBytes(asBytes(body + std::string(6 - size.size(), '0') + size + "LYRICS200"));
}

TEST(Mp3Decoder, LeavesOutTheTagsAtTheEndHoweverLittleSoundIsBeforeThem) {
    const Bytes click = mp3File(makeTone(44100, 0.01, mono));
    Bytes picture(100'000);
    std::ranges::generate(picture, std::mt19937());
    Bytes id3v1(128);
    std::ranges::copy(std::string_view("TAG"), id3v1.begin());
    for (const Bytes& file : {joined({click, apeTag(picture)}), joined({click, apeTag(picture), id3v1}),
                              joined({click, lyrics(9000), id3v1}), joined({click, id3v2TagWithFooter(picture)}),
                              joined({id3v2TagWithFooter(picture), click})}) {
        EXPECT_NEAR(decode(SoundFormat::Mp3, file).seconds(), 0.01, 0.03);
        // To the byte, since what is left of a tag passes for damage after a short sound.
        EXPECT_EQ(toBytes(withoutLeadingTags(withoutTrailingTags(file))), toBytes(withoutLeadingTags(click)));
    }
}

TEST(Decoders, FailWhenOnlyTheHeadersAreReadable) {
    const TestSound tone = makeTone(22050, 1, mono);
    // The view refers to the parameter, so the bytes are copied out before it goes.
    const auto cutAt = [](Bytes file, std::size_t size) { return toBytes(ByteView(file).first(size)); };
    const Bytes ogg = oggFile(tone), wma = wmaFile(tone);
    // The Ogg file loses its last page, which holds the sound of this short tone. The WMA file
    // ends just after the 50 bytes that open its data, and the WAV file after its header.
    const std::pair<SoundFormat, Bytes> cases[] = {
        {SoundFormat::OggVorbis, cutAt(ogg, asText(ogg).rfind("OggS"))},
        {SoundFormat::Wma, cutAt(wma, wma[16] + 256 * wma[17] + 50)}, // The header's size, and that of the data's.
        {SoundFormat::Wav, cutAt(wavFile(tone), 44)},
    };
    for (const auto& [format, file] : cases)
        EXPECT_EQ(failureOf(format, file), "file 'NAME' has no sound that can be decoded");
    // A WAV file that declares no samples is a valid empty sound, unlike one whose samples were
    // cut off.
    EXPECT_EQ(failureOf(SoundFormat::Wav, wavFile({22050, 1, {}})), "no failure");
}

TEST(Mp3Decoder, TakesTheRateFromTheFramesRatherThanTheContainer) {
    Bytes file = runFfmpeg(wavFile(makeTone(22050, 1, mono)), "-c:a libmp3lame -f wav");
    // The 12 bytes of the RIFF header, 8 that open the format chunk, and 2 each for the format tag
    // and the channel count.
    constexpr std::size_t rateOffset = 24;
    std::ranges::copy(littleEndian(96000, 4), file.begin() + rateOffset);
    // No rate is asked for, so the result shows which of the two the decoder believed: 22050 in
    // the frames or 96000 in the header.
    const TestSound sound = decode(SoundFormat::Wav, file);
    EXPECT_EQ(sound.sampleRate, 22050u);
    expectTone(sound, mono);
}

TEST(WmaDecoder, SaysWhyItFindsNothingToPlay) {
    const Bytes tone = wavFile(makeTone(44100, 0.1, stereo));
    // The first file has only a picture stream, the second has sound in a codec that is not WMA,
    // and each gets its own message.
    EXPECT_EQ(failureOf(SoundFormat::Wma, runFfmpeg(tone, "-filter_complex showwaves=s=16x16 -an -c:v wmv2 -f asf")),
              "file 'NAME' isn't audio file.");
    EXPECT_EQ(failureOf(SoundFormat::Wma, runFfmpeg(tone, "-c:a ac3 -f asf")), "can't retrieve format of file 'NAME'");
}

TEST(OggDecoder, RefusesWhatAMovieCannotCarry) {
    const auto failure = [](const Bytes& file) { return failureOf(SoundFormat::OggVorbis, file); };
    EXPECT_EQ(failure(oggFile(makeTone(44100, 0.1, std::vector(6, 440.0)))), "only mono or stereo ogg supported");
    EXPECT_EQ(failure(oggFile(makeTone(48000, 0.1, mono))), "only 44100 or lesser sample rate ogg supported");
    // Each part could be played alone. It is the change of rate between them that is refused.
    EXPECT_EQ(failure(joined({oggFile(makeTone(44100, 0.1, mono)), oggFile(makeTone(22050, 0.1, mono))})),
              "channels or sample rate change within the sound");
}

TEST(OggDecoder, SkipsAHoleButFailsAtABrokenLink) {
    const Bytes whole = oggFile(makeTone(22050, 5, mono)); // a page for each second
    EXPECT_EQ(decode(SoundFormat::OggVorbis, joined({whole, oggFile(makeTone(22050, 1, mono))})).seconds(), 6);

    Bytes holed = whole;
    // Flipping every bit surely changes the byte. It lies in the fourth of about five pages, so
    // one second of the five is lost and the sound goes on after it.
    holed[holed.size() * 3 / 4] ^= 0xFF;
    EXPECT_NEAR(decode(SoundFormat::OggVorbis, holed).seconds(), 4, 0.2);

    const Bytes opus = runFfmpeg(wavFile(makeTone(48000, 0.1, mono)), "-c:a libopus -f ogg");
    // The five good seconds before the Opus part are not returned: the whole decoding fails.
    EXPECT_THAT(failureOf(SoundFormat::OggVorbis, joined({whole, opus})), StartsWith("can't decode file 'NAME'"));
}

} // namespace
} // namespace lumetra::adlib
