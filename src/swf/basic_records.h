// The small values that many records embed: rectangles, colours, matrices and colour transforms.
#pragma once

#include "swf/input_stream.h"
#include "swf/output_stream.h"

namespace lumetra::SwfLib {

constexpr int twipsPerPixel = 20;

struct SwfRect {
    std::int32_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    static SwfRect read(SwfInputStream& in);
    void write(SwfOutputStream& out) const;
    bool operator==(const SwfRect&) const = default;
};
using SwfRects = SwfVector<SwfRect>;

/// The alpha is read and written only under the stream's `alpha` flag.
struct SwfColor {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    static SwfColor read(SwfInputStream& in);
    void write(SwfOutputStream& out) const;
    bool operator==(const SwfColor&) const = default;
};

/// x' = scaleX x + rotateSkew1 y + translateX, y' = rotateSkew0 x + scaleY y + translateY, in twips.
struct SwfMatrix {
    bool hasScale = false;
    double scaleX = 1, scaleY = 1;
    bool hasRotate = false;
    double rotateSkew0 = 0, rotateSkew1 = 0;
    std::int32_t translateX = 0, translateY = 0;

    static SwfMatrix read(SwfInputStream& in);
    void write(SwfOutputStream& out) const;
    bool operator==(const SwfMatrix&) const = default;
};

/// A multiply term of 256 is 1.0. The alpha terms are read and written only under the stream's `alpha` flag.
struct SwfColorTransform {
    struct Terms {
        std::int32_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Terms&) const = default;
    };
    bool hasMult = false;
    Terms mult;
    bool hasAdd = false;
    Terms add;

    static SwfColorTransform read(SwfInputStream& in);
    void write(SwfOutputStream& out) const;
};

/// Two signed values behind their common 5-bit width.
std::pair<std::int32_t, std::int32_t> readPair(SwfInputStream& in);
void writePair(SwfOutputStream& out, std::int32_t a, std::int32_t b, const char* what);

} // namespace lumetra::SwfLib
