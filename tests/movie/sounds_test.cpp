#include "support/documents.h"
#include "support/scratch_folder.h"
#include "support/sound_files.h"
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
    if (tag.sound.format == SoundCodec::Mp3)
        return toBytes(ByteView(tag.soundData).subspan(2));
    return wavFile(formatRecord(1, tag.sound.stereo ? 2 : 1, rate, 16), tag.soundData);
}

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
    const std::pair<const char*, SoundRate> cases[] = {
        {"mp3Quality='64'", SoundRate::Hz44100},
        {"mp3Quality='16'", SoundRate::Hz22050},
        {"mp3Quality='32' sampleRate='5000'", SoundRate::Hz11025},
        {"sampleRate='5000'", SoundRate::Hz5512},
    };
    for (const auto& [attributes, rate] : cases) {
        const SwfFile file = build({.objects = sound(makeTone(48000, 0.1, {440}), attributes)});
        EXPECT_EQ(last<SwfTagDefineSound>(file.tags).sound.rate, rate) << attributes;
    }
}

TEST(Sounds, AStreamExtendsItsLayerUnlessItIsTrimmed) {
    struct Case {
        const char* attributes;
        std::size_t blocks;
        int frames;
    };
    const Case cases[] = {{"", 13, 14}, {"trimToMovie='1'", 4, 5}, {"trimFrames='8' trimToMovie='1'", 7, 8}};
    for (const auto& [attributes, blocks, frames] : cases) {
        const SwfFile file = build({
            .objects = sound(makeTone(22050, 1, {440})),
            .frames =
                formatText("<frame index='1'><startSoundStream objectId='s' stopOnFinish='1' %s/></frame>", attributes),
            .layers = "<layer><frame index='4'/></layer>",
        });
        EXPECT_EQ(all<SwfTagSoundStreamBlock>(file.tags).size(), blocks) << attributes;
        EXPECT_EQ(last<SwfTagSoundStreamBlock>(file.tags).soundData.size(), 3674U);
        EXPECT_EQ(file.frameCount, frames);
        const auto codes = codesOf(file.tags);
        EXPECT_THAT(std::span(codes).last(4), ElementsAre(SoundStreamBlock, DoAction, ShowFrame, End));
    }
}

TEST(Sounds, ControlsAndButtonsStartAndStopThem) {
    const SwfFile file = build({
        .objects = sound(makeTone(11025, 0.1, {440})) +
                   "<button up='box' over='box' down='box' hit='box'><stopSound objectId='s' event='rollOut'/>"
                   "<startSound objectId='s' event='press'/></button>",
        .frame = "<startSound objectId='s'/><stopSound objectId='s'/>",
    });
    const auto starts = all<SwfTagStartSound>(file.tags);
    EXPECT_EQ(std::pair(starts.at(0)->soundInfo.syncStop, starts.at(1)->soundInfo.syncStop), std::pair(false, true));

    using Transition = std::pair<int, bool>;
    std::vector<Transition> transitions;
    for (const auto& [soundId, info] : last<SwfTagDefineButtonSound>(file.tags).transitions)
        transitions.emplace_back(soundId, info.syncStop);
    EXPECT_THAT(transitions, ElementsAre(Transition{2, true}, Transition{}, Transition{2, false}, Transition{}));
}

TEST(Sounds, AFaultyOneIsReportedOrSkipped) {
    const std::string tone = sound(makeTone(44100, 0.1, {440}));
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
        EXPECT_THAT(std::span(codes).last(3), ElementsAre(PlaceObject2, ShowFrame, End));
    }
}

} // namespace
} // namespace lumetra
