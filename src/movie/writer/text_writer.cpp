#include "movie/writer/writer.h"
#include "outline/font_face.h"
#include "swf/font_tags.h"

namespace lumetra {
namespace {

using namespace SwfLib;

/// A font without glyphs only names one that the player is to find on its machine.
CharacterId writeDeviceFont(SWFWriter& writer, std::string_view name) {
    auto tag = std::make_unique<SwfTagDefineFont2>();
    tag->ansi = true;
    tag->name = writer.encode(name);
    return writer.addDefinition(std::move(tag));
}

CharacterId fontIdOf(SWFWriter& writer, const SWFDynamicText& text) {
    if (!text.options.hasFont)
        return noCharacter;
    if (!text.font)
        return writeDeviceFont(writer, text.fontName);
    const CharacterId id = writer.defineObject(*text.font);
    if (id == noCharacter)
        throw SWFException(SWFError::NoSuchItem);
    return id;
}

/// What a glyph holds until its font is written: its records as they are, each of them at its longest in the movie,
/// and its place in each of the tag's lists, which grow ahead of it.
double heldBytes(const Glyph& glyph) {
    constexpr double longestRecordInMovie = 10; // A curve of four deltas of 17 bits, and its header.
    constexpr double allocationOverhead = 16;
    constexpr double entryBytes =
        sizeof(SwfShapeRecords) + sizeof(SwfCodes::value_type) + sizeof(int) + sizeof(SwfRect);
    return glyph.records.capacity() * sizeof(SwfShapeRecord) + allocationOverhead +
           2 * (1 + glyph.records.size()) * longestRecordInMovie + 2 * entryBytes;
}

/// Adds the glyphs that the font wants, in ascending order of their codes. False when one of them is damaged.
bool addGlyphs(SwfTagDefineFont2& tag, const SWFFont& font, FontFace& face, HeldMemory& memory) {
    for (const auto& [code, index] : face.glyphIndexes()) {
        if (!font.characters.empty() && !font.characters.contains(code))
            continue;
        std::optional<Glyph> glyph = face.loadGlyph(index);
        if (!glyph)
            return false;
        memory.add(heldBytes(*glyph));
        tag.glyphs.push_back(std::move(glyph->records));
        tag.codes.push_back(code);
        tag.advances.push_back(glyph->advance);
        tag.bounds.push_back(glyph->bounds);
    }
    return true;
}

/// Null when the font is unusable and errors are ignored.
std::unique_ptr<SwfTagDefineFont2> fontTag(SWFWriter& writer, const SWFFont& font, ByteView file) {
    std::optional<FontFace> face = FontFace::open(file);
    if (!face) {
        font.source.fail(SWFError::InvalidContent);
        return nullptr;
    }

    auto tag = std::make_unique<SwfTagDefineFont2>();
    tag->name = writer.encode(font.fontName.empty() ? face->familyName() : font.fontName);
    tag->ansi = !storesUtf8(writer.movie().version);
    tag->bold = face->isBold();
    tag->italic = face->isItalic();
    tag->ascent = face->ascent();
    tag->descent = face->descent();
    tag->leading = tag->ascent + tag->descent;
    HeldMemory glyphs;
    if (!addGlyphs(*tag, font, *face, glyphs)) {
        font.source.fail(SWFError::InvalidContent);
        return nullptr;
    }
    writer.memory().absorb(std::move(glyphs));
    return tag;
}

} // namespace

CharacterId writeText(SWFWriter& writer, const SWFDynamicText& text) {
    const CharacterId fontId = fontIdOf(writer, text);
    auto tag = std::make_unique<SwfTagDefineEditText>(text.options);
    tag->useOutlines = text.font != nullptr;
    tag->bounds = text.bounds.toRecord();
    tag->fontId = fontId;
    tag->color = text.color.toRecord();
    tag->variableName = writer.encode(text.variableName);
    tag->initialText = writer.encode(text.text);
    return writer.addDefinition(std::move(tag));
}

CharacterId writeFont(SWFWriter& writer, SWFFont& font) try {
    std::unique_ptr<SwfTagDefineFont2> tag;
    font.source.use([&](ByteView file) { tag = fontTag(writer, font, file); });
    return tag ? writer.addDefinition(std::move(tag)) : noCharacter;
} catch (const FontError& failure) {
    font.source.fail(SWFError::InvalidContent, failure.what());
    return noCharacter;
}

} // namespace lumetra
