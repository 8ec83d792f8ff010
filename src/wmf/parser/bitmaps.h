// The bitmaps that records carry, decoded.
#pragma once

#include "wmf/parser/arguments.h"

namespace lumetra::libwmfparser {

struct Bitmap {
    Image image; ///< Opaque, unless it is a PNG.
    bool storedBottomUp = false;
    std::vector<Colour> colourTable; ///< Empty for a bitmap of more than 8 bits.
};

/// The colours that a bitmap may take from the device context.
struct ContextColours {
    Colour zero, one; ///< For the bits of a monochrome device-dependent bitmap.
    std::span<const Colour> palette;
};

/// Throws `WmfError` for a bitmap of an unknown kind, or with too little data for its size.
Bitmap decodeBitmap(const PackedBitmap& packed, ContextColours colours);

} // namespace lumetra::libwmfparser
