// The calls to Cairo that draw one figure into a rectangle of pixels.
#pragma once

#include "platform/drawing/figure.h"

namespace lumetra::drawing {

/// Borrowed pixels, as premultiplied R, G, B, A.
struct Canvas {
    std::uint8_t* pixels;
    int stride;
    int left, top; ///< Where the first pixel lies on the surface.
    int width, height;

    std::uint8_t* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
    void draw(const Figure& figure, const Paint& paint) const;
};

} // namespace lumetra::drawing
