/*
 * Builds small documents with pictures, metafiles and fonts, and checks the SWF tags that come
 * out. The helpers at the top wrap a one-pixel picture or a red metafile in elements and dig the
 * wanted fill or tag out of the built file. The font tests also patch bytes of the installed test
 * font, to get nested glyphs, other character maps or another em size without more font files.
 * Failures are compared by their message, where an empty text means that the build succeeded.
 */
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
using testing::Each;
using testing::ElementsAre;
using testing::Not;
using testing::StartsWith;
using testing::Truly;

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

// The reference points into the tags of the file, so with a temporary file it may be used only
// within the same full expression. The cast throws if the first fill of the last shape is not a
// bitmap fill.
const SwfBitmapFillStyle& lastFill(const SwfFile& file) {
    return dynamic_cast<SwfBitmapFillStyle&>(*last<SwfTagDefineShape3>(file.tags).styles.fillStyles.at(0));
}

TEST(Bitmaps, QualityAndAlphaChooseTheTag) {
    // The first case names the picture's own colour as transparent, and still gets the tag without
    // alpha. One step below full alpha is enough to change the tag.
    const std::pair<const char*, TagCode> cases[] = {
        {"alpha='255' transparentColor='#C86428'", DefineBitsLossless},
        {"alpha='254'", DefineBitsLossless2},
        {"jpegQuality='80'", DefineBitsJPEG2},
        {"jpegQuality='80' alpha='9'", DefineBitsJPEG3},
    };
    for (const auto& [attributes, code] : cases)
        EXPECT_EQ(codesOf(withImage(attributes).tags).front(), code) << attributes;

    // The alpha of a JPEG is a separate compressed plane with one byte per pixel, hence a single
    // 9.
    EXPECT_EQ(swfUncompress(last<SwfTagDefineBitsJPEG3>(withImage("jpegQuality='80' alpha='9'").tags).alphaData, 1),
              Bytes{9});
    // The lambda returns a copy of the data, which is needed because the file it comes from is
    // gone when the call ends.
    const auto jpegOf = [](const char* quality) { return last<SwfJpegTag>(withImage(quality).tags).jpegData; };
    EXPECT_NE(jpegOf("jpegQuality='10'"), jpegOf("jpegQuality='90'"));
}

TEST(Bitmaps, PixelsAreResizedAndPremultiplied) {
    const SwfFile file = withImage("alpha='128' width='2' height='15tw'");
    const auto& bitmap = last<SwfLosslessTag>(file.tags);
    // The height of 15 twips is three quarters of a pixel and becomes one whole row.
    EXPECT_EQ(std::pair(bitmap.width, bitmap.height), std::pair(2, 1));
    // Each pixel is alpha, red, green, blue, with the colours multiplied by 128/255: 200 becomes
    // 100 (64 in hex), 100 becomes 50 (32) and 40 becomes 20 (14).
    EXPECT_EQ(toHex(swfUncompress(bitmap.zlibData, 8)), "80 64 32 14 80 64 32 14");
}

TEST(Bitmaps, EveryElementTakesAPictureOrAMetafileAtItsOwnSize) {
    for (const std::string& content : {picture, sketch}) {
        // The sprite has to ask for a raster, because a metafile in it would otherwise stay
        // vectors and leave no bitmap to measure.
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
        // Whether drawn or rasterised, the content fills 80 by 60 pixels, which is 1600 by 1200
        // twips; rounding may cost up to a pixel.
        const SwfRect& bounds = last<SwfShapeTag>(file.tags).bounds;
        EXPECT_NEAR(bounds.xMax, 1600, twipsPerPixel);
        EXPECT_NEAR(bounds.yMax, 1200, twipsPerPixel);
    }
}

