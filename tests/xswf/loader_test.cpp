/*
 * Builds short movies from fragments of XML and checks what the loader makes of them. Each test
 * fills in only the parts it cares about, and the document around them comes from the shared
 * helpers, with an object called 'box' that has character id 1. From there a test takes one of
 * three paths: failureOf gives the error text, empty on success, build gives the tags in memory,
 * and buildBytes gives the finished file. Lengths in the XML are pixels unless marked 'tw', while
 * the expected values are twips, 20 to the pixel.
 */
#include "support/documents.h"
#include "support/hex.h"
#include "support/sound_files.h"
#include "support/swf_records.h"
#include "swf/button_tags.h"
#include "swf/font_tags.h"
#include "swf/placement_tags.h"
#include "swf/shape_tags.h"
#include "swf/text_tags.h"

namespace lumetra {
namespace {

using namespace SwfLib;
using testing::ElementsAre;
using testing::HasSubstr;

// The capitals in the content type are accepted, so every test that loads this sound also relies
// on types being matched without regard to case.
const std::string beep =
    "<sound id='beep'>" + inlineContent("AUDIO/x-wav", wavFile(makeTone(11025, 0.1, {440}))) + "</sound>";

// Puts the sound before the button, so that the children can refer to 'beep'. A document can hold
// the result once, since a second call would define the same id again.
std::string button(const std::string& children, const std::string& type = "push") {
    return beep + "<button type='" + type + "' up='box' over='box' down='box' hit='box'>" + children + "</button>";
}

TEST(Loader, AFaultNamesItsCauseAndIsSkippedWhenErrorsAreIgnored) {
    const std::string stream = "<startSoundStream objectId='beep'/>";
    // Texts are compared whole, so changing a message means changing its row. Some rows guard a
    // detail: 'Box' is not 'box', since ids keep their case; '100%d' must reach the message
    // unchanged and not be read as a format; and 'box' exists but is no sound, so it counts as
    // undefined there.
    const std::pair<Parts, std::string> cases[] = {
        {{.objects = "<oval lineStyle='x'/>"}, "2102 Line style 'x' is not defined"},
        {{.objects = "<arc closed='1' fillStyleS='x'/>"}, "2102 Fill style 'x' is not defined"},
        {{.objects = "<text fontId='x'/>"}, "2102 Font 'x' is not defined"},
        {{.objects = "<button up='box' over='x' down='y'/>"}, "2102 Button item 'x' is not defined"},
        {{.frame = "<show objectId='Box'/>"}, "2102 Object 'Box' is not defined"},
        {{.frame = "<export objectId='100%d'/>"}, "2102 Object '100%d' is not defined"},
        {{.frame = "<replace showId='x' objectId='y'/>"}, "2102 Object 'x' is not shown"},
        {{.frame = "<show objectId='box' maskId='x'/>"}, "2102 Mask 'x' is not shown"},
        {{.frame = "<stopSound objectId='box'/>"}, "2102 Sound object 'box' is not defined"},
        {{.objects = beep, .frame = stream + stream},
         "2103 Multiple streams are not allowed for one movie clip. Root movie clip already has sound stream 'beep'"},
        {{.objects =
              beep + "<sprite id='s'><layers><layer><frame>" + stream + stream + "</frame></layer></layers></sprite>"},
         "2103 Multiple streams are not allowed for one movie clip. Sprite 's' already has sound stream 'beep'"},
        {{.objects = button("<stopSound objectId='beep' event='dragOver'/>")},
         "2104 Event 'dragOver' is not supported for button sounds"},
        {{.objects = button(repeatedText("<startSound objectId='beep' event='press'/>", 2))},
         "2105 Button sound for event 'press' is already defined"},
        {{.objects = "<image id='i'>" + inlineContent("image/tiff", {}) + "</image>"},
         "2106 Invalid content type specified for object 'i'. Content type 'image/tiff' is not valid for 'image' tag"},
        {{.objects = "<font id='f'> </font>"},
         "2106 Invalid content type specified for object 'f'. Content type '' is not valid for 'font' tag"},
        {{.frame = "<show objectId='box' transform='x()'/>"},
         "2107 Parse error in transformation script for object 'box'"},
        {{.frame = "<show objectId='box'/><modify showId='99999' transform='x()'/>"},
         "2107 Parse error in transformation script, showId is '99999'"},
        {{.objects = "<oval id='o' fillTransform='x()'/>"},
         "2107 Parse error in fill transformation script for object 'o'"},
        {{.objects = "<morph><oval/></morph>"}, "200A Motion tweening is impossible."},
        {{.objects = "<image id='i' src='none.png'> </image>"},
         "2002 Error opening file for reading. Object id: i. File name: none.png."},
    };
    // The parts are copied out of the constant table, because the second run of each case changes
    // them.
    for (auto [parts, expected] : cases) {
        EXPECT_EQ(failureOf(parts), expected);
        parts.ignoreErrors = true;
        EXPECT_EQ(failureOf(parts), "") << expected;
    }
}

TEST(Loader, SomeFaultsFailEvenWhenErrorsAreIgnored) {
    // The same unsupported event can be skipped on a stopSound but not on a startSound, which
    // fails here even though errors are ignored.
    const std::pair<Parts, const char*> cases[] = {
        {{.objects = button("<startSound objectId='beep' event='dragOver'/>")}, "2104"},
        {{.objects = "<font id='f' src='none.ttf'/><text fontId='f'/>"}, "2007"},
        {{.frames = "<frame index='-1'/>"}, "2007"},
    };
    for (auto [parts, code] : cases) {
        parts.ignoreErrors = true;
        EXPECT_EQ(failureOf(parts).substr(0, 4), code);
    }
}

TEST(Loader, IsLenientUnderAnotherSchema) {
    // Names of elements match in any case here, and the unknown element and attribute are passed
    // over. No schema fills in defaults, so the missing version and height come out as 0. Of '10
    // apples' the number is kept, giving 200 twips, and 'yes' does not count as true.
    const SwfFile file = build({.attributes = "compressed='yes' saveObjectsFirst='no' width='10 apples'",
                                .objects = "<what/><OVAL id='box' width='1'/><arc fillStyle='none'/>",
                                .frame = "<Show objectId='box' extra='1'/>",
                                .schema = lenientSchema});
    EXPECT_FALSE(file.compressed);
    EXPECT_EQ(file.version, 0);
    EXPECT_EQ(file.frameSize, (SwfRect{0, 0, 200, 0}));
    // The three shapes are the helper's box, the OVAL and the arc. The OVAL repeats the id 'box',
    // yet the placement below still finds character 1, so the first definition of an id holds.
    EXPECT_EQ(all<SwfTagDefineShape3>(file.tags).size(), 3U);
    EXPECT_EQ(last<SwfTagPlaceObject2>(file.tags).characterId, 1);
}

TEST(Loader, MovieAttributes) {
    const SwfFile file =
        build({.attributes = "frameRate='29.5' bgColor='#010203' compressed='TRUE' useNetwork='False'"});
    EXPECT_EQ(file.frameRate, 29.5);
    EXPECT_TRUE(file.compressed);
    // The position matters as well as the bytes: the SWF format wants the file attributes ahead of
    // the other tags.
    EXPECT_EQ(written(*file.tags.at(0)), tag(69, "00 00 00 00"));
    EXPECT_EQ(written(*file.tags.at(1)), tag(9, "01 02 03"));
}

TEST(Loader, ASpriteDefinesStylesAndObjectsUpToItsContent) {
    const std::string sprite = "<sprite><styles><lineStyle id='inner'/></styles><objects><oval id='early'/></objects>"
                               "<content/><objects><oval id='late'/></objects></sprite>";
    // Loading stops at the first fault, so an error about 'late' proves that the references before
    // it were resolved. The style 'inner' therefore stays usable after its sprite has ended, and
    // only the objects that follow the content element are left out.
    EXPECT_EQ(failureOf({.objects = sprite + "<oval lineStyle='inner'/>",
                         .frame = "<show objectId='early'/><show objectId='late'/>",
                         .schema = lenientSchema}),
              "2102 Object 'late' is not defined");
}

TEST(Loader, PlacementAttributes) {
    const std::string square = "<square id='s' x='100tw' y='40tw' size='200tw'/>";
    // Scaling holds the corner (100,40) still, so scaleX='2' with a move of 20 gives 100 - 2 * 100
    // + 20 = -80. Rotation turns about the centre (200,140), hence 200 + 140 = 340 and 140 - 200 =
    // -60. With both, scaling comes first and moves the centre to (300,240), which gives the 580
    // and -160.
    const std::pair<const char*, SwfMatrix> cases[] = {
        {"moveX='1' scaleX='2'", {.hasScale = true, .scaleX = 2, .translateX = -80}},
        {"moveY='1' scaleY='3'", {.hasScale = true, .scaleY = 3, .translateY = -60}},
        {"skewX='0.5' skewY='0.25'", {.hasRotate = true, .rotateSkew0 = 0.25, .rotateSkew1 = 0.5}},
        {"rotate='90'", {true, 0, 0, true, 1, -1, 340, -60}},
        {"rotate='90' scaleX='2' scaleY='2'", {true, 0, 0, true, 2, -2, 580, -160}},
        {"rotate='90' rotateCenterX='0' rotateCenterY='0'", {true, 0, 0, true, 1, -1, 0, 0}},
        {"moveX='1' transform='scale(2,1)'", {.hasScale = true, .scaleX = 2, .translateX = -60}},
        {"moveX='1' scaleX='2' rotate='9' directTransform='1'", {.hasScale = true, .scaleX = 2, .translateX = 20}},
        {"moveY='1' scaleY='2' skewX='3' skewY='4' directTransform='1'", {true, 1, 2, true, 4, 3, 0, 20}},
    };
    // A transform script acts after the attributes: the move of 20 is doubled too, so 2 * 20 - 100
    // = -60. With directTransform the values go into the matrix as they stand, with no fixed
    // corner, and rotate has no effect.
    for (const auto& [attributes, expected] : cases) {
        const SwfFile file = build({.objects = square, .frame = formatText("<show objectId='s' %s/>", attributes)});
        EXPECT_EQ(last<SwfTagPlaceObject2>(file.tags).matrix, expected) << attributes;
    }
}

TEST(Loader, ColorAttributes) {
    const struct {
        const char* attributes;
        SwfColorTransform::Terms mult, add;
    } cases[] = {
        {"multGreen='0.5' shiftAlpha='-9'", {256, 128, 256, 256}, {0, 0, 0, -9}},
        {"multRed='2' multBlue='0' multAlpha='0.25'", {512, 256, 0, 64}, {}},
        {"shiftRed='1' shiftGreen='2' shiftBlue='3'", {256, 256, 256, 256}, {1, 2, 3, 0}},
    };
    // Factors are stored in 256ths, so 0.5 becomes 128 and 2 becomes 512. A channel that is not
    // named keeps the neutral factor 256 and shift 0.
    for (const auto& [attributes, mult, add] : cases) {
        const SwfFile file = build({.frame = formatText("<show objectId='box' %s/>", attributes)});
        const SwfColorTransform& colors = last<SwfTagPlaceObject2>(file.tags).colorTransform.value();
        EXPECT_EQ(std::pair(colors.mult, colors.add), std::pair(mult, add)) << attributes;
    }
}

TEST(Loader, EachKindOfObjectTurnsAboutItsCentre) {
    const std::pair<const char*, SwfPoint> cases[] = {
        {"<sprite id='o' width='10' height='4'/>", {100, 40}},
        {"<text id='o' x='1' y='2' width='10' height='4'/>", {120, 80}},
        {"<oval id='dot'/><button id='o' up='dot' over='dot' down='dot' hit='box'/>", {200, 100}},
        {"<morph id='o'><square size='9'/><square size='9'/></morph>", {0, 0}},
    };
    // Half a turn about a point c maps x to 2c - x, so half the translation is the centre itself.
    // The text from (1,2), 10 by 4 pixels, has its centre at (6,4), which is (120,80) in twips. A
    // morph turns about its origin, whatever the size of its shapes.
    for (const auto& [objects, centre] : cases) {
        const SwfFile file = build({.objects = objects, .frame = "<show objectId='o' rotate='180'/>"});
        const SwfMatrix& matrix = last<SwfTagPlaceObject2>(file.tags).matrix.value();
        EXPECT_EQ((SwfPoint{matrix.translateX / 2, matrix.translateY / 2}), centre) << objects;
    }
}

TEST(Loader, MorphFramesRunToTheLastPhase) {
    const SwfFile file = build({.frame = "<show objectId='box' morphFrames='5' morphPhase='32768' moveX='1' "
                                         "transform='move(1,0)' multAlpha='0.5'/>"});
    std::vector<std::pair<int, int>> steps;
    for (const auto* placement : all<SwfTagPlaceObject2>(file.tags))
        steps.emplace_back(*placement->ratio, placement->matrix->translateX);
    using Step = std::pair<int, int>;
    // Four equal steps lead from 32768 to 65535, each of 8191.75, and the fractions are cut off:
    // 40959.75 becomes 40959. The first placement carries both moves, 20 + 20 twips, and the later
    // ones a single move.
    EXPECT_THAT(steps,
                ElementsAre(Step{32768, 40}, Step{40959, 20}, Step{49151, 20}, Step{57343, 20}, Step{65535, 20}));
    EXPECT_EQ(last<SwfTagPlaceObject2>(file.tags).colorTransform.value().mult.a, 128);
    EXPECT_EQ(file.frameCount, 5);
    // The frames are added even when the object shown is a plain shape and not a morph.
    EXPECT_EQ(build({.frame = "<show objectId='box' morphFrames='2'/>"}).frameCount, 2);
}

TEST(Loader, FrameActions) {
    const std::string actions =
        "<actions><actionPlay/><actionStop/><actionStopSounds/><actionNextFrame/><actionPrevFrame/>"
        "<actionGoToFrame index='2'/><actionGoToLabel spriteName='é'/><actionGetURL url='é' target='t'/>"
        "<actionFSCommand command='c' args='a'/><actionCallFunction name='f'><paramInteger value='3'/>"
        "<paramString value='é'/><paramDouble value='1'/></actionCallFunction><actionScript/></actions>";
    // Arguments are pushed last first, then their count and the function's name, as the player
    // takes them off the stack in the opposite order. The result of the call is popped again, and
    // the empty actionScript adds nothing.
    EXPECT_THAT(
        toHex(buildBytes({.attributes = "SWFVersion='5'", .frame = actions})),
        HasSubstr("06 07 09 04 05 81 02 00 02 00 8B 02 00 E9 00 83 04 00 E9 00 74 00 "
                  "83 0E 00 46 53 43 6F 6D 6D 61 6E 64 3A 63 00 61 00 "
                  "96 19 00 06 00 00 F0 3F 00 00 00 00 00 E9 00 07 03 00 00 00 07 03 00 00 00 00 66 00 3D 17 00"));
    // Text is one byte per letter in version 5 but UTF-8 in the helper's default version, so the
    // same 'é' takes two bytes and the record's length grows from 4 to 5.
    EXPECT_THAT(toHex(buildBytes({.frame = actions})), HasSubstr("83 05 00 C3 A9 00 74 00"));
}

TEST(Loader, ButtonEvents) {
    const auto conditionsOf = [](const char* type) {
        std::string actions;
        for (const char* event : {"dragOut", "dragOver", "releaseOutside", "release", "rollOut", "rollOver", "press"})
            actions += formatText("<actionPlay event='%s'/>", event);
        const SwfFile file = build({.objects = button(actions + "<actionStop/>", type)});
        std::vector<int> conditions;
        for (const SwfButtonAction& handler : last<SwfTagDefineButton2>(file.tags).buttonActions)
            conditions.push_back(handler.conditions);
        return conditions;
    };
    // Handlers stand in the order in which their conditions first appear. The actionStop without
    // an event joins a handler that already exists, so eight actions make seven handlers. A menu
    // has conditions of its own for dragOut and dragOver.
    EXPECT_THAT(conditionsOf("push"), ElementsAre(0x10, 0x20, 0x40, 0x08, 0x02, 0x01, 0x04));
    EXPECT_THAT(conditionsOf("menu"), ElementsAre(0x100, 0x80, 0x04, 0x08, 0x02, 0x01));
}

TEST(Loader, ButtonStatesAndActions) {
    const SwfFile file =
        build({.objects = "<oval id='u'/><oval id='o'/><oval id='d'/><oval id='h'/>"
                          "<button type='menu' up='u' over='o' down='d' hit='h'><actionPlay/><actionStop/></button>"});
    const auto& menu = last<SwfTagDefineButton2>(file.tags);
    // Each record reads as its character id and then the flags for up, over, down and hit, so
    // 3:0100 is character 3 in the over state alone. Ids begin at 2 because the box has taken 1.
    std::string states;
    for (const auto& record : menu.records)
        states += formatText("%d:%d%d%d%d ", record->characterId, record->stateUp, record->stateOver, record->stateDown,
                             record->stateHitTest);
    EXPECT_EQ(states, "2:1000 3:0100 4:0010 5:0001 ");
    EXPECT_TRUE(menu.trackAsMenu);
    EXPECT_EQ(written(menu.buttonActions.at(0).actions), "06 07 00");
}

TEST(Loader, TextAttributes) {
    const SwfFile file =
        build({.objects = "<htmlText alpha='128' font='Arial' align='center' indent='-1' selectable='0' "
                          "wordWrap='1'><![CDATA[a]]>b<![CDATA[<b>c</b>]]></htmlText>"});
    const auto& text = last<SwfTagDefineEditText>(file.tags);
    // Only the last CDATA section survives; the earlier section and the bare text between them are
    // dropped.
    EXPECT_EQ(text.initialText, "<b>c</b>");
    EXPECT_EQ(text.variableName, "tf2");
    // An alpha without a colour applies to black.
    EXPECT_EQ(text.color, (SwfColor{0, 0, 0, 128}));
    EXPECT_EQ(std::tuple(text.fontId, text.fontHeight, text.align, text.indent),
              std::tuple(2, 4800, TextAlign::Center, -20));
    EXPECT_TRUE(text.html && text.readOnly && text.noSelect && text.wordWrap);
    EXPECT_FALSE(text.multiline || text.border || text.autoSize || text.useOutlines);
    EXPECT_EQ(last<SwfTagDefineFont2>(file.tags).name, "Arial");
}

TEST(Loader, EachTextAttributeWorksAlone) {
    using Text = const SwfTagDefineEditText&;
    // The first row is the baseline: a bare text sets none of the optional fields it names. The
    // lambdas must capture nothing, since the table holds plain function pointers.
    const std::pair<const char*, bool (*)(Text)> cases[] = {
        {"", [](Text t) { return !(t.hasFont || t.hasTextColor || t.hasLayout || t.noSelect || t.wordWrap); }},
        {"color='blue'", [](Text t) { return t.color.b == 255 && t.color.a == 255; }},
        {"fontSize='12'", [](Text t) { return t.fontHeight == 240; }},
        {"align='right'", [](Text t) { return t.align == TextAlign::Right; }},
        {"align='justify'", [](Text t) { return t.align == TextAlign::Justify; }},
        {"leftMargin='1'", [](Text t) { return t.leftMargin == 20; }},
        {"rightMargin='1'", [](Text t) { return t.rightMargin == 20; }},
        {"leading='1'", [](Text t) { return t.leading == 20; }},
        {"multiline='1'", [](Text t) { return t.multiline; }},
        {"border='1'", [](Text t) { return t.border; }},
        {"autoSize='1'", [](Text t) { return t.autoSize; }},
    };
    for (const auto& [attribute, holds] : cases) {
        const SwfFile file = build({.objects = formatText("<text %s/>", attribute)});
        EXPECT_TRUE(holds(last<SwfTagDefineEditText>(file.tags))) << attribute;
    }
}

} // namespace
} // namespace lumetra
