// How logical units become pixels: a window in the one is laid onto a viewport in the other.
#pragma once

#include "platform/drawing/geometry.h"

#include <cmath>

namespace lumetra::SwfGdiLib {

constexpr int pixelsPerInch = 96;

/// The pixels that a metafile is played onto.
struct Device {
    int width, height;
    drawing::Box window;        ///< The logical area that they show until a record sets another.
    drawing::Point naturalSize; ///< Of that area, at `pixelsPerInch`; never 0.
};

struct Mapping {
    drawing::Point windowOrigin, windowExtent;
    drawing::Point viewportOrigin, viewportExtent;
    bool windowExtentChosen = false; ///< By a record.

    drawing::Matrix matrix() const {
        using drawing::Matrix;
        return Matrix::translation(viewportOrigin.x, viewportOrigin.y) *
               Matrix::scaling(viewportExtent.x / windowExtent.x, viewportExtent.y / windowExtent.y) *
               Matrix::translation(-windowOrigin.x, -windowOrigin.y);
    }
};

/// Not 0, and not scaled so far either way that coordinates could become infinite.
inline bool isUsableExtent(drawing::Point extent) {
    constexpr double least = 1e-9, most = 1e9;
    const auto isUsable = [](double length) { return std::abs(length) >= least && std::abs(length) <= most; };
    return isUsable(extent.x) && isUsable(extent.y);
}

} // namespace lumetra::SwfGdiLib