TEST(Bitmaps, AnImageIsAPlacedAndFramedRectangle) {
    const SwfFile file = withImage("x='5' y='2' lineStyle='thin'");
    // The pixel at (5, 2) covers 100 to 120 by 40 to 60 twips, and the frame adds 20 twips on each
    // side.
    EXPECT_EQ(last<SwfTagDefineShape3>(file.tags).bounds, (SwfRect{80, 20, 140, 80}));
    EXPECT_EQ(lastFill(file).type, FillType::ClippedBitmap);
    EXPECT_EQ(lastFill(withImage("smoothing='false'")).type, FillType::ClippedBitmapUnsmoothed);
}

TEST(Bitmaps, AFillIsTiledSmoothedAndFadedAsItSays) {
    // Smoothing is on by default only while no type is given; naming a type turns it off unless
    // the attribute asks for it.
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
    // A picture pixel is 20 twips wide, hence the scale of 20, and the fill starts at the shape's
    // corner (100, 40). A rotation in fillTransformAttrs turns about the centre of the shape: the
    // square's centre is (200, 140), so its corner moves to (300, 40); the rectangle's is (200,
    // 90), so its corner moves to (250, -10). With direct='1' neither the pixel scale nor the
    // corner is added, and moveX='1' alone gives 20 twips.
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
    // A morph gets the smoothed kinds even where the same attributes give a plain shape the
    // unsmoothed ones.
    for (const auto& [attributes, type] : {std::pair("", FillType::ClippedBitmap),
                                           {"type='clipped'", FillType::ClippedBitmap},
                                           {"type='tiled'", FillType::TiledBitmap}}) {
        const SwfFile file = build({.styles = fillStyle(attributes),
                                    .objects = "<morph><square x='1' fillStyle='b'/><square x='2'/></morph>"});
        const auto& fill =
            dynamic_cast<SwfMorphBitmapFillStyle&>(*last<SwfTagDefineMorphShape>(file.tags).styles.fillStyles.at(0));
        EXPECT_EQ(fill.type, type);
        EXPECT_EQ(fill.bitmapId, last<SwfLosslessTag>(file.tags).characterId);
        // The end shape names no fill of its own, yet the fill follows it: x='1' is 20 twips at
        // the start and x='2' is 40 at the end.
        EXPECT_EQ(std::pair(fill.startMatrix.translateX, fill.endMatrix.translateX), std::pair(20, 40));
    }
}

TEST(Bitmaps, AnUnusableImageIsNamedOrLeftOut) {
    const std::string garbage = inlineContent("image/png", asBytes("garbage"));
    // Besides broken data these cover a size too large, a negative size, and an object that is
    // still shown or used as a fill. With errors ignored, such a use of a missing object must not
    // stop the build either.
    const Parts cases[] = {
        {.objects = "<image id='i'>" + garbage + "</image>", .frame = "<show objectId='i'/>"},
        {.objects = "<image id='i' width='60000' height='60000'>" + picture + "</image>"},
        {.objects = "<image id='i' width='-1'>" + picture + "</image>"},
        {.objects = "<sprite id='i'>" + garbage + "</sprite>"},
        {.styles = "<bitmapFillStyle id='i'>" + garbage + "</bitmapFillStyle>",
         .objects = "<morph><oval fillStyle='i'/><oval/></morph>"},
    };
    // Each case is copied, since the second build changes its ignoreErrors.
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
    // A repeated character counts once, and the clef is left out, as it does not fit a 16-bit
    // code. The C of the text is missing too: where chars is given, autoFillChars adds nothing.
    EXPECT_THAT(font.codes, ElementsAre(u'A', u'B', u'Ж'));
    // The leading is the whole line height, 927 + 217 = 1144, not a gap between lines.
    EXPECT_EQ(std::tuple(font.ascent, font.descent, font.leading), std::tuple(927, 217, 1144));
    EXPECT_THAT(font.advances, ElementsAre(683, 683, 946));
    const auto& text = last<SwfTagDefineEditText>(file.tags);
    EXPECT_EQ(std::pair(text.fontId, text.useOutlines), std::pair(font.characterId, true));
    // The y axis points down, so the top of the A, above the baseline, is negative.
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
    // Markup in htmlText adds no characters, while in a plain text the < is a character like
    // others. The i occurs in both and is embedded once.
    EXPECT_THAT(last<SwfTagDefineFont2>(file.tags).codes, ElementsAre('<', 'H', 'i'));
}

