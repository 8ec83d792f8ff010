/*
 * Draws playback calls onto a surface of pixels. Figures, texts and bitmaps are turned into paths
 * in pixels and end in a fill or stroke on what surface() returns, which carries the clip of the
 * current state. Clip regions are kept in samples, which are finer than pixels when the surface is
 * oversampled, so they go through sampleMatrix while drawing goes through currentMatrix.
 */
#include "wmf/raster/raster_draw_context.h"

#include "platform/scoped_value.h"
#include "wmf/raster/clip.h"
#include "wmf/raster/styles.h"

#include <cmath>

namespace lumetra::SwfGdiLib {
namespace {

using namespace drawing;
using namespace libwmfparser;

constexpr double clipBoxCost = 30;

// In ems, downwards from the baseline.
constexpr double underlineOffset = 0.13;
constexpr double strikeOutOffset = -0.26;
constexpr double ruleThickness = 0.06;

Box boundsOf(const Image& image) {
    return {0, 0, static_cast<double>(image.width), static_cast<double>(image.height)};
}

/// The surface picks one pixel of the image for each of its samples, so an image that shrinks is averaged down first.
Image shrunkToFit(Image image, const Matrix& imageToSamples) {
    // Rounds up, and keeps at least 1 pixel and at most the original side or the paint limit. A
    // side of 1000 at scale 0.25 becomes 250, and at scale 2 it is not enlarged.
    const auto shrunk = [](int side, double scale) {
        return static_cast<int>(
            std::clamp<double>(std::ceil(side * std::abs(scale)), 1, std::min(side, maxPaintImageSide)));
    };
    const int width = shrunk(image.width, imageToSamples.m00), height = shrunk(image.height, imageToSamples.m11);
    if (width == image.width && height == image.height)
        return image;
    return resizeImage(image, width, height);
}

} // namespace

RasterDrawContext::RasterDrawContext(const Device& device, Sampling sampling, FlashLib::FontLibrary& fonts)
    : SgDC(device, fonts), surface_(device.width, device.height, sampling), wholeSurface_{surface_.bounds()} {}

// Clipping

Surface& RasterDrawContext::surface() {
    settleViewport();
    // Handed over at each use, because the state's clip may have been replaced or restored since
    // the last drawing.
    surface_.setClip(state().clip);
    return surface_;
}

const Region& RasterDrawContext::clip() {
    // A null clip means unclipped, which is not the same as an empty region.
    const Region& region = state().clip ? *state().clip : wholeSurface_;
    spendWork(clipBoxCost * std::ssize(region));
    return region;
}

void RasterDrawContext::setClip(Region region) {
    // A saved state may keep it for good.
    memory().add(region.capacity() * sizeof(Box));
    // Makes a new region instead of changing the old one, which other copies of the state may
    // still point to.
    state().clip = std::make_shared<Region>(std::move(region));
}

void RasterDrawContext::IntersectClipRect(const Box& box) {
    setClip(intersection(clip(), onWholeUnits(sampleMatrix() * box)));
}

void RasterDrawContext::ExcludeClipRect(const Box& box) {
    setClip(difference(clip(), onWholeUnits(sampleMatrix() * box)));
}

void RasterDrawContext::OffsetClipRgn(Point offset) {
    // An offset is a distance, so the matrix's scale applies but its translation does not.
    const Matrix matrix = sampleMatrix();
    // Without a clip there is nothing to move. Shifting the whole surface's box would wrongly cut
    // off a strip along its edge.
    if (state().clip)
        setClip(transformed(clip(), Matrix::translation(offset.x * matrix.m00, offset.y * matrix.m11)));
}

// Writers lift the clip by naming a slot that holds no region.
void RasterDrawContext::SelectClipRegion(std::size_t slot) {
    state().clip = nullptr;
    if (const auto* region = objects().find<Region>(slot)) {
        spendWork(clipBoxCost * std::ssize(*region));
        // The stored region is mapped now, so later changes of the mapping do not move the clip.
        setClip(transformed(*region, sampleMatrix()));
    }
}

// Figures

std::optional<Colour> RasterDrawContext::gapColour() {
    if (state().backgroundMode == BackgroundMode::Transparent)
        return std::nullopt;
    return colourOf(state().backgroundColour);
}

void RasterDrawContext::fill(const Path& path, const SgBrush& brush, RasterOp op, const Paint& source) {
    // A hollow brush suppresses just the operations that use the pattern. One that combines source
    // and destination alone still draws.
    if (brush.style == BrushStyle::Hollow && dependsOn(op, Operand::Pattern))
        return;
    // A brush that could not be made is reported here, when its pattern is needed, and not when
    // the brush is unused.
    if (brush.failure && dependsOn(op, Operand::Pattern))
        throw *brush.failure;
    // Declared outside the branch because `pattern` keeps only a pointer to it until the fill
    // below.
    Image hatch;
    Paint pattern{.colour = colourOf(brush.colour), .tiled = true};
    if (brush.pattern) {
        pattern.image = &brush.pattern->image;
    } else if (brush.style == BrushStyle::Hatched) {
        hatch = hatchTile(brush.hatch, pattern.colour, gapColour());
        pattern.image = &hatch;
    }
    surface().fill(path, state().fillRule, {pattern, op, source});
}

void RasterDrawContext::fill(const Path& path, Colour colour) {
    surface().fill(path, FillRule::NonZero, {{colour}});
}

void RasterDrawContext::drawPath(Path path, Interior interior) {
    const State& now = state();
    // The interior goes first, so that the outline lies on top of it.
    if (interior == Interior::Filled && now.brush.style != BrushStyle::Hollow)
        fill(path, now.brush, now.mixMode);
    if (now.pen.style == PenStyle::Null)
        return;
    const Stroke stroke = strokeOf(now.pen, penWidth());
    // With an opaque background, a dashed line is first drawn solid in the background colour, and
    // the dashes then cover parts of it.
    if (const std::optional<Colour> gaps = gapColour(); gaps && !stroke.dashes.empty())
        surface().stroke(path, {stroke.width, stroke.cap, stroke.join}, {{*gaps}, now.mixMode});
    surface().stroke(path, stroke, {{colourOf(now.pen.colour)}, now.mixMode});
}

void RasterDrawContext::FillRegion(std::size_t regionSlot, std::optional<std::size_t> brushSlot) {
    const auto* region = objects().find<Region>(regionSlot);
    // No slot at all means the current brush, while a slot that holds no brush draws nothing.
    const SgBrush* brush = brushSlot ? objects().find<SgBrush>(*brushSlot) : &state().brush;
    if (region && brush && brush->style != BrushStyle::Hollow)
        for (const Box& box : *region)
            fill(Path::rectangle(currentMatrix() * box), *brush, state().mixMode);
}

void RasterDrawContext::SetPixel(Point point, ColourRef colour) {
    Box box = onWholeUnits(currentMatrix() * Box{point.x, point.y, point.x + 1, point.y + 1});
    // Keeps at least one pixel when a logical unit is smaller than that. A unit from 3.1 to 3.3
    // rounds to the empty span 3 to 3, and becomes 3 to 4.
    box = box.united({box.left, box.top, box.left + 1, box.top + 1});
    fill(Path::rectangle(box), colourOf(colour));
}

// Texts

void RasterDrawContext::drawText(const TextRun& run, std::optional<FlashLib::TextLayout> layout) {
    // Painted before the test for a layout and before the clip is narrowed, so the box appears
    // even when there are no glyphs.
    if (run.opaqueBox)
        fill(Path::rectangle(currentMatrix() * *run.opaqueBox), colourOf(state().backgroundColour));
    if (!layout)
        return;
    // Sets the clip to itself in order to restore it on leaving, which undoes the narrowing below
    // even after an exception.
    const ScopedValue outerClip(state().clip, state().clip);
    if (run.clipBox)
        IntersectClipRect(*run.clipBox);
    drawLaidOutText(*layout);
}

void RasterDrawContext::drawLaidOutText(const FlashLib::TextLayout& text) {
    if (const std::optional<Colour> background = gapColour())
        fill(Path::rectangle(text.box).transformed(text.matrix), *background);
    text.drawGlyphs(surface(), colourOf(state().textColour));

    const auto drawRule = [&](double offset) {
        // The offset marks the middle of the rule. With an em of 100, the underline runs from 10
        // to 16 below the baseline.
        const double top = text.origin.y + (offset - ruleThickness / 2) * text.emHeight;
        const Box rule{text.box.left, top, text.box.right, top + ruleThickness * text.emHeight};
        surface().fillSmoothly(Path::rectangle(rule).transformed(text.matrix), colourOf(state().textColour));
    };
    if (state().text.font.underline)
        drawRule(underlineOffset);
    if (state().text.font.strikeOut)
        drawRule(strikeOutOffset);
}

void RasterDrawContext::DrawText(std::string_view characters, const Box& box, TextAlignment::Horizontal side) {
    using enum TextAlignment::Horizontal;
    const ScopedValue alignment(state().text.alignment, {side});
    const double edge = side == Right ? box.right : box.left;
    // The anchor must match the alignment set above: the left edge, the right edge or the middle
    // between them.
    const double x = side == Centre ? (box.left + box.right) / 2 : edge;
    ExtTextOut({.position = {x, box.top}, .characters = characters, .clipBox = box});
}

// Bitmaps

void RasterDrawContext::PatBlt(const Box& box, RasterOp op) {
    if (!dependsOn(op, Operand::Source))
        fill(Path::rectangle(currentMatrix() * box), state().brush, op);
}

void RasterDrawContext::StretchDIB(const Blit& blit) {
    if (!dependsOn(blit.op, Operand::Source))
        return PatBlt(blit.destination, blit.op);
    if (blit.source.normalised().isEmpty() || blit.bitmap.bandRows == 0)
        return;

    Bitmap bitmap = decode(blit.bitmap);
    const Box whole = boundsOf(bitmap.image);
    Box source = blit.source;
    // Turns rows counted from the bottom into rows from the top. In a bitmap 100 high, 10 to 30
    // becomes 70 to 90.
    if (blit.sourceFollowsRowOrder && bitmap.storedBottomUp)
        source = {source.left, whole.bottom - source.bottom, source.right, whole.bottom - source.top};
    const Box shown = source.normalised().intersected(whole);
    if (shown.isEmpty())
        return;

    // Maps the full source, not the part that exists, so a source reaching beyond the bitmap keeps
    // its scale and position.
    const Matrix placement = currentMatrix() * Matrix::mapping(source, blit.destination);
    Image image = shrunkToFit(std::move(bitmap.image), surface_.pixelsToSamples() * placement);
    premultiply(image);
    // Leads from the shrunken image back to the bitmap's own pixels and on to the surface. If 1000
    // columns were shrunk to 250, column 10 stands for column 40.
    fill(Path::rectangle(placement * shown), state().brush, blit.op,
         {.image = &image, .imageToSurface = placement * Matrix::mapping(boundsOf(image), whole)});
}

} // namespace lumetra::SwfGdiLib
