// Device-independent bitmaps, as metafiles embed them.
#pragma once

#include "platform/image/image.h"

namespace lumetra {

/// Decodes a BMP without its file header: the bitmap header, then its masks or palette, then the bits.
Image decodeDib(ByteView packedDib);

} // namespace lumetra
