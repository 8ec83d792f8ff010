// An outline font opened through FreeType, with its glyphs scaled to SWF's em square.
#pragma once

#include "outline/glyph_programs.h"
#include "platform/bytes.h"
#include "platform/handle.h"
#include "swf/shape_records.h"

#include <map>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace lumetra {

/// In units of the em square, with y growing downwards.
struct Glyph {
    SwfLib::SwfShapeRecords records;
    SwfLib::SwfRect bounds;
    int advance = 0;
    int width = 0;
};

/// Its text names the limit that a glyph went past.
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FontFace {
public:
    enum class Slant { AsDesigned, Sheared };

    /// The first face of a font file, whose bytes must outlive it. Nothing for what is no scalable font; throws
    /// `std::bad_alloc` when FreeType itself cannot start.
    static std::optional<FontFace> open(ByteView file);

    FT_Face handle() const { return face_.get(); }
    std::string familyName() const { return face_->family_name ? face_->family_name : ""; }
    bool isBold() const { return face_->style_flags & FT_STYLE_FLAG_BOLD; }
    bool isItalic() const { return face_->style_flags & FT_STYLE_FLAG_ITALIC; }
    int ascent() const { return scaled(std::abs(face_->ascender)); }
    int descent() const { return scaled(std::abs(face_->descender)); }

    /// The glyph of each 16-bit character, from the Unicode map, then from the symbol and Macintosh Roman maps, and
    /// from maps in other encodings only when there is no Unicode map.
    std::map<char16_t, unsigned> glyphIndexes();

    /// Nothing for a glyph that is missing or damaged; throws `FontError` for one composed of too many others, or
    /// reaching too far.
    std::optional<Glyph> loadGlyph(unsigned index, Slant slant = Slant::AsDesigned);

    /// From font units to units of the em square.
    int scaled(double fontUnits) const;

private:
    Handle<FT_LibraryRec_, FT_Done_FreeType> library_;
    Handle<FT_FaceRec_, FT_Done_Face> face_;
    GlyphPrograms programs_;
};

} // namespace lumetra
