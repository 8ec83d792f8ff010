/*
 * Works on clip regions held as lists of boxes. Each operation builds a new list and leaves its
 * input alone, and boxes that come out empty are dropped, so a region with nothing left is an
 * empty list.
 */
#include "wmf/raster/clip.h"

#include <cmath>

namespace lumetra::SwfGdiLib {
namespace {

using namespace drawing;

void addUnlessEmpty(Region& region, const Box& box) {
    if (!box.isEmpty())
        region.push_back(box);
}

} // namespace

Box onWholeUnits(const Box& box) {
    return {std::round(box.left), std::round(box.top), std::round(box.right), std::round(box.bottom)};
}

Region intersection(const Region& region, const Box& box) {
    Region result;
    for (const Box& part : region)
        addUnlessEmpty(result, part.intersected(box));
    return result;
}

Region difference(const Region& region, const Box& box) {
    Region result;
    for (const Box& part : region) {
        const Box hole = part.intersected(box);
        if (hole.isEmpty()) {
            result.push_back(part);
            continue;
        }
        // Full-width strips above and below the hole, and pieces beside it that are as high as the
        // hole, so none overlap. Taking (2, 3, 5, 6) from (0, 0, 10, 10) leaves (0, 0, 10, 3), (0,
        // 3, 2, 6), (5, 3, 10, 6) and (0, 6, 10, 10).
        addUnlessEmpty(result, {part.left, part.top, part.right, hole.top});
        addUnlessEmpty(result, {part.left, hole.top, hole.left, hole.bottom});
        addUnlessEmpty(result, {hole.right, hole.top, part.right, hole.bottom});
        addUnlessEmpty(result, {part.left, hole.bottom, part.right, part.bottom});
    }
    return result;
}

Region transformed(const Region& region, const Matrix& matrix) {
    Region result;
    for (const Box& part : region)
        addUnlessEmpty(result, onWholeUnits(matrix * part));
    return result;
}

} // namespace lumetra::SwfGdiLib
