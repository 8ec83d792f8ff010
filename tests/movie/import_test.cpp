#include "support/documents.h"
#include "support/swf_records.h"
#include "swf/bitmap_tags.h"
#include "swf/placement_tags.h"
#include "swf/shape_tags.h"
#include "swf/text_tags.h"

#include <set>

namespace lumetra {
namespace {

using namespace SwfLib;
using enum TagCode;
using testing::ElementsAre;
using testing::StartsWith;

std::string sprite(const std::string& tags, const std::string& attributes = "", const char* type = "movie/swf") {
    const Bytes guest = fromHex("46 57 53 08 00 00 00 00 00 00 0C 01 00 " + tags + " 40 00 00 00");
    return "<sprite id='s' " + attributes + ">" + inlineContent(type, guest) + "</sprite>";
}

const std::string shape = tag(32, "01 00 00 01 41 FF FF 00 00 11 00");

TEST(Import, DefinitionsAreRenumberedAndFramesGoToTheSprite) {
    const std::string tags =
        tag(9, "01 02 03") + ' ' + shape + ' ' + tag(26, "02 01 00 01 00") + ' ' + tag(70, "01 00 01 00");
    const SwfFile file = build({.objects = sprite(tags, "clipped='1' width='9' height='9'") + "<shape/>"});
    EXPECT_EQ(file.version, 8);

    // The box, the mask, the guest's shape and the host's next one; the sprite and the raw tag took 2 and 3.
    const auto shapes = all<SwfTagDefineShape3>(file.tags);
    std::vector<int> ids;
    for (const auto* definition : shapes)
        ids.push_back(definition->characterId);
    EXPECT_THAT(ids, ElementsAre(1, 4, 5, 6));
    EXPECT_EQ(dynamic_cast<SwfBitmapFillStyle&>(*shapes[2]->styles.fillStyles[0]).bitmapId, noBitmapId);

    const SwfTags& timeline = last<SwfTagDefineSprite>(file.tags).tags;
    EXPECT_THAT(codesOf(timeline),
                ElementsAre(DoAction, PlaceObject2, PlaceObject2, PlaceObject3, ShowFrame, DoAction, End));
    EXPECT_EQ(last<SwfTagPlaceObject2>(timeline).characterId, 5);
}

TEST(Import, AMovieIsKnownByItsBytesAndNeverRasterised) {
    for (const char* type : {"movie/swf", "application/octet-stream"}) {
        const SwfFile file = build({.objects = sprite(shape, "exportAsRaster='1' lockroot='0'", type)});
        EXPECT_THAT(codesOf(last<SwfTagDefineSprite>(file.tags).tags), ElementsAre(ShowFrame, End));
    }
}

TEST(Import, AFaultyMovieIsNamedOrLeavesNoTrace) {
    const std::string cases[] = {
        "<sprite id='s'>" + inlineContent("movie/swf", Bytes(100)) + "</sprite>", sprite(shape + " 3F 03 FF FF FF FF"),
        sprite(tag(32, "FE FF 00 00 00 11 00")),
        sprite(tag(32, "01 00 00 00 00 44 0B C0 00")), // Selects a fill style that it does not have.
    };
    for (const std::string& objects : cases) {
        EXPECT_THAT(failureOf({.objects = objects}), StartsWith("2006 Object has invalid content. Object id: s."));
        const SwfFile file = build({.objects = objects + "<shape/>", .ignoreErrors = true});
        EXPECT_THAT(codesOf(file.tags), ElementsAre(DefineShape3, DefineSprite, DefineShape3, ShowFrame, End));
        EXPECT_EQ(file.version, 6);
    }
}

TEST(Import, ASecondMovieKeepsItsOwnJpegTables) {
    const SwfFile file = build(
        {.objects = sprite(tag(8, "01") + ' ' + tag(6, "01 00 02")) + sprite(tag(8, "03") + ' ' + tag(6, "01 00 04"))});
    EXPECT_EQ(all<SwfTagJPEGTables>(file.tags).size(), 1U);
    EXPECT_EQ(toHex(last<SwfTagDefineBitsJPEG2>(file.tags).jpegData), "03 04");
}

TEST(Import, ACharacterZeroIsRenumberedToo) {
    const std::string guest = sprite(tag(32, "00 00 00 00 00 11 00") + ' ' + tag(26, "02 01 00 00 00"), "clipped='1'");
    const SwfFile file = build({.objects = guest + guest});
    std::set<int> ids;
    for (const auto* definition : all<SwfTagDefineShape3>(file.tags))
        EXPECT_TRUE(ids.insert(definition->characterId).second);
    EXPECT_EQ(last<SwfTagPlaceObject2>(last<SwfTagDefineSprite>(file.tags).tags).characterId, *ids.rbegin());
}

TEST(Import, TheSpritesOwnObjectsStandAboveAnOldMovieWhoseTextIsConverted) {
    const Bytes guest = buildBytes({.attributes = "SWFVersion='5'",
                                    .objects = "<text id='t'><![CDATA[é]]></text>",
                                    .frame = "<show objectId='box'/><show objectId='t'/>"});
    const SwfFile file =
        build({.objects = "<sprite><layers><layer><frame><show objectId='box'/></frame></layer></layers>" +
                          inlineContent("movie/swf", guest) + "</sprite>"});
    EXPECT_EQ(all<SwfTagPlaceObject2>(last<SwfTagDefineSprite>(file.tags).tags).front()->depth, 3);
    EXPECT_EQ(last<SwfTagDefineEditText>(file.tags).initialText, "é");
}

TEST(Import, EarlierTextsFollowTheRaisedVersion) {
    const SwfFile file = build({.attributes = "SWFVersion='5'", .objects = "<sprite name='Ж'/>" + sprite(shape)});
    EXPECT_EQ(last<SwfTagExportAssets>(file.tags).assets.at(0)->name, "Ж");
}

} // namespace
} // namespace lumetra
