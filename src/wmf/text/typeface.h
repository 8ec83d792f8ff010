// An installed font, with the glyphs that a metafile has used so far.
#pragma once

#include "outline/font_face.h"
#include "platform/budget.h"
#include "platform/drawing/geometry.h"

#include <map>

namespace lumetra::FlashLib {

using GlyphIndex = std::uint16_t;

/// Every measure is a fraction of the em square.
class Typeface {
public:
    struct Outline {
        drawing::Path path;
        double advance = 0;
        double width = 0;
    };

    /// With `italic`, an upright font is sheared. Throws `WmfError` for a file that holds no scalable font.
    Typeface(std::string fileName, bool italic);

    const std::string& fileName() const { return fileName_; }
    double ascent() const;
    double descent() const;
    double averageWidth();

    /// Whether the font has codes of its own rather than Unicode's.
    bool isSymbolFont() const;
    /// 0, the glyph that marks a missing character, when the font has none.
    GlyphIndex glyphIndex(char32_t character) const;

    /// Empty for a damaged glyph.
    const Outline& outline(GlyphIndex index);
    Glyph loadGlyph(GlyphIndex index);

private:
    std::string fileName_;
    Bytes file_;
    FontFace face_;
    FontFace::Slant slant_;
    HeldMemory memory_;
    std::map<GlyphIndex, Outline> outlines_;
};

} // namespace lumetra::FlashLib
