#include "platform/files.h"
#include "support/documents.h"
#include "support/hex.h"
#include "swf/bitmap_tags.h"
#include "swf/compression.h"
#include "swf/font_tags.h"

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

SwfFile withImage(const std::string& attributes) {
    return build({.objects = "<image " + attributes + ">" + picture + "</image>"});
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
}

TEST(Bitmaps, PixelsAreResizedAndPremultiplied) {
    const SwfFile file = withImage("alpha='128' width='2' height='15tw'");
    const auto& bitmap = last<SwfLosslessTag>(file.tags);
    EXPECT_EQ(std::pair(bitmap.width, bitmap.height), std::pair(2, 1));
    EXPECT_EQ(toHex(swfUncompress(bitmap.zlibData, 8)), "80 64 32 14 80 64 32 14");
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
    const SwfFile file = build({.objects = formatText("<font src='%s' chars='ЖBAA𝄞' autoFillChars='1'/>", fontFile)});
    const auto& font = last<SwfTagDefineFont2>(file.tags);
    EXPECT_EQ(font.name, "Liberation Sans");
    EXPECT_THAT(font.codes, ElementsAre(u'A', u'B', u'Ж'));
    EXPECT_EQ(std::tuple(font.ascent, font.descent, font.leading), std::tuple(927, 217, 1144));
    EXPECT_EQ(font.advances.front(), 683);
    EXPECT_LT(font.bounds.front().yMin, -700);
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
    EXPECT_EQ(failureOf({.objects = fontOfNestedGlyphs(8)}), "2006 Object has invalid content. Object id: f.");
}

TEST(Fonts, AFileThatIsNoFontIsNamed) {
    EXPECT_EQ(failureOf({.objects = "<font id='f'>" + inlineContent("font/ttf", asBytes("garbage")) + "</font>"}),
              "2006 Object has invalid content. Object id: f.");
}

} // namespace
} // namespace lumetra
