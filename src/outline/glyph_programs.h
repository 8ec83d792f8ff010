// What running the programs of a CFF face's glyphs costs, counted before FreeType runs them. A charstring can call
// subroutines sixteen deep, each of them many times, so a few bytes can ask for millions of steps, and FreeType can
// only be stopped before it starts.
#pragma once

#include "platform/bytes.h"

#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace lumetra {

class GlyphPrograms {
public:
    struct Tables;

    /// Those of a face in the CFF format, bare or in OpenType, whose file must outlive them. Other faces have none to
    /// count: FreeType ends the run of a Type 1 or CFF2 program after some millions of steps, and the measured
    /// ceiling of the load bounds them all.
    static GlyphPrograms of(FT_Face face, ByteView file);

    GlyphPrograms();
    GlyphPrograms(GlyphPrograms&&) noexcept;
    GlyphPrograms& operator=(GlyphPrograms&&) noexcept;
    ~GlyphPrograms();

    /// Charges what FreeType takes to run the glyph's program. Throws `OverBudget`, before FreeType runs it, when that
    /// is more than the budget has, and stops counting there.
    void charge(unsigned glyph) const;

private:
    bool isCff_ = false;
    std::unique_ptr<const Tables> tables_; ///< None for a CFF face whose tables cannot be followed.
};

} // namespace lumetra
