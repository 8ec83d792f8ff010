/*
 * Finds an installed typeface for a metafile font and turns text into that typeface's glyphs. A
 * query lists the wanted face and a substitute chosen by family, and its answer is remembered, as
 * is each opened typeface. The typeface has to be known before the text is decoded, because symbol
 * fonts number their characters differently.
 */
#include "wmf/text/font_library.h"

#include "platform/drawing/symbol_encoding.h"
#include "platform/text.h"
#include "wmf/error.h"

namespace lumetra::FlashLib {
namespace {

using libwmfparser::FontFamily;
using libwmfparser::LogFont;

constexpr double queryCost = 1e6;
constexpr int semiboldWeight = 600;

/// Faces that metafiles often name without saying what family they are of.
constexpr std::pair<std::string_view, FontFamily> knownFaces[] = {
    {"Courier", FontFamily::Modern}, {"Fixedsys", FontFamily::Modern}, {"MS Serif", FontFamily::Roman},
    {"Times", FontFamily::Roman},    {"Tms Rmn", FontFamily::Roman},
};

FontFamily familyOf(const LogFont& font) {
    // A known face name outweighs the family that the font itself states.
    for (const auto& [face, family] : knownFaces)
        if (equalsIgnoringCase(font.face, face))
            return family;
    return font.symbolic ? FontFamily::Roman : font.family;
}

const char* substituteFace(const LogFont& font) {
    switch (familyOf(font)) {
    case FontFamily::Roman: return "Times New Roman";
    case FontFamily::Modern: return "Courier New";
    default: return defaultFace;
    }
}

drawing::FontQuery queryFor(const LogFont& font) {
    drawing::FontQuery query{{substituteFace(font)}, font.weight >= semiboldWeight, font.italic};
    // The wanted face goes ahead of the substitute. Courier with weight 700 asks for Courier, then
    // Courier New, in bold.
    if (!font.face.empty())
        query.families.insert(query.families.begin(), font.face);
    return query;
}

std::u16string charactersOf(std::string_view text, const LogFont& font, const Typeface& typeface) {
    std::u16string characters;
    if (typeface.isSymbolFont()) {
        constexpr char16_t firstSymbolCode = 0xF000;
        // The unsigned type keeps codes from 0x80 up from turning negative. Code 0x41 becomes
        // 0xF041.
        for (const unsigned char code : text)
            characters += static_cast<char16_t>(firstSymbolCode + code);
        return characters;
    }
    characters = font.symbolic ? drawing::fromSymbolEncoding(text) : fromAnsi(text);
    // Control characters become spaces instead of being dropped, since glyphs are matched to
    // characters by index.
    std::ranges::replace_if(
        characters, [](char16_t character) { return character < u' '; }, u' ');
    return characters;
}

} // namespace

GlyphRun FontLibrary::glyphsOf(std::string_view text, const LogFont& font) {
    drawing::FontQuery query = queryFor(font);
    GlyphRun run{&find(query)};
    const std::u16string characters = charactersOf(text, font, *run.typeface);

    // The usual substitutes lack most mathematical signs.
    const auto missing = std::ranges::find(characters, 0, [&](char16_t c) { return run.typeface->glyphIndex(c); });
    // Glyph 0 means that the typeface lacks the character. The search is repeated for the first
    // one missing, and the whole run then takes its glyphs from the new typeface, as a run has
    // just one.
    if (font.symbolic && missing != characters.end()) {
        query.character = *missing;
        run.typeface = &find(query);
    }
    for (const char16_t character : characters)
        run.glyphs.push_back(run.typeface->glyphIndex(character));
    return run;
}

Typeface& FontLibrary::find(const drawing::FontQuery& query) {
    // A reference to the map's slot, so the assignment below stores the answer. If the search
    // throws, the slot stays null and the next call searches again.
    Typeface*& answer = answers_[query];
    if (!answer) {
        spendWork(queryCost);
        const std::optional<std::string> file = drawing::findInstalledFont(query);
        if (!file)
            throw WmfError("No font is installed for the metafile's text");
        // Queries that lead to the same file and italic flag share one typeface. Its address is
        // stable, because a std::map does not move its elements.
        answer = &typefaces_.try_emplace({*file, query.italic}, *file, query.italic).first->second;
    }
    return *answer;
}

} // namespace lumetra::FlashLib
