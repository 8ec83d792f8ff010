// Lengths and boxes in twips.
#pragma once

#include "platform/numbers.h"
#include "swf/shape_records.h"

namespace lumetra {

using SwfLib::SwfPoint;
using SwfLib::twipsPerPixel;

/// Wider than any length of a document, so that sums cannot overflow; what SWF cannot hold fails when it is written.
using Twips = std::int64_t;

inline Twips twipsOfPixels(double pixels) {
    return roundToInt(pixels * twipsPerPixel);
}

inline int wholePixels(Twips length) {
    return saturate(length / twipsPerPixel);
}

struct Bounds {
    Twips x = 0, y = 0, width = 0, height = 0;

    static Bounds at(SwfPoint point) { return {point.x, point.y}; }

    Twips right() const { return x + width; }
    Twips bottom() const { return y + height; }
    SwfPoint centre() const { return {saturate(x + width / 2), saturate(y + height / 2)}; }

    Bounds widened(Twips margin) const { return {x - margin, y - margin, width + 2 * margin, height + 2 * margin}; }

    Bounds united(const Bounds& other) const {
        const Twips left = std::min(x, other.x), top = std::min(y, other.y);
        return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
    }

    SwfLib::SwfRect toRecord() const { return {saturate(x), saturate(y), saturate(right()), saturate(bottom())}; }
    bool operator==(const Bounds&) const = default;
};

} // namespace lumetra
