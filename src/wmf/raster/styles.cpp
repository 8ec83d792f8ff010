/*
 * Translates pens and hatched brushes into what a surface can draw: a small tile to repeat, and a
 * stroke with dash lengths in pixels.
 */
#include "wmf/raster/styles.h"

#include "platform/image/pixels.h"

namespace lumetra::SwfGdiLib {
namespace {

using namespace libwmfparser;

constexpr int hatchSide = 8;

bool isOnHatchLine(Hatch hatch, int x, int y) {
    // Straight lines take row or column 4 of the 8. The diagonals run from corner to corner, so
    // they continue into the neighbouring tiles.
    const bool horizontal = y == hatchSide / 2, vertical = x == hatchSide / 2;
    const bool down = x == y, up = x + y == hatchSide - 1;
    switch (hatch) {
    case Hatch::Horizontal: return horizontal;
    case Hatch::Vertical: return vertical;
    case Hatch::DownDiagonal: return down;
    case Hatch::UpDiagonal: return up;
    case Hatch::Cross: return horizontal || vertical;
    case Hatch::DiagonalCross: return down || up;
    }
    // A value outside the enumeration gives a solid tile.
    return true;
}

Pixel pixelOf(Colour colour) {
    return {colour.r, colour.g, colour.b, colour.a};
}

/// In line widths.
std::vector<double> dashesOf(PenStyle style) {
    switch (style) {
    case PenStyle::Dash: return {18, 6};
    case PenStyle::Dot: return {3, 3};
    case PenStyle::DashDot: return {9, 6, 3, 6};
    case PenStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

} // namespace

Image hatchTile(Hatch hatch, Colour lines, std::optional<Colour> background) {
    Image tile = filledImage(hatchSide, hatchSide, background ? pixelOf(*background) : Pixel{});
    for (int y = 0; y < hatchSide; ++y)
        for (int x = 0; x < hatchSide; ++x)
            if (isOnHatchLine(hatch, x, y))
                setPixel(growToRow(tile, y), x, pixelOf(lines));
    return tile;
}

drawing::Stroke strokeOf(const LogPen& pen, double width) {
    drawing::Stroke stroke{width, pen.cap, pen.join, dashesOf(pen.style)};
    // Dashes grow with the pen, but not below the pattern for width 1. A Dash pen 3 wide gets 54
    // and 18, and one 0.5 wide keeps 18 and 6.
    for (double& length : stroke.dashes)
        length *= std::max(width, 1.0);
    // Other caps would reach into the gaps by half the width at each end. For a Dot pen 10 wide,
    // they would narrow gaps of 30 to 20.
    if (!stroke.dashes.empty())
        stroke.cap = drawing::LineCap::Flat;
    return stroke;
}

} // namespace lumetra::SwfGdiLib
