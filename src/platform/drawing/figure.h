// What a surface draws: a filled or stroked path, and the ink that it is drawn in.
#pragma once

#include "platform/drawing/geometry.h"
#include "platform/drawing/raster_op.h"
#include "platform/image/image.h"

namespace lumetra::drawing {

/// Its text is a short sentence that names the cause.
class DrawingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    bool operator==(const Colour&) const = default;
};

constexpr Colour black{0, 0, 0};
constexpr Colour white{255, 255, 255};

/// Cairo takes no longer side.
constexpr int maxPaintImageSide = 32'767;

/// One colour or, when there is one, an image with premultiplied colours.
struct Paint {
    Colour colour;
    const Image* image = nullptr;
    Matrix imageToSurface;
    bool tiled = false;
};

struct Ink {
    Paint pattern;
    RasterOp op = RasterOp::PatternCopy;
    Paint source;
};

enum class FillRule { EvenOdd, NonZero };
enum class LineCap { Round, Square, Flat };
enum class LineJoin { Round, Bevel, Miter };

struct Stroke {
    double width = 1; ///< A thinner line is drawn one pixel wide.
    LineCap cap = LineCap::Round;
    LineJoin join = LineJoin::Round;
    std::vector<double> dashes; ///< Dashes and gaps in turn, each at least a pixel long.
};

struct Figure {
    Path path;                    ///< In samples.
    std::optional<Stroke> stroke; ///< Without one the path is filled.
    FillRule rule = FillRule::NonZero;
    bool antialiased = false;
    Point pixelSize{1, 1}; ///< In samples. The stroke and the ink are measured in pixels.
};

/// Charges the budget for drawing that part of the figure which lies in `area`, which Cairo does in one call, and
/// throws `DrawingError` where that would be too long.
void chargeDrawing(const Figure& figure, const Ink& ink, const Box& area);

} // namespace lumetra::drawing
