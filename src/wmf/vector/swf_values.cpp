/*
 * Converts coordinates, colours and matrices from pixels to SWF's units, where a pixel has 20
 * twips.
 */
#include "wmf/vector/swf_values.h"

#include <cmath>

namespace lumetra::FlashLib {

using namespace SwfLib;

std::int32_t toTwips(double pixels) {
    // 0.125 pixels are 2.5 twips and give 2. The range is checked before the cast, which is
    // undefined for a value that does not fit.
    const double twips = roundHalfDown(pixels * twipsPerPixel);
    if (std::abs(twips) > std::numeric_limits<std::int32_t>::max())
        throwTooLarge("A coordinate");
    return static_cast<std::int32_t>(twips);
}

SwfPoint toTwips(drawing::Point point) {
    return {toTwips(point.x), toTwips(point.y)};
}

SwfRect toTwips(const drawing::Box& box) {
    return {toTwips(box.left), toTwips(box.top), toTwips(box.right), toTwips(box.bottom)};
}

SwfColor toSwfColor(drawing::Colour colour) {
    return {colour.r, colour.g, colour.b, colour.a};
}

SwfMatrix toSwfMatrix(const drawing::Matrix& matrix) {
    // Only the offsets are lengths and become twips; scale and skew are plain ratios.
    return {.hasScale = true,
            .scaleX = matrix.m00,
            .scaleY = matrix.m11,
            .hasRotate = true,
            .rotateSkew0 = matrix.m10,
            .rotateSkew1 = matrix.m01,
            .translateX = toTwips(matrix.m02),
            .translateY = toTwips(matrix.m12)};
}

} // namespace lumetra::FlashLib
