// The bitmaps that records carry, decoded.
#pragma once

#include "wmf/parser/arguments.h"

namespace lumetra::libwmfparser {

struct Bitmap {
    Image image; ///< Opaque.
    bool storedBottomUp = false;
    std::vector<Colour> colourTable; ///< Empty for a bitmap of more than 8 bits.
};

/// The colours that a bitmap may take from the device context.
struct ContextColours {
    Colour zero, one; ///< For the bits of a monochrome device-dependent bitmap.
    std::span<const Colour> palette;
};

/// Nothing for a bitmap of an unknown kind, or with too little data for its size.
std::optional<Bitmap> decodeBitmap(const PackedBitmap& packed, ContextColours colours, drawing::WorkBudget& budget);

} // namespace lumetra::libwmfparser
