#include "platform/files.h"
#include "support/documents.h"
#include "support/hex.h"
#include "support/scratch_folder.h"
#include "swf/bitmap_tags.h"
#include "swf/compression.h"
#include "swf/font_tags.h"
#include "swf/shape_tags.h"
#include "swf/text_tags.h"
#include "wmf/metafiles.h"

#include <filesystem>

#include <numeric>

namespace lumetra {
namespace {

using namespace SwfLib;
using enum TagCode;
using testing::ElementsAre;
using testing::StartsWith;

/// One pixel of (200, 100, 40).
const std::string picture = inlineContent(
    "image/bmp", fromHex("42 4D 1E 00 00 00 00 00 00 00 1A 00 00 00 0C 00 00 00 01 00 01 00 01 00 18 00 28 64 C8 00"));

const Bytes redSquare = metafile(fillOnly(red) + rectangle(0, 0, 100, 100));
const std::string sketch = inlineContent("image/wmf", redSquare);

SwfFile withImage(const std::string& attributes) {
    return build({.objects = "<image " + attributes + ">" + picture + "</image>"});
}

std::string fillStyle(const std::string& attributes = "", const std::string& content = picture) {
    return "<bitmapFillStyle id='b' " + attributes + ">" + content + "</bitmapFillStyle>";
}

const SwfBitmapFillStyle& lastFill(const SwfFile& file) {
    return dynamic_cast<SwfBitmapFillStyle&>(*last<SwfTagDefineShape3>(file.tags).styles.fillStyles.at(0));
}

TEST(Bitmaps, QualityAndAlphaChooseTheTag) {
    const std::pair<const char*, TagCode> cases[] = {
        {"alpha='255' transparentColor='#C86428'", DefineBitsLossless},
        {"alpha='254'", DefineBitsLossless2},
        {"jpegQuality='80'", DefineBitsJPEG2},
        {"jpegQuality='80' alpha='9'", DefineBitsJPEG3},
    };
    for (const auto& [attributes, code] : cases)
        EXPECT_EQ(codesOf(withImage(attributes).tags).front(), code) << attributes;

    EXPECT_EQ(swfUncompress(last<SwfTagDefineBitsJPEG3>(withImage("jpegQuality='80' alpha='9'").tags).alphaData, 1),
              Bytes{9});
    const auto jpegOf = [](const char* quality) { return last<SwfJpegTag>(withImage(quality).tags).jpegData; };
    EXPECT_NE(jpegOf("jpegQuality='10'"), jpegOf("jpegQuality='90'"));
}

TEST(Bitmaps, PixelsAreResizedAndPremultiplied) {
    const SwfFile file = withImage("alpha='128' width='2' height='15tw'");
    const auto& bitmap = last<SwfLosslessTag>(file.tags);
    EXPECT_EQ(std::pair(bitmap.width, bitmap.height), std::pair(2, 1));
    EXPECT_EQ(toHex(swfUncompress(bitmap.zlibData, 8)), "80 64 32 14 80 64 32 14");
}

TEST(Bitmaps, EveryElementTakesAPictureOrAMetafileAtItsOwnSize) {
    for (const std::string& content : {picture, sketch}) {
        const Parts cases[] = {
            {.objects = "<image width='80' height='60'>" + content + "</image>"},
            {.objects = "<sprite width='80' height='60' exportAsRaster='1'>" + content + "</sprite>"},
            {.styles = fillStyle("width='80' height='60'", content)},
        };
        for (const Parts& parts : cases) {
            const SwfFile file = build(parts);
            const auto& bitmap = last<SwfLosslessTag>(file.tags);
            EXPECT_EQ(std::pair(bitmap.width, bitmap.height), std::pair(80, 60)) << parts.document();
        }
    }
}

TEST(Bitmaps, AMetafileFillsItsSpriteAsVectorsUnlessARasterIsAskedFor) {
    const ScratchFolder folder;
    const std::string sprite = "<sprite width='80' height='60' ",
                      src = "src='" + folder.write("a.wmf", redSquare) + "' ";
    const std::pair<std::string, std::size_t> cases[] = {
        {sprite + ">" + sketch + "</sprite>", 0},
        {sprite + src + "/>", 0},
        {sprite + src + "exportAsRaster='1'/>", 1},
    };
    for (const auto& [objects, bitmaps] : cases) {
        const SwfFile file = build({.objects = objects});
        EXPECT_EQ(all<SwfLosslessTag>(file.tags).size(), bitmaps) << objects;
        const SwfRect& bounds = last<SwfShapeTag>(file.tags).bounds;
        EXPECT_NEAR(bounds.xMax, 1600, twipsPerPixel);
        EXPECT_NEAR(bounds.yMax, 1200, twipsPerPixel);
    }
}

TEST(Bitmaps, AnImageIsAPlacedAndFramedRectangle) {
    const SwfFile file = withImage("x='5' y='2' lineStyle='thin'");
    EXPECT_EQ(last<SwfTagDefineShape3>(file.tags).bounds, (SwfRect{80, 20, 140, 80}));
    EXPECT_EQ(lastFill(file).type, FillType::ClippedBitmap);
    EXPECT_EQ(lastFill(withImage("smoothing='false'")).type, FillType::ClippedBitmapUnsmoothed);
}

TEST(Bitmaps, AFillIsTiledSmoothedAndFadedAsItSays) {
    const std::pair<const char*, FillType> cases[] = {
        {"", FillType::ClippedBitmap},
        {"type='clipped'", FillType::ClippedBitmapUnsmoothed},
        {"type='clipped' smoothing='1'", FillType::ClippedBitmap},
        {"type='tiled'", FillType::TiledBitmapUnsmoothed},
        {"type='tiled' smoothing='1'", FillType::TiledBitmap},
    };
    for (const auto& [attributes, type] : cases)
        EXPECT_EQ(lastFill(build({.styles = fillStyle(attributes), .objects = "<oval fillStyle='b'/>"})).type, type)
            << attributes;
    EXPECT_EQ(codesOf(build({.styles = fillStyle("alpha='9'")}).tags).front(), DefineBitsLossless2);
}

TEST(Bitmaps, AFillStartsAtTheCornerAndIsThenTransformed) {
    const std::string square = "<square x='100tw' y='40tw' size='200tw' fillStyle='b'";
    const std::pair<std::string, SwfMatrix> cases[] = {
        {square + "/>", {true, 20, 20, false, 0, 0, 100, 40}},
        {square + " fillTransform='scale(2,3)'/>", {true, 40, 60, false, 0, 0, 100, 40}},
        {square + "><fillTransformAttrs rotate='90'/></square>", {true, 0, 0, true, 20, -20, 300, 40}},
        {"<rectangle x='100tw' y='40tw' width='200tw' height='100tw' fillStyle='b'><fillTransformAttrs rotate='90'/>"
         "</rectangle>",
         {true, 0, 0, true, 20, -20, 250, -10}},
        {square + "><fillTransformAttrs scaleX='2' moveX='1' direct='1'/></square>", {true, 2, 1, false, 0, 0, 20, 0}},
        {"<arc closed='1' fillStyle='b' fillTransform='move(1,2)'/>", {true, 20, 20, false, 0, 0, 20, 40}},
    };
    for (const auto& [objects, matrix] : cases)
        EXPECT_EQ(lastFill(build({.styles = fillStyle(), .objects = objects})).matrix, matrix) << objects;
}

TEST(Bitmaps, AMorphCarriesItsFillFromCornerToCorner) {
    for (const auto& [attributes, type] : {std::pair("", FillType::ClippedBitmap),
                                           {"type='clipped'", FillType::ClippedBitmap},
                                           {"type='tiled'", FillType::TiledBitmap}}) {
        const SwfFile file = build({.styles = fillStyle(attributes),
                                    .objects = "<morph><square x='1' fillStyle='b'/><square x='2'/></morph>"});
        const auto& fill =
            dynamic_cast<SwfMorphBitmapFillStyle&>(*last<SwfTagDefineMorphShape>(file.tags).styles.fillStyles.at(0));
        EXPECT_EQ(fill.type, type);
        EXPECT_EQ(fill.bitmapId, last<SwfLosslessTag>(file.tags).characterId);
        EXPECT_EQ(std::pair(fill.startMatrix.translateX, fill.endMatrix.translateX), std::pair(20, 40));
    }
}

TEST(Bitmaps, AnUnusableImageIsNamedOrLeftOut) {
    const std::string garbage = inlineContent("image/png", asBytes("garbage"));
    const Parts cases[] = {
        {.objects = "<image id='i'>" + garbage + "</image>", .frame = "<show objectId='i'/>"},
        {.objects = "<image id='i' width='60000' height='60000'>" + picture + "</image>"},
        {.objects = "<image id='i' width='-1'>" + picture + "</image>"},
        {.objects = "<sprite id='i'>" + garbage + "</sprite>"},
        {.styles = "<bitmapFillStyle id='i'>" + garbage + "</bitmapFillStyle>",
         .objects = "<morph><oval fillStyle='i'/><oval/></morph>"},
    };
    for (Parts parts : cases) {
        EXPECT_THAT(failureOf(parts), StartsWith("2006 Object has invalid content. Object id: i."));
        parts.ignoreErrors = true;
        const SwfFile file = build(parts);
        EXPECT_EQ(file.frameCount, 1);
        EXPECT_TRUE(all<SwfLosslessTag>(file.tags).empty());
    }
}

TEST(Fonts, TheWantedGlyphsAreEmbeddedInCodeOrder) {
    const SwfFile file =
        build({.objects = formatText("<font id='f' src='%s' chars='ЖBAA𝄞' autoFillChars='1'/>", fontFile) +
                          "<text fontId='f'><![CDATA[C]]></text>"});
    const auto& font = last<SwfTagDefineFont2>(file.tags);
    EXPECT_EQ(font.name, "Liberation Sans");
    EXPECT_THAT(font.codes, ElementsAre(u'A', u'B', u'Ж'));
    EXPECT_EQ(std::tuple(font.ascent, font.descent, font.leading), std::tuple(927, 217, 1144));
    EXPECT_THAT(font.advances, ElementsAre(683, 683, 946));
    const auto& text = last<SwfTagDefineEditText>(file.tags);
    EXPECT_EQ(std::pair(text.fontId, text.useOutlines), std::pair(font.characterId, true));
    EXPECT_LT(font.bounds.front().yMin, -700);
}

TEST(Fonts, AFontKeepsItsStyleAndAllItsGlyphsUnderAnotherName) {
    const auto slanted = std::filesystem::path(fontFile).replace_filename("LiberationSans-BoldItalic.ttf");
    const SwfFile file = build({.objects = formatText("<font id='f' src='%s' name='Title'/>", slanted.c_str()) +
                                           "<text fontId='f'><![CDATA[a]]></text>"});
    const auto& font = last<SwfTagDefineFont2>(file.tags);
    EXPECT_EQ(font.name, "Title");
    EXPECT_TRUE(font.bold && font.italic);
    EXPECT_FALSE(font.ansi);
    EXPECT_THAT(font.codes, testing::IsSupersetOf({u'a', u'b', u'Ж'}));
}

TEST(Fonts, TextsFillAnAutomaticFont) {
    const SwfFile file = build({.objects = formatText("<font id='f' src='%s' autoFillChars='1'/>", fontFile) +
                                           "<htmlText fontId='f'><![CDATA[<b>Hi</b>]]></htmlText>"
                                           "<text fontId='f'><![CDATA[<i]]></text>"});
    EXPECT_THAT(last<SwfTagDefineFont2>(file.tags).codes, ElementsAre('<', 'H', 'i'));
}

/// The test font with its first glyphs rewritten: `A` is two of the glyph before it, and so on for `levels`.
std::string fontOfNestedGlyphs(int levels) {
    Bytes font = readFile(fontFile).value();
    const auto number = [&](std::size_t at, int length) {
        return std::accumulate(&font[at], &font[at + length], std::size_t{0},
                               [](auto sum, auto byte) { return sum << 8 | byte; });
    };
    const auto table = [&](const char* name) { return number(asText(font).find(name) + 8, 4); };
    const bool longOffsets = number(table("head") + 50, 2) != 0;
    constexpr int glyphOfA = 36;
    for (int glyph = glyphOfA; glyph > glyphOfA - levels; --glyph) {
        const std::size_t offset =
            longOffsets ? number(table("loca") + 4 * glyph, 4) : 2 * number(table("loca") + 2 * glyph, 2);
        const Bytes composite =
            fromHex(formatText("FF FF 0 0 0 0 0 0 0 0 0 22 0 %X 0 0 0 2 0 %X 0 0", glyph - 1, glyph - 1));
        std::ranges::copy(composite, &font[table("glyf") + offset]);
    }
    return "<font id='f' chars='A'>" + inlineContent("font/ttf", font) + "</font>";
}

TEST(Fonts, AGlyphIsComposedOfOnlySoManyParts) {
    EXPECT_EQ(failureOf({.objects = fontOfNestedGlyphs(2)}), "");
    EXPECT_EQ(failureOf({.objects = fontOfNestedGlyphs(8)}),
              "2006 Object has invalid content. Object id: f. A glyph is composed of more than 255 others.");
}

TEST(Fonts, AGlyphReachesOnlySoFar) {
    const auto fontOfEm = [](int unitsPerEm) {
        Bytes font = readFile(fontFile).value();
        const std::size_t head = asText(font).find("head");
        const std::size_t table = font[head + 8] << 24 | font[head + 9] << 16 | font[head + 10] << 8 | font[head + 11];
        font[table + 18] = static_cast<std::uint8_t>(unitsPerEm >> 8);
        font[table + 19] = static_cast<std::uint8_t>(unitsPerEm);
        return "<font id='f' chars='A'>" + inlineContent("font/ttf", font) + "</font>";
    };
    // The A of the test font is 1409 units high.
    EXPECT_EQ(failureOf({.objects = fontOfEm(128)}), "");
    EXPECT_EQ(failureOf({.objects = fontOfEm(16)}),
              "2006 Object has invalid content. Object id: f. A glyph reaches further than 64 em from its origin.");
}

TEST(Fonts, AFileThatIsNoFontIsNamed) {
    EXPECT_EQ(failureOf({.objects = "<font id='f'>" + inlineContent("font/ttf", asBytes("garbage")) + "</font>"}),
              "2006 Object has invalid content. Object id: f.");
}

} // namespace
} // namespace lumetra
