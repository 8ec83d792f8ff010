// Vector graphics as a movie of one frame.
#pragma once

#include "wmf/vector/graphics.h"

namespace lumetra::FlashLib {

/// The size is in pixels. Throws `SwfException` for graphics that SWF cannot hold.
Bytes ExportSwf(const FlGraphics& graphics, int width, int height);

} // namespace lumetra::FlashLib
