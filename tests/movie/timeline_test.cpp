/*
 * Builds small movie descriptions and checks which tags come out, in which order and at which
 * depths. A document is put together from objects, the first frame, further frames of the same
 * layer and further layers; the object 'box' can be shown without being declared. Limits are
 * tested through the error that a build reports, and the largest frame count also from its
 * permitted side.
 */
#include "support/documents.h"
#include "support/hex.h"
#include "swf/placement_tags.h"

namespace lumetra {
namespace {

using namespace SwfLib;
using enum TagCode;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

TEST(Timeline, AnEmptyMovie) {
    // The bytes spell out the defaults: version 6, a length of 34, 11000 by 8000 twips for 550 by
    // 400 pixels, and 12 frames a second. Without frames there is no ShowFrame, just the file
    // attributes, a white background and the end tag.
    Movie movie;
    EXPECT_EQ(toHex(contentOf(movie)), "46 57 53 06 22 00 00 00 78 00 05 5F 00 00 0F A0 00 00 0C 00 00 "
                                       "44 11 01 00 00 00 43 02 FF FF FF 00 00");
}

// The first layer shows two objects over its whole length, so it keeps depths 1 and 2, and the
// third layer starts at 3 although its show comes before the one at 2. The mask gets clip depth 3
// when it is first placed, a frame ahead of the show that it masks.
TEST(Timeline, LayersShareFramesAndEachHasItsDepths) {
    const SwfFile file = build({.frame = "<show id='a' objectId='box'/>",
                                .frames = "<frame index='3' label='end' blank='1'><show objectId='box'/></frame>",
                                .layers = "<layer/><layer><frame index='1'><actions><actionStop/></actions>"
                                          "<show objectId='box' maskId='a'/><modify showId='a'/></frame></layer>"});
    EXPECT_THAT(codesOf(file.tags),
                ElementsAre(DefineShape3, PlaceObject2, ShowFrame, PlaceObject2, PlaceObject2, DoAction, ShowFrame,
                            ShowFrame, FrameLabel, RemoveObject2, PlaceObject2, ShowFrame, End));
    std::vector<int> depths;
    for (const auto* placement : all<SwfTagPlaceObject2>(file.tags))
        depths.push_back(placement->depth);
    EXPECT_THAT(depths, ElementsAre(1, 3, 1, 2));
    EXPECT_EQ(all<SwfTagPlaceObject2>(file.tags).front()->clipDepth, 3);
}

// Scaling by 2 about a centre c moves the origin by c - 2c = -c. The centre of the box lies at 100
// twips and that of the dot at 20, so a replacement is scaled about the new object. Leaving out
// the ratio keeps the phase already set.
TEST(Timeline, AChangeScalesAboutWhatItShowsAndLeavesThePhase) {
    const std::pair<const char*, int> cases[] = {
        {"<modify showId='a' scaleX='2'/>", -100},
        {"<replace showId='a' objectId='dot' scaleX='2'/>", -20},
    };
    for (const auto& [change, x] : cases) {
        const SwfFile file = build({.objects = "<oval id='dot' x='1'/>",
                                    .frame = std::string("<show id='a' objectId='box' morphPhase='9'/>") + change});
        EXPECT_EQ(last<SwfTagPlaceObject2>(file.tags).matrix.value().translateX, x) << change;
        EXPECT_TRUE(last<SwfTagPlaceObject2>(file.tags).move) << change;
        EXPECT_FALSE(last<SwfTagPlaceObject2>(file.tags).ratio) << change;
    }
}

// The first layer holds depths 1 and 2 and loses both, while the show of the other layer, at 3,
// stays.
TEST(Timeline, ABlankFrameRemovesAllThatItsLayerShows) {
    const SwfFile file = build({.frame = repeatedText("<show objectId='box'/>", 2),
                                .frames = "<frame index='1' blank='1'/>",
                                .layers = "<layer><frame><show objectId='box'/></frame></layer>"});
    const auto at = [](int depth) { return testing::Field(&SwfDepthTag::depth, depth); };
    EXPECT_THAT(all<SwfTagRemoveObject2>(file.tags), ElementsAre(at(1), at(2)));
}

TEST(Timeline, AnObjectThatWasLeftOutIsNotPlaced) {
    const SwfFile file =
        build({.objects = "<morph id='m'><oval/></morph>", .frame = "<show objectId='m'/>", .ignoreErrors = true});
    EXPECT_TRUE(all<SwfTagPlaceObject2>(file.tags).empty());
}

// Before version 6 strings are not UTF-8, hence the single bytes. Of two frames with index 2 the
// later one counts, so the label 'gone' is not written.
TEST(Timeline, ScriptsFindShowsAndFramesByName) {
    const SwfFile file =
        build({.attributes = "SWFVersion='5'",
               .frame = "<show id='é' objectId='box'/>",
               .frames = "<frame index='1' label='è'/><frame index='2' label='gone'/><frame index='2'/>"});
    EXPECT_EQ(last<SwfTagPlaceObject2>(file.tags).name, "\xE9");
    EXPECT_EQ(last<SwfTagFrameLabel>(file.tags).name, "\xE8");
}

TEST(Timeline, OnlyAShowWithAnIdNamesItsClip) {
    const SwfFile file = build({.frame = "<show id='a' objectId='box'/><show objectId='box'/>",
                                .frames = "<frame index='1'><modify showId='a'/><replace showId='a' objectId='box'/>"
                                          "</frame>"});
    std::vector<std::optional<SwfString>> names;
    for (const auto* placement : all<SwfTagPlaceObject2>(file.tags))
        names.push_back(placement->name);
    EXPECT_THAT(names, ElementsAre("a", std::nullopt, std::nullopt, std::nullopt));
}

// Up front, every object is defined, used or not. Otherwise a definition comes just before the tag
// that needs it, so the box and the second oval are left out. The font has no name, and exporting
// it writes its definition alone.
TEST(Timeline, DefinitionsComeFirstOrWhereTheyAreNeeded) {
    Parts parts{.objects = formatText("<font id='f' src='%s' chars='a'/>", fontFile) +
                           "<shape><oval id='part'/><oval/></shape><sprite id='s' name='linked'/>",
                .frames =
                    "<frame index='1'><show objectId='part'/><export objectId='s'/><export objectId='f'/></frame>"};
    EXPECT_THAT(codesOf(build(parts).tags),
                ElementsAre(DefineFont2, DefineShape3, DefineShape3, DefineShape3, DefineSprite, ExportAssets,
                            ShowFrame, PlaceObject2, ShowFrame, End));
    parts.attributes = "saveObjectsFirst='false'";
    EXPECT_THAT(codesOf(build(parts).tags), ElementsAre(ShowFrame, DefineShape3, PlaceObject2, DefineSprite,
                                                        ExportAssets, DefineFont2, ShowFrame, End));
}

/// Each shows the one before it.
std::string chainOfSprites(int count) {
    std::string sprites = "<sprite id='s0'/>";
    for (int i = 1; i < count; ++i)
        sprites += formatText(
            "<sprite id='s%d'><layers><layer><frame><show objectId='s%d'/></frame></layer></layers></sprite>", i,
            i - 1);
    return sprites;
}

TEST(Timeline, WhatIsTooLargeIsNamed) {
    // The box is a character too: with 65534 shapes it fills all 65535 ids, and 'last' is one too
    // many. Defined on demand, s299 needs s298 first, and so on through 300 levels.
    const std::pair<Parts, const char*> cases[] = {
        {{.attributes = "frameRate='256'"}, "The frame rate must be at least 0 and below 256."},
        {{.frames = "<frame index='2000000000'/>"}, "frame index 2000000000"},
        {{.frame = "<show objectId='box' morphFrames='2147483647'/>"}, "frame index"},
        {{.frame = repeatedText("<show objectId='box'/>", 65536)}, "A depth"},
        {{.objects = repeatedText("<shape/>", 65534) + "<shape id='last'/>"},
         "Object id: last. A movie holds at most 65535 characters."},
        {{.objects = "<square id='far' x='1e30' size='1e30'/>"}, "Object id: far. A size or position"},
        {{.frame = "<show objectId='box' scaleX='1e300'/>"}, "Object id: box. A scale factor"},
        {{.frame = "<show objectId='box' morphPhase='65536'/>"}, "A morph phase"},
        {{.attributes = "saveObjectsFirst='0'", .objects = chainOfSprites(300), .frame = "<show objectId='s299'/>"},
         "nested more than 256 deep"},
    };
    for (const auto& [parts, detail] : cases)
        EXPECT_THAT(failureOf(parts), AllOf(StartsWith("2006 Object has invalid content."), HasSubstr(detail)));
    // The largest index that passes, as the header counts frames in 16 bits.
    EXPECT_EQ(build({.frames = "<frame index='65534'/>"}).frameCount, 65535);
}

} // namespace
} // namespace lumetra