// The first byte weighs most: 01 02 gives 1 * 256 + 2 = 258.
std::size_t bigEndian(ByteView bytes, std::size_t at, int length) {
    return std::accumulate(&bytes[at], &bytes[at + length], std::size_t{0},
                           [](auto sum, auto byte) { return sum << 8 | byte; });
}

// The table directory is at the start of the font, so the first match is the record of the table.
// In it the offset follows the four bytes of the name and four of the checksum. The name has to be
// that of a table in the font.
std::size_t tableOffset(ByteView font, const char* name) {
    return bigEndian(font, asText(font).find(name) + 8, 4);
}

/// The test font with its first glyphs rewritten: `A` is two of the glyph before it, and so on for `levels`.
std::string fontOfNestedGlyphs(int levels) {
    Bytes font = readFile(fontFile).value();
    const auto table = [&](const char* name) { return tableOffset(font, name); };
    // This field of the head table tells whether loca holds offsets of four bytes, or of two bytes
    // that count in units of two.
    const bool longOffsets = bigEndian(font, table("head") + 50, 2) != 0;
    constexpr int glyphOfA = 36;
    for (int glyph = glyphOfA; glyph > glyphOfA - levels; --glyph) {
        const std::size_t offset = longOffsets ? bigEndian(font, table("loca") + 4 * glyph, 4)
                                               : 2 * bigEndian(font, table("loca") + 2 * glyph, 2);
        // A contour count of -1 marks a composite glyph. After an empty bounding box come two
        // parts, both the previous glyph at no displacement; the flag 20 in the first says that
        // another part follows. The 22 bytes overwrite the old outline in place, so no table moves
        // and loca stays valid.
        const Bytes composite =
            fromHex(formatText("FF FF 0 0 0 0 0 0 0 0 0 22 0 %X 0 0 0 2 0 %X 0 0", glyph - 1, glyph - 1));
        std::ranges::copy(composite, &font[table("glyf") + offset]);
    }
    return "<font id='f' chars='A'>" + inlineContent("font/ttf", font) + "</font>";
}

/// A character map of the test font, under the platform and encoding that it is to claim.
struct MapRecord {
    int map; ///< 0 and 2 are for Unicode, 1 for Macintosh Roman.
    int platform;
    int encoding;
};
constexpr MapRecord unicodeMaps[] = {{0, 0, 3}, {2, 3, 1}};
constexpr MapRecord macRomanMap = {1, 1, 0};

/// The test font with only the character maps of `records`, embedded whole or for `chars`. It has no glyph names, from
/// which FreeType would make up a Unicode map.
SwfFile fontWithMaps(std::span<const MapRecord> records, const std::string& chars = "") {
    const Bytes original = readFile(fontFile).value();
    Bytes font = original;
    // Version 3 of the post table is the one without glyph names.
    std::ranges::copy(fromHex("0 3 0 0"), &font[tableOffset(font, "post")]);
    const std::size_t maps = tableOffset(font, "cmap");
    // The records follow a header of four bytes and take eight bytes each: platform, encoding,
    // then the offset of the map.
    const auto recordAt = [&](std::size_t index) { return maps + 4 + 8 * index; };
    font[maps + 3] = static_cast<std::uint8_t>(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::ranges::copy(fromHex(formatText("0 %X 0 %X", records[i].platform, records[i].encoding)),
                          &font[recordAt(i)]);
        // The offset is read from the untouched copy, as the record in the patched font may
        // already have been overwritten for an earlier entry.
        std::copy_n(&original[recordAt(records[i].map) + 4], 4, &font[recordAt(i) + 4]);
    }
    const std::string attribute = chars.empty() ? "" : " chars='" + chars + "'";
    return build({.objects = "<font id='f'" + attribute + ">" + inlineContent("font/ttf", font) + "</font>"});
}

