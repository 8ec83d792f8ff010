// Whether a metafile's vectors do it justice.
#pragma once

#include "platform/image/image.h"

namespace lumetra::SwfGdiLib {

/// Compares the mean colours, over white, of the whole blocks of 50 x 50 pixels in two pictures of one size. Pictures
/// that are smaller than a block both ways are never similar.
bool ImagesSimilar(const Image& a, const Image& b);

} // namespace lumetra::SwfGdiLib
