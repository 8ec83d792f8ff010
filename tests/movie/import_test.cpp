/*
 * Embeds small hand-written SWF movies in sprites of a host document, builds that document and
 * checks the tags that come out. The helpers work from the inside out: content() puts a header and
 * closing tags around raw tag bytes, and sprite() or layeredSprite() wraps the result in the
 * host's markup. From there build() gives parsed tags to inspect, buildBytes() gives raw bytes to
 * search, and failureOf() gives the error text. The expected ids depend on the host: its box takes
 * character 1 and a first sprite 2, so that sprite's guest has its character 1 turned into 3.
 */
#include "support/documents.h"
#include "support/swf_records.h"
#include "swf/bitmap_tags.h"
#include "swf/control_tags.h"
#include "swf/placement_tags.h"
#include "swf/shape_tags.h"
#include "swf/text_tags.h"

#include <set>

namespace lumetra {
namespace {

using namespace SwfLib;
using enum TagCode;
using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

// The header gives version 8 and a length of zero, and the closing bytes are ShowFrame and End. A
// guest therefore has one frame more than the ShowFrame tags passed in.
std::string content(const std::string& tags, const char* type = "movie/swf") {
    return inlineContent(type, fromHex("46 57 53 08 00 00 00 00 00 00 0C 01 00 " + tags + " 40 00 00 00"));
}

std::string sprite(const std::string& tags, const std::string& attributes = "", const char* type = "movie/swf") {
    return "<sprite id='s' " + attributes + ">" + content(tags, type) + "</sprite>";
}

/// A sprite whose own frame shows `box` as a mask over a second one.
std::string layeredSprite(const std::string& tags, const std::string& attributes = "") {
    return "<sprite id='s' " + attributes +
           "><layers><layer><frame><show id='m' objectId='box'/><show objectId='box' "
           "maskId='m'/></frame></layer></layers>" +
           content(tags) + "</sprite>";
}

// Its one fill is a bitmap fill whose id, FF FF, stands for no bitmap, so a test can see that
// renumbering leaves that value alone.
const std::string shape = tag(32, "01 00 00 01 41 FF FF 00 00 11 00");

TEST(Import, DefinitionsAreRenumberedAndFramesGoToTheSprite) {
    const std::string tags = tag(9, "01 02 03") + ' ' + tag(86, "00 00") + ' ' + shape + ' ' +
                             tag(26, "02 01 00 01 00") + ' ' + tag(70, "01 00 01 00") + ' ' + tag(61, "01 00 00 00") +
                             ' ' + tag(66, "01 00 01 00");
    const SwfFile file = build({.objects = sprite(tags) + "<shape/>"});
    EXPECT_EQ(file.version, 8);

    // The box, the guest's shape and the host's next one; the sprite took 2.
    const auto shapes = all<SwfTagDefineShape3>(file.tags);
    std::vector<int> ids;
    for (const auto* definition : shapes)
        ids.push_back(definition->characterId);
    EXPECT_THAT(ids, ElementsAre(1, 3, 4));
    // Scene data is dropped, while the background colour goes to the file's main tags and not into
    // the sprite's timeline.
    EXPECT_THAT(codesOf(file.tags), testing::Not(testing::Contains(DefineSceneAndFrameLabelData)));
    EXPECT_EQ(all<SwfTagSetBackgroundColor>(file.tags).size(), 1U);
    EXPECT_EQ(dynamic_cast<SwfBitmapFillStyle&>(*shapes[1]->styles.fillStyles[0]).bitmapId, noBitmapId);

    const SwfTags& timeline = last<SwfTagDefineSprite>(file.tags).tags;
    // The two DoAction tags are not the guest's: they set and reset _lockroot, the second one
    // after the last ShowFrame.
    EXPECT_THAT(codesOf(timeline),
                ElementsAre(DoAction, PlaceObject2, PlaceObject3, VideoFrame, SetTabIndex, ShowFrame, DoAction, End));
    EXPECT_EQ(last<SwfTagPlaceObject2>(timeline).characterId, 3);
}

TEST(Import, WhatAFrameDoesStaysInTheSpriteAsItWas) {
    // Character 1 becomes 3, behind the box and the sprite.
    const auto frameWith = [](const std::string& id) {
        // The block after tag 45 has its header spelled out, because its single byte is stored
        // with the long 32-bit length and that form has to survive. Nothing here defines character
        // 1, so references are renumbered even without a definition.
        return tag(43, "61 00") + ' ' + tag(12, "07 00") + ' ' + tag(15, id + " 00") + ' ' + tag(18, "0F 1F 2D 07") +
               ' ' + tag(45, "0F 1F 2D 07") + " FF 04 01 00 00 00 AA " + tag(5, id + " 00 00");
    };
    // Without lockroot='0' the sprite would gain two scripts and the bytes could not match.
    const SwfFile file = build({.objects = sprite(frameWith("01 00"), "lockroot='0'")});
    EXPECT_EQ(written(last<SwfTagDefineSprite>(file.tags).tags), frameWith("03 00") + " 40 00 00 00");
}

TEST(Import, AButtonKeepsTheEventsThatItsOffsetLeadsTo) {
    // The offset, and what follows the button's one record, which shows character 1: 3 once imported.
    const std::pair<std::string, std::string> cases[] = {
        {"0E 00", "00 00 00 00 00 00 08 00 07 00"}, // a gap before the events
        {"20 00", "00 00 08 00 07 00"},             // past the tag
        {"03 00", "00 00 08 00 07 00"},             // into the records
        {"00 00", "00 00 08 00 07 00"},             // to no events
    };
    for (const auto& [offset, events] : cases) {
        // The offset counts from its own field. That field takes 2 bytes and the record with its
        // end mark 8, so events right behind them would be at 10; 0E, which is 14, also skips the
        // 4 bytes of the gap. 03 lands one byte into the record.
        const auto button = [&](const std::string& id, const std::string& shown) {
            return tag(34, id + " 00 " + offset + " 0F " + shown + " 01 00 00 00 00 " + events);
        };
        const Bytes movie = buildBytes({.objects = sprite(shape + ' ' + button("02 00", "01 00"))});
        // Only the two ids may differ. The offset is written back unchanged even where it does not
        // lead to the events.
        EXPECT_THAT(toHex(movie), testing::HasSubstr(button("04 00", "03 00"))) << offset;
    }
}

TEST(Import, RootIsLockedWhileTheMoviePlays) {
    const SwfFile file = build({.objects = sprite("")});
    const auto scripts = all<SwfTagDoAction>(last<SwfTagDefineSprite>(file.tags).tags);
    const std::string member = toHex(asBytes("_lockroot"));
    // After the member's name and its terminator come the boolean to store, 01 or 00, and 4F,
    // which sets the member.
    EXPECT_THAT(written(scripts.at(0)->actions), EndsWith(member + " 00 05 01 4F 00"));
    EXPECT_THAT(written(scripts.at(1)->actions), EndsWith(member + " 00 05 00 4F 00"));
}

TEST(Import, OnlyDefinitionsTakeIds) {
    // There is one round more than there are ids, so if a placement or metadata tag used up an id,
    // the import would run out and fail.
    const std::string tags = repeated(tag(70, "01 00 01 00") + ' ' + tag(77, "61"), maxCharacterId + 1);
    EXPECT_EQ(failureOf({.objects = sprite(tags)}), "");
}

/// The sprite that holds what was imported: inside the clip that cuts it, when it is clipped.
const SwfTags& importer(const SwfFile& file, bool clipped) {
    // The surrounding clip is defined after the sprite it shows, so the import is last but one
    // when clipped. The reference points into the file, which must outlive it.
    const auto sprites = all<SwfTagDefineSprite>(file.tags);
    return sprites.at(sprites.size() - (clipped ? 2 : 1))->tags;
}

TEST(Import, TheSpritesOwnObjectsStandAboveTheImportWhoseDepthsStay) {
    // The depth of each tag, and how far up it masks.
    const std::pair<std::string, std::string> cases[] = {
        {tag(26, "00 05 00"), "6-7 7 5 "},
        {tag(70, "40 00 01 00 09 00"), "10-11 11 1-9 "},
        {tag(70, "40 00 00 00 01 00") + ' ' + tag(4, "00 00 01 00 00") + ' ' + tag(28, "00 00"), "2-3 3 0-1 1 0 "},
        {tag(26, "00 FD FF"), "65534-65535 65535 65533 "},
    };
    // The sprite's own mask and masked object take the two depths above the highest one the guest
    // uses, clip depths included: a guest's mask at 1 that reaches to 9 moves them to 10 and 11.
    // Above 65533 they just fit.
    for (const auto& [tags, expected] : cases) {
        for (const bool clipped : {false, true}) {
            const SwfFile file = build({.objects = layeredSprite(tags, clipped ? "clipped='1'" : "")});
            std::string depths;
            for (const auto* acting : all<SwfDepthTag>(importer(file, clipped))) {
                // Removals act on a depth without being placements; the cast gives null for them,
                // and only the depth is written.
                const auto* placement = dynamic_cast<const SwfPlacementTag*>(acting);
                depths += placement && placement->clipDepth ? formatText("%d-%d ", acting->depth, *placement->clipDepth)
                                                            : formatText("%d ", acting->depth);
            }
            EXPECT_EQ(depths, expected) << clipped;
        }
    }
}

TEST(Import, AClippedSpriteIsMaskedInAClipAroundIt) {
    const SwfFile file = build({.objects = sprite(tag(26, "00 00 00"), "clipped='1' width='9' height='9' name='cut'"),
                                .frame = "<show objectId='s'/>"});
    const auto sprites = all<SwfTagDefineSprite>(file.tags);
    ASSERT_EQ(sprites.size(), 2U);
    // Showing or exporting 's' has to reach the outer clip, or the import would appear uncut.
    const CharacterId around = sprites[1]->characterId;
    EXPECT_EQ(last<SwfTagPlaceObject2>(file.tags).characterId, around);
    EXPECT_EQ(last<SwfTagExportAssets>(file.tags).assets.at(0)->characterId, around);

    EXPECT_THAT(codesOf(sprites[1]->tags), ElementsAre(PlaceObject2, PlaceObject2, ShowFrame, End));
    const auto placements = all<SwfTagPlaceObject2>(sprites[1]->tags);
    const SwfTagDefineShape3& box = last<SwfTagDefineShape3>(file.tags);
    // 9 pixels are 180 twips. The box at depth 1 masks up to depth 2, which holds just the
    // imported sprite.
    EXPECT_EQ(box.bounds, (SwfRect{0, 0, 180, 180}));
    EXPECT_EQ(placements[0]->characterId, box.characterId);
    EXPECT_EQ(placements[0]->depth, 1);
    EXPECT_EQ(placements[0]->clipDepth, 2);
    EXPECT_EQ(placements[1]->characterId, sprites[0]->characterId);
    EXPECT_EQ(placements[1]->depth, 2);
    EXPECT_FALSE(placements[1]->clipDepth || placements[1]->name);
    EXPECT_EQ(all<SwfTagPlaceObject2>(sprites[0]->tags).at(0)->depth, 0);

    // A sprite's own layers are not cut, so they need neither the box nor the clip.
    const SwfFile layered = build({.objects = "<sprite id='s' clipped='1' width='9' height='9'><layers><layer><frame>"
                                              "<show objectId='box'/></frame></layer></layers></sprite>",
                                   .frame = "<show objectId='s'/>"});
    const auto layers = all<SwfTagDefineSprite>(layered.tags);
    ASSERT_EQ(layers.size(), 1U);
    EXPECT_EQ(last<SwfTagPlaceObject2>(layered.tags).characterId, layers[0]->characterId);
}

TEST(Import, AMovieIsKnownByItsBytesAndNeverRasterised) {
    for (const char* type : {"movie/swf", "application/octet-stream"}) {
        const SwfFile file = build({.objects = sprite(shape, "exportAsRaster='1' lockroot='0'", type)});
        // Only the guest's frame is left in the sprite, as its shape is defined outside and no
        // scripts are added. exportAsRaster changes nothing, whichever type is declared.
        EXPECT_THAT(codesOf(last<SwfTagDefineSprite>(file.tags).tags), ElementsAre(ShowFrame, End));
    }
}

TEST(Import, AFaultyMovieIsNamedOrLeavesNoTrace) {
    const std::string cases[] = {
        "<sprite id='s'>" + inlineContent("movie/swf", Bytes(100)) + "</sprite>",
        sprite(shape + " 3F 03 FF FF FF FF"),
        sprite(tag(32, "FE FF 00 00 00 11 00")),
        sprite(tag(32, "01 00 00 00 00 44 0B C0 00")), // Selects a fill style that it does not have.
        layeredSprite(shape + ' ' + tag(26, "00 FF FF")),
        layeredSprite(repeated("40 00", maxFrameCount - 1)),
    };
    // The faults include a tag that claims 4294967295 bytes, and character 65534, which exceeds 16
    // bits once moved up by 2. A guest at depth 65535 leaves no depth for the sprite's own
    // objects. The last guest has maxFrameCount frames, counting the one from content(), and the
    // sprite's own frame is one more.
    for (const std::string& objects : cases) {
        EXPECT_THAT(failureOf({.objects = objects}), StartsWith("2006 Object has invalid content. Object id: s."));
        const SwfFile file = build({.objects = objects + "<shape/>", .ignoreErrors = true});
        // The sprite itself stays, but shapes read before the fault are taken back, and so is the
        // raise to version 8.
        EXPECT_THAT(codesOf(file.tags), ElementsAre(DefineShape3, DefineSprite, DefineShape3, ShowFrame, End));
        EXPECT_EQ(file.version, 6);
    }
}

TEST(Import, ASecondMovieKeepsItsOwnJpegTables) {
    for (const std::string start : {"FF D8 ", "FF D9 FF D8 FF D8 "}) {
        const std::string guest = sprite(tag(8, start + "03 FF D9") + ' ' + tag(6, "01 00 " + start + "04 FF D9"));
        const SwfFile file = build({.objects = guest + guest});
        EXPECT_EQ(all<SwfTagJPEGTables>(file.tags).size(), 1U);
        // The file keeps one set of tables, so the second image is joined with its own: a start
        // mark, 03 from the tables, 04 from the image and an end mark. Either form of the start
        // must shrink to a single FF D8.
        EXPECT_EQ(toHex(last<SwfTagDefineBitsJPEG2>(file.tags).jpegData), "FF D8 03 04 FF D9");
    }
}

TEST(Import, ACharacterZeroIsRenumberedToo) {
    const std::string guest = sprite(tag(32, "00 00 00 00 00 11 00") + ' ' + tag(26, "02 01 00 00 00"), "clipped='1'");
    const SwfFile file = build({.objects = guest + guest});
    std::set<int> ids;
    const auto shapes = all<SwfTagDefineShape3>(file.tags);
    // Importing the same guest twice makes a clash visible, as insert() returns false in second
    // for an id already seen.
    for (const auto* definition : shapes)
        EXPECT_TRUE(ids.insert(definition->characterId).second);
    // The box, then each guest's shape and mask.
    EXPECT_EQ(last<SwfTagPlaceObject2>(importer(file, true)).characterId, shapes.at(3)->characterId);
}

TEST(Import, TheSpritesOwnObjectsStandAboveAMovieWhoseTextIsConvertedIfOld) {
    // SWF strings are UTF-8 from version 6 on and in a local encoding before, so the older guest's
    // text needs converting and the newer one's must be left as it is.
    for (const char* version : {"SWFVersion='5'", "SWFVersion='6'"}) {
        const Bytes guest = buildBytes({.attributes = version,
                                        .objects = "<text id='t'><![CDATA[é]]></text>",
                                        .frame = "<show objectId='box'/><show objectId='t'/>"});
        const SwfFile file =
            build({.objects = "<sprite><layers><layer><frame><show objectId='box'/></frame></layer></layers>" +
                              inlineContent("movie/swf", guest) + "</sprite>"});
        // The guest holds its box and text at depths 1 and 2.
        EXPECT_EQ(all<SwfTagPlaceObject2>(last<SwfTagDefineSprite>(file.tags).tags).front()->depth, 3);
        EXPECT_EQ(last<SwfTagDefineEditText>(file.tags).initialText, "é") << version;
    }
}

TEST(Import, ClipActionsOfVersion5AreWidened) {
    // The header is written out because content() would give version 8. Version 5 stores event
    // flags in 16 bits and version 6 in 32, so the flags 02 00 must be widened, or the size and
    // actions behind them would be read from the wrong place.
    const Bytes guest = fromHex("46 57 53 05 00 00 00 00 00 00 0C 01 00 " +
                                tag(26, "80 01 00 00 00 02 00 02 00 02 00 00 00 07 00 00 00"));
    const SwfFile file = build({.objects = "<sprite>" + inlineContent("movie/swf", guest) + "</sprite>"});
    const SwfClipAction& handler =
        last<SwfTagPlaceObject2>(last<SwfTagDefineSprite>(file.tags).tags).clipActions.value().at(0);
    EXPECT_TRUE(handler.handles(ClipEvent::onEnterFrame));
    EXPECT_EQ(written(handler.actions), "07 00");
}

TEST(Import, EarlierTextsFollowTheRaisedVersion) {
    // The first sprite's name comes up while the host is still at version 5, whose strings are not
    // UTF-8. The guest then raises the version, and the name must be written in the encoding of
    // the new one.
    const SwfFile file = build({.attributes = "SWFVersion='5'", .objects = "<sprite name='Ж'/>" + sprite(shape)});
    EXPECT_EQ(last<SwfTagExportAssets>(file.tags).assets.at(0)->name, "Ж");
}

} // namespace
} // namespace lumetra
