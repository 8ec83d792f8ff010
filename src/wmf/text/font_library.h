// The installed fonts that stand for the fonts of one metafile.
#pragma once

#include "platform/drawing/installed_fonts.h"
#include "wmf/parser/arguments.h"
#include "wmf/text/typeface.h"

namespace lumetra::FlashLib {

constexpr const char* defaultFace = "Arial";

struct GlyphRun {
    Typeface* typeface;
    std::vector<GlyphIndex> glyphs; ///< One for each character.
};

/// Owns the typefaces that it hands out.
class FontLibrary {
public:
    /// Throws `WmfError` when no font is installed.
    GlyphRun glyphsOf(std::string_view text, const libwmfparser::LogFont& font);

private:
    Typeface& find(const drawing::FontQuery& query);

    std::map<drawing::FontQuery, Typeface*> answers_;
    std::map<std::pair<std::string, bool>, Typeface> typefaces_; ///< By file name and italic flag.
};

} // namespace lumetra::FlashLib
