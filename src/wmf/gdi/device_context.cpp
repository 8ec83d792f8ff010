/*
 * Turns drawing records into paths in pixels and laid-out texts, and hands them to the target's
 * `drawPath` and `drawText`. Records that create objects fill `objects_`, selection copies from
 * there into `state_`, and the figures are drawn with what `state_` holds at that moment. Figures
 * pass through `draw`, which settles the viewport before it applies the matrix; `ExtTextOut` keeps
 * the same order for a run with characters.
 */
#include "wmf/gdi/device_context.h"

#include "wmf/error.h"
#include "wmf/gdi/figures.h"

#include <cmath>
#include <utility>

namespace lumetra::SwfGdiLib {
namespace {

using namespace libwmfparser;
using drawing::Matrix;
using drawing::Path;

/// Not a limit on nesting, as many writers save far more often than they restore: the levels that a record can name.
constexpr std::size_t maxSavedStates = 0x7FFF;

// Weights for `spendWork`: one character counts as much as 300 pixels of a bitmap.
constexpr double characterCost = 3000;
constexpr double bitmapPixelCost = 10; ///< To prepare it for painting.

} // namespace

SgDC::SgDC(const Device& device, FlashLib::FontLibrary& fonts)
    : fonts_(fonts), naturalSize_(device.naturalSize), frame_(device) {
    const Point pixels{static_cast<double>(device.width), static_cast<double>(device.height)};
    const Point units{device.window.width(), device.window.height()};
    // Where the window has no usable extent, the pixels serve for both extents and the scale
    // starts at 1.
    state_.mapping = {.windowOrigin = device.window.topLeft(),
                      .windowExtent = isUsableExtent(units) ? units : pixels,
                      .viewportExtent = pixels};
}

void SgDC::CreatePatternBrush(const PackedBitmap& packed) try {
    Bitmap bitmap = decode(packed);
    premultiply(bitmap.image);
    FlashLib::FlBitmap pattern{std::move(bitmap.image), std::move(bitmap.colourTable)};
    objects_.add(SgBrush{.pattern = std::make_shared<FlashLib::FlBitmap>(std::move(pattern))});
} catch (const WmfError& failure) {
    // The failed brush is added all the same and carries its failure along, because later records
    // name objects by slot.
    objects_.add(SgBrush{.failure = failure});
}

void SgDC::CreatePalette(LogPalette palette) {
    objects_.add(std::make_shared<const LogPalette>(std::move(palette)));
}

void SgDC::SelectPalette(std::size_t slot) {
    if (const auto* palette = objects_.find<SharedPalette>(slot))
        state_.palette = *palette;
}

// Pens, brushes and fonts are copied into the state, while a region is passed on by its slot. A
// slot with none of these changes nothing.
void SgDC::SelectObject(std::size_t slot) {
    if (const auto* pen = objects_.find<SgPen>(slot))
        state_.pen = *pen;
    else if (const auto* brush = objects_.find<SgBrush>(slot))
        state_.brush = *brush;
    else if (const auto* font = objects_.find<SgFont>(slot))
        state_.text.font = *font;
    else if (objects_.find<drawing::Region>(slot))
        SelectClipRegion(slot);
}

void SgDC::SaveDC() {
    if (savedStates_.size() == maxSavedStates)
        throw WmfError("The metafile saves its drawing state too often");
    savedStates_.push_back(state_);
}

// A negative level counts back from the latest save, a positive one from the first, starting at 1.
// With 5 saved states, -2 and 4 both give index 3; that state comes back, and it and the later one
// leave the stack. Level 0 gives index -1 and, like any level out of range, is ignored.
void SgDC::RestoreDC(int level) {
    const std::ptrdiff_t index = level < 0 ? std::ssize(savedStates_) + level : level - 1;
    if (index >= 0 && index < std::ssize(savedStates_)) {
        state_ = std::move(savedStates_[index]);
        savedStates_.resize(index);
    }
}

// Writers that name a fixed mode and a window extent too mean the extent.
void SgDC::SetMapMode(double unitsPerInch) {
    // At 1440 units to the inch a pixel is 15 units, so a natural size of 200 by 100 gives an
    // extent of 3000 by -1500. The minus makes y grow upwards.
    const double unitsPerPixel = unitsPerInch / pixelsPerInch;
    if (Mapping& mapping = state_.mapping; !mapping.windowExtentChosen)
        mapping.windowExtent = {naturalSize_.x * unitsPerPixel, -naturalSize_.y * unitsPerPixel};
}

void SgDC::SetWindowExt(Point extent) {
    // The matrix divides by this extent, so an unusable one is dropped and the earlier one stays.
    if (isUsableExtent(extent)) {
        state_.mapping.windowExtent = extent;
        state_.mapping.windowExtentChosen = true;
    }
}

void SgDC::ScaleWindowExt(Point factors) {
    // Going through `SetWindowExt` applies its check, and marks the result as chosen, so that a
    // later map mode leaves it alone.
    SetWindowExt(Matrix::scaling(factors.x, factors.y) * state_.mapping.windowExtent);
}

void SgDC::ScaleViewportExt(Point factors) {
    Point& extent = state_.mapping.viewportExtent;
    if (const Point scaled = Matrix::scaling(factors.x, factors.y) * extent; isUsableExtent(scaled))
        extent = scaled;
}

void SgDC::SetTextJustification(int breakExtra, int breakCount) {
    // Shares the extra space out evenly: 12 units over 5 breaks add 2.4 to each. A count of 0 or
    // less adds none, which also avoids the division by 0.
    state_.text.spaceExtra = breakCount > 0 ? static_cast<double>(breakExtra) / breakCount : 0;
}

void SgDC::LineTo(Point point) {
    // Takes the old position as the start and stores the new one in the same step, so the next
    // line goes on from here.
    Polyline(std::array{std::exchange(state_.position, point), point});
}

void SgDC::Polyline(std::span<const Point> points) {
    draw(polylinePath(points), Interior::Unfilled);
}

void SgDC::PolyPolygon(std::span<const std::vector<Point>> polygons) {
    draw(polygonsPath(polygons), Interior::Filled);
}

void SgDC::Rectangle(const Box& box) {
    draw(Path::rectangle(box), Interior::Filled);
}

void SgDC::RoundRect(const Box& box, Point cornerSize) {
    draw(roundRectPath(box, cornerSize), Interior::Filled);
}

void SgDC::Ellipse(const Box& box) {
    draw(ellipsePath(box), Interior::Filled);
}

void SgDC::Arc(const EllipticArc& arc) {
    draw(arcPath(oriented(arc)), Interior::Unfilled);
}

void SgDC::Chord(const EllipticArc& arc) {
    draw(chordPath(oriented(arc)), Interior::Filled);
}

void SgDC::Pie(const EllipticArc& arc) {
    draw(piePath(oriented(arc)), Interior::Filled);
}

// An empty run goes to the target without a layout and leaves the current position as it is.
void SgDC::ExtTextOut(const TextRun& run) {
    if (run.characters.empty())
        return drawText(run, std::nullopt);
    // Charged before the layout, so that the cost is counted ahead of the work.
    spendWork(characterCost * std::ssize(run.characters));
    settleViewport();

    const bool usesCurrentPosition = state_.text.alignment.usesCurrentPosition;
    TextRun placed = run;
    if (usesCurrentPosition)
        placed.position = state_.position;
    FlashLib::TextLayout layout = layOutText(placed, state_.text, currentMatrix(), fonts_);
    // Moves on by what the layout reports, and has to read that before the layout is moved away
    // below.
    if (usesCurrentPosition)
        state_.position = state_.position + layout.positionChange;
    drawText(placed, std::move(layout));
}

double SgDC::penWidth() const {
    // A width of 0 means one pixel at any scale. Others follow the horizontal scale alone: 30
    // units at 15 to the pixel give 2. The sign goes, as the axis may be flipped.
    return state_.pen.width == 0 ? 1 : std::abs(state_.pen.width * currentMatrix().m00);
}

// Uses the text colour, background colour and palette of this moment, so a pattern brush keeps
// them when the state changes later.
Bitmap SgDC::decode(const PackedBitmap& packed) {
    Bitmap bitmap =
        decodeBitmap(packed, {colourOf(state_.textColour), colourOf(state_.backgroundColour), *state_.palette});
    spendWork(bitmapPixelCost * bitmap.image.width * bitmap.image.height);
    return bitmap;
}

/// An arc runs counterclockwise on the device, which under one flipped axis is the other way round in logical units.
EllipticArc SgDC::oriented(EllipticArc arc) const {
    // Two flipped axes amount to a rotation and keep the direction, so the ends are swapped only
    // if exactly one is flipped.
    if (const Matrix matrix = currentMatrix(); (matrix.m00 < 0) != (matrix.m11 < 0))
        std::swap(arc.start, arc.end);
    return arc;
}

void SgDC::draw(const Path& logicalPath, Interior interior) {
    // With nothing to draw, the viewport is not settled either.
    if (logicalPath.segments.empty())
        return;
    settleViewport();
    drawPath(logicalPath.transformed(currentMatrix()), interior);
}

} // namespace lumetra::SwfGdiLib