const SwfCodes& fontCodes(const SwfFile& file) {
    return last<SwfTagDefineFont2>(file.tags).codes;
}

// In Macintosh Roman many codes from 0x80 up are letters, but the same numbers up to 0x9F are
// control codes in Unicode. Finding one among a font's codes thus shows that codes were passed on
// without conversion.
bool isControlCode(char16_t code) {
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

TEST(Fonts, TheCodesOfOtherMapsAreTakenForCharactersOnlyWhereTheyAreSo) {
    const SwfFile installed = build({.objects = formatText("<font id='f' src='%s'/>", fontFile)});
    EXPECT_THAT(fontCodes(installed), Each(Not(Truly(isControlCode))));

    // A map in another encoding, here a Macintosh map for Japanese, is left out beside a Unicode map, and is all there
    // is to go by without one.
    const MapRecord japaneseMap = {macRomanMap.map, 1, 1};
    const MapRecord withJapanese[] = {unicodeMaps[0], japaneseMap, unicodeMaps[1]};
    EXPECT_EQ(fontCodes(fontWithMaps(withJapanese)), fontCodes(fontWithMaps(unicodeMaps)));
    // 0x80 arrives as it stands in the map, since this encoding is not converted.
    EXPECT_THAT(fontCodes(fontWithMaps({&japaneseMap, 1})), testing::Contains(0x80));
}

TEST(Fonts, AMacintoshRomanMapIsReadInItsCodePage) {
    const SwfFile installed = build({.objects = formatText("<font id='f' src='%s' chars='≤AÄ'/>", fontFile)});
    const SwfFile macintosh = fontWithMaps({&macRomanMap, 1}, "≤AÄ");
    // The order is that of the converted codes. The map itself has Ä at 0x80 and ≤ at 0xB2, while
    // the font gets U+00C4 and U+2264.
    EXPECT_THAT(fontCodes(macintosh), ElementsAre(u'A', u'Ä', u'≤'));
    // The glyphs are those of the same characters.
    const auto& font = last<SwfTagDefineFont2>(macintosh.tags);
    const auto& expected = last<SwfTagDefineFont2>(installed.tags);
    EXPECT_EQ(std::tie(font.advances, font.bounds), std::tie(expected.advances, expected.bounds));

    const SwfFile whole = fontWithMaps({&macRomanMap, 1});
    EXPECT_THAT(fontCodes(whole), Each(Not(Truly(isControlCode))));
    EXPECT_THAT(fontCodes(whole), testing::IsSupersetOf({u' ', u'A', u'Ä', u'ÿ', u'€', u'ﬁ'}));
}

TEST(Fonts, AGlyphIsComposedOfOnlySoManyParts) {
    // Each level doubles the parts. Two levels make 2 + 4 = 6 of them; eight make 2 + 4 + ... +
    // 256 = 510, of which 256 are on the lowest level alone.
    EXPECT_EQ(failureOf({.objects = fontOfNestedGlyphs(2)}), "");
    EXPECT_EQ(failureOf({.objects = fontOfNestedGlyphs(8)}),
              "2006 Object has invalid content. Object id: f. A glyph is composed of more than 255 others.");
}

TEST(Fonts, AGlyphReachesOnlySoFar) {
    const auto fontOfEm = [](int unitsPerEm) {
        Bytes font = readFile(fontFile).value();
        const std::size_t head = asText(font).find("head");
        const std::size_t table = font[head + 8] << 24 | font[head + 9] << 16 | font[head + 10] << 8 | font[head + 11];
        // The em size is a two-byte field, high byte first. Only the scale changes; the outlines
        // keep their coordinates.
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
