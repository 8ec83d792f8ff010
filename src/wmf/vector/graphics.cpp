/*
 * Paints recorded paths and texts onto a surface in their order, and turns a whole picture into
 * graphics of one bitmap-filled rectangle. The overloads of draw and paintOf are chosen by the
 * type that each variant holds.
 */
#include "wmf/vector/graphics.h"

#include <cmath>

namespace lumetra::FlashLib {
namespace {

using namespace drawing;

Paint paintOf(const FlFillStyleSolid& fill) {
    return {fill.colour};
}

Paint paintOf(const FlFillStyleBitmap& fill) {
    return {.image = &fill.bitmap->image,
            .imageToSurface = fill.matrix,
            .tiled = fill.mode == FlFillStyleBitmap::Mode::Tiled};
}

void draw(const FlPath& path, Surface& surface) {
    // The fill goes first so that the line lies on top of it.
    if (path.fill)
        surface.fill(path.outline, FillRule::EvenOdd,
                     {std::visit([](const auto& fill) { return paintOf(fill); }, *path.fill)});
    if (path.line)
        surface.stroke(path.outline, {path.line->width}, {{path.line->colour}});
}

void draw(const FlText& text, Surface& surface) {
    if (text.background)
        surface.fill(Path::rectangle(text.background->box), FillRule::EvenOdd, {{text.background->colour}});
    text.gdiLayout.drawGlyphs(surface, text.colour);
}

} // namespace

double roundHalfDown(double value) {
    // 2.5 gives 2 and 2.6 gives 3; below zero, -2.5 goes down to -3.
    const double whole = std::floor(value);
    return value > whole + 0.5 ? whole + 1 : whole;
}

FlGraphics SgReplaceByRaster(Image picture) {
    // The size has to be read before the picture is moved into the bitmap. No palette is set, so
    // the SWF export stores the pixels with 32 bits each.
    const Box box{0, 0, static_cast<double>(picture.width), static_cast<double>(picture.height)};
    premultiply(picture);
    const FlFillStyleBitmap fill{.mode = FlFillStyleBitmap::Mode::Fitted,
                                 .bitmap = std::make_shared<FlBitmap>(FlBitmap{std::move(picture)})};
    return {FlPath{.outline = Path::rectangle(box), .fill = fill}};
}

void drawGraphics(const FlGraphics& graphics, Surface& surface) {
    for (const FlGraphicObj& object : graphics)
        std::visit([&](const auto& item) { draw(item, surface); }, object);
}

} // namespace lumetra::FlashLib
