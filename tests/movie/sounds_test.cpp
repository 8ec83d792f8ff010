/*
 * Checks which SWF tags the sounds of a movie description turn into. Each test builds a movie from
 * a generated tone, then reads the parsed tags, or has FFmpeg play the result. Expected numbers
 * follow from the stored sample rate, the length of the tone and the frame rate, which is 12
 * unless a test sets it. The frames and buttons find the sound by the id 's'.
 */
#include "support/documents.h"
#include "support/scratch_folder.h"
#include "support/sound_files.h"
#include "support/swf_records.h"
#include "swf/button_tags.h"
#include "swf/sound_tags.h"

namespace lumetra {
namespace {

using namespace SwfLib;
using enum TagCode;
using testing::ElementsAre;
using testing::HasSubstr;

std::string sound(const TestSound& tone, const std::string& attributes = "") {
    return "<sound id='s' " + attributes + ">" + inlineContent("sound/wav", wavFile(tone)) + "</sound>";
}

/// The sound of a DefineSound as a file that other programs read.
Bytes asFile(const SwfTagDefineSound& tag, std::uint32_t rate) {
    // The MP3 data of a DefineSound begins with a 16-bit count of samples to skip, which is no
    // part of an MP3 file.
    if (tag.sound.format == SoundCodec::Mp3)
        return toBytes(ByteView(tag.soundData).subspan(2));
    return wavFile(formatRecord(1, tag.sound.stereo ? 2 : 1, rate, 16), tag.soundData);
}

// Each channel has a pitch of its own, so that swapped or mixed channels show. The source rate
// forces a conversion: were its samples only relabelled, 440 would be heard as 440 * 44100 /
// 32000, about 606.
TEST(Sounds, EveryFormatComesBackOutAtItsPitchAndLength) {
    constexpr std::uint32_t rate = 44100;
    const TestSound tone = makeTone(32000, 1, {440, 660});
    const ScratchFolder folder;
    const std::string files[] = {folder.write("a.mp3.WAV", wavFile(tone)), folder.write("a.mp3", mp3File(tone)),
                                 folder.write("a.wma", wmaFile(tone)), folder.write("a.ogg", oggFile(tone))};
    for (const std::string& file : files) {
        for (const char* encoding : {"", "mp3Quality='128'"}) {
            SCOPED_TRACE(file + ' ' + encoding);
            const Bytes movie =
                buildBytes({.objects = formatText("<sound id='s' src='%s' %s/>", file.c_str(), encoding),
                            .frame = "<startSoundStream objectId='s'/>"});
            const SwfFile parsed = parseMovie(movie);
            const auto& event = last<SwfTagDefineSound>(parsed.tags);
            EXPECT_EQ(event.sound.rate, SoundRate::Hz44100);
            EXPECT_NEAR(event.sampleCount, rate, 0.15 * rate);
            // The movie is heard through its stream blocks, the extracted file through the
            // definition. The length has a margin because lossy codecs pad what they encode.
            for (const Bytes& heardFrom : {movie, asFile(event, rate)}) {
                const TestSound heard = hearWithFfmpeg(heardFrom, rate, 2);
                EXPECT_NEAR(measurePitch(heard, 0), 440, 3);
                EXPECT_NEAR(measurePitch(heard, 1), 660, 3);
                EXPECT_NEAR(heard.samples.size() / 2.0 / rate, 1, 0.15);
            }
        }
    }
}

TEST(Sounds, TheMp3RateFollowsTheSoundAndTheBitrate) {
    // The source rate of 48000 is none of SWF's. A low bitrate brings the rate down further, and a
    // wish for 5000 becomes 5512 in uncompressed sound but 11025 in MP3, which has no rate of
    // 5512.
    const std::pair<const char*, SoundRate> cases[] = {
        {"mp3Quality='64'", SoundRate::Hz44100},
        {"mp3Quality='16'", SoundRate::Hz22050},
        {"mp3Quality='32' sampleRate='5000'", SoundRate::Hz11025},
        {"sampleRate='5000'", SoundRate::Hz5512},
    };
    for (const auto& [attributes, rate] : cases) {
        const SwfFile file = build({.objects = sound(makeTone(48000, 0.1, {440}), attributes)});
        EXPECT_EQ(last<SwfTagDefineSound>(file.tags).sound.rate, rate) << attributes;
        EXPECT_FALSE(last<SwfTagDefineSound>(file.tags).sound.stereo) << attributes;
    }
}

TEST(Sounds, InlineContentIsDecodedByItsTypeAndStoredAtTheBitrate) {
    const TestSound tone = makeTone(44100, 1, {440});
    for (const std::string& content :
         {inlineContent("audio/mpeg", mp3File(tone)), inlineContent("sound/wma", wmaFile(tone))}) {
        const SwfFile file = build({.objects = "<sound mp3Quality='64'>" + content + "</sound>"});
        // One second at 64 kbit/s is 8000 bytes, whatever the source file measures.
        EXPECT_NEAR(last<SwfTagDefineSound>(file.tags).soundData.size(), 64'000 / 8, 1000);
    }
}

TEST(Sounds, AStreamKeepsPaceWithTheFrames) {
    constexpr int samplesPerFrame = 44100 / 25;
    const auto streamed = [](const char* encoding) {
        return build({.attributes = "frameRate='25'",
                      .objects = sound(makeTone(44100, 1, {440, 660}), encoding),
                      .frame = "<startSoundStream objectId='s' trimFrames='10'/>"});
    };
    const SwfFile pcm = streamed(""), mp3 = streamed("mp3Quality='64'");
    EXPECT_EQ(last<SwfStreamHeadTag>(pcm.tags).samplesPerBlock, samplesPerFrame);
    // A sample takes 4 bytes, 16 bits for each of two channels, so a block of 1764 samples has
    // 7056.
    EXPECT_EQ(last<SwfTagSoundStreamBlock>(pcm.tags).soundData.size(), 4U * samplesPerFrame);

    // An MP3 block begins with its number of samples, and with how many the blocks before it still owe.
    int owed = 0;
    for (const auto* block : all<SwfTagSoundStreamBlock>(mp3.tags)) {
        SwfInputStream in(block->soundData);
        const int samples = in.readU16();
        // For example, a first block with one MP3 frame of 1152 samples leaves 1764 - 1152 = 612
        // owed. The second then has 2376 to cover, carries two frames, 2304, and leaves 72. The
        // field is unsigned, so a block that runs ahead of the frames fails here too.
        EXPECT_EQ(in.readU16(), owed);
        owed += samplesPerFrame - samples;
        EXPECT_LE(std::abs(owed), 1152);
    }
    EXPECT_EQ(mp3.frameCount, 10);
}

TEST(Sounds, AStreamExtendsItsLayerUnlessItIsTrimmed) {
    struct Case {
        const char* attributes;
        std::size_t blocks;
        int frames;
    };
    // A block has 22050 / 12 = 1837 whole samples, so twelve blocks leave 6 samples for a
    // thirteenth; starting on index 1, that makes 14 frames. trimToMovie stops at the 5 frames
    // that the layers have. trimFrames prevails over it and counts from the first frame, not from
    // the start of the sound, so 8 gives blocks on indexes 1 to 7.
    const Case cases[] = {{"", 13, 14}, {"trimToMovie='1'", 4, 5}, {"trimFrames='8' trimToMovie='1'", 7, 8}};
    for (const auto& [attributes, blocks, frames] : cases) {
        const SwfFile file = build({
            .objects = sound(makeTone(22050, 1, {440})),
            .frames =
                formatText("<frame index='1'><startSoundStream objectId='s' stopOnFinish='1' %s/></frame>", attributes),
            .layers = "<layer><frame index='4'/></layer><layer><frame/></layer>",
        });
        EXPECT_EQ(all<SwfTagSoundStreamBlock>(file.tags).size(), blocks) << attributes;
        // Even a block with few samples left is filled up: 1837 mono samples of 2 bytes.
        EXPECT_EQ(last<SwfTagSoundStreamBlock>(file.tags).soundData.size(), 3674U);
        EXPECT_EQ(file.frameCount, frames);
        const auto codes = codesOf(file.tags);
        EXPECT_THAT(std::span(codes).last(4), ElementsAre(SoundStreamBlock, DoAction, ShowFrame, End));
    }
}

// The 2205 samples need two blocks, on indexes 0 and 1. Their layer lasts until index 3, so the
// stop action waits for that frame, and the other layer adds index 4 after it.
TEST(Sounds, AStreamEndsInSilenceAndStopsALongerLayerOnItsLastFrame) {
    const SwfFile file = build({.objects = sound(makeTone(22050, 0.1, {440})),
                                .frame = "<startSoundStream objectId='s' stopOnFinish='1'/>",
                                .frames = "<frame index='3'/>",
                                .layers = "<layer><frame index='4'/></layer>"});
    const auto codes = codesOf(file.tags);
    EXPECT_THAT(std::span(codes).last(7),
                ElementsAre(SoundStreamBlock, ShowFrame, ShowFrame, DoAction, ShowFrame, ShowFrame, End));
    EXPECT_EQ(written(last<SwfTagDoAction>(file.tags).actions), "07 00");
    EXPECT_EQ(last<SwfTagSoundStreamBlock>(file.tags).soundData.back(), 0);
}

TEST(Sounds, ASpriteStreamsBesideTheMovie) {
    const std::string stream = "<startSoundStream objectId='s'/>";
    // The sprite shares its id with the sound, yet both streams must find the sound. Blocks of a
    // sprite sit in its own tag list, hence two counts.
    const SwfFile file =
        build({.objects = sound(makeTone(22050, 0.1, {440})) + "<sprite id='s'><layers><layer><frame>" + stream +
                          "</frame></layer></layers></sprite>",
               .frame = stream});
    EXPECT_EQ(all<SwfTagSoundStreamBlock>(file.tags).size(), 2U);
    EXPECT_EQ(all<SwfTagSoundStreamBlock>(last<SwfTagDefineSprite>(file.tags).tags).size(), 2U);
}

TEST(Sounds, AnExportDefinesOneUnderItsName) {
    const SwfFile file = build({.attributes = "saveObjectsFirst='0'",
                                .objects = sound(makeTone(11025, 0.1, {440}), "name='ping'"),
                                .frame = "<export objectId='s'/>"});
    const SwfAsset& asset = *last<SwfTagExportAssets>(file.tags).assets.at(0);
    EXPECT_EQ(asset.name, "ping");
    EXPECT_EQ(asset.characterId, last<SwfTagDefineSound>(file.tags).characterId);
}

TEST(Sounds, ControlsAndButtonsStartAndStopThem) {
    const SwfFile file = build({
        .objects = sound(makeTone(11025, 0.1, {440})) +
                   "<button up='box' over='box' down='box' hit='box'><stopSound objectId='s' event='rollOut'/>"
                   "<startSound objectId='s' event='press'/><stopSound objectId='s' event='release'/></button>",
        .frame = "<startSound objectId='s'/><stopSound objectId='s'/>",
    });
    const auto starts = all<SwfTagStartSound>(file.tags);
    EXPECT_EQ(starts.at(0)->soundId, last<SwfTagDefineSound>(file.tags).characterId);
    EXPECT_EQ(std::pair(starts.at(0)->soundInfo.syncStop, starts.at(1)->soundInfo.syncStop), std::pair(false, true));

    using Transition = std::pair<int, bool>;
    std::vector<Transition> transitions;
    for (const auto& [soundId, info] : last<SwfTagDefineButtonSound>(file.tags).transitions)
        transitions.emplace_back(soundId, info.syncStop);
    // The transitions have a fixed order: roll out, roll over, press, release. Roll over has no
    // sound here and stays zero; 2 is the character id of the sound.
    EXPECT_THAT(transitions, ElementsAre(Transition{2, true}, Transition{}, Transition{2, false}, Transition{2, true}));
    EXPECT_EQ(last<SwfTagDefineButtonSound>(file.tags).buttonId, last<SwfTagDefineButton2>(file.tags).characterId);
}

TEST(Sounds, AFaultyOneIsReportedOrSkipped) {
    const std::string tone = sound(makeTone(44100, 0.1, {440}));
    // A frame rate of 0 gives no finite number of samples per frame, and 0.5 gives 44100 / 0.5 =
    // 88200, more than the 16-bit field of the stream head holds.
    const std::pair<Parts, const char*> cases[] = {
        {{.objects = "<sound id='s' src='none.wav'/>"}, "2002 "},
        {{.objects = "<sound id='s' src='a.mp3.bak'/>"}, "File name: a.mp3.bak. Unknown sound format."},
        {{.objects = "<sound id='s'>" + inlineContent("sound/wav", Bytes(99)) + "</sound>"},
         "2009 Error decoding sound. Object id: s. "},
        {{.attributes = "frameRate='0'", .objects = tone}, "Object id: s. The number of samples per frame"},
        {{.attributes = "frameRate='0.5'", .objects = tone}, "Object id: s. The number of samples per frame"},
    };
    for (auto [parts, reason] : cases) {
        parts.frame = "<startSoundStream objectId='s'/><startSound objectId='s'/><show objectId='box'/>";
        EXPECT_THAT(failureOf(parts), HasSubstr(reason));
        parts.ignoreErrors = true;
        const auto codes = codesOf(build(parts).tags);
        // With errors ignored, the box must still be placed. Only the end is compared, as a sound
        // that decodes may leave tags before it.
        EXPECT_THAT(std::span(codes).last(3), ElementsAre(PlaceObject2, ShowFrame, End));
    }
}

} // namespace
} // namespace lumetra
