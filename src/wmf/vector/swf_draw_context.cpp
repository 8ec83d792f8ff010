/*
 * Keeps the paths and texts that the playback draws as graphic objects in drawing order, with the
 * pen, brush, font and colours of that moment. Paths are recorded in pixels, while a text keeps a
 * layout in logical units with its matrix. takeGraphics hands the list over at the end.
 */
#include "wmf/vector/swf_draw_context.h"

namespace lumetra {

using namespace FlashLib;
using namespace libwmfparser;

namespace {

constexpr int regularWeight = 400, boldWeight = 700;

/// An SWF font is either bold or not.
LogFont exportedFont(LogFont font) {
    // Only 700 counts as bold: 600 and 900 both become 400.
    if (font.weight != boldWeight)
        font.weight = regularWeight;
    return font;
}

} // namespace

void CSwfDrawContext::drawPath(drawing::Path path, Interior interior) {
    // Has to be counted before the path is moved away, which would leave no segments to count.
    memory().add(sizeof(FlGraphicObj) + path.segments.size() * sizeof(drawing::Segment));
    FlPath recorded{std::move(path)};
    if (const LogPen& pen = state().pen; pen.style != PenStyle::Null)
        recorded.line = {colourOf(pen.colour), penWidth()};
    if (interior == Interior::Filled)
        recorded.fill = fillStyleFor(recorded.outline);
    graphics_.emplace_back(std::move(recorded));
}

FlFillStyle CSwfDrawContext::fillStyleFor(const drawing::Path& path) {
    const SwfGdiLib::SgBrush& brush = state().brush;
    if (brush.pattern) {
        const Box bounds = path.bounds().value_or(Box{});
        drawing::Matrix& matrix = patternMatrices_[brush.pattern];
        matrix = matrix * drawing::Matrix::translation(bounds.left, bounds.top);
        return FlFillStyleBitmap{FlFillStyleBitmap::Mode::Tiled, matrix, brush.pattern};
    }
    Colour colour = colourOf(brush.colour);
    // A hollow brush still gives a fill, but a wholly transparent one.
    if (brush.style == BrushStyle::Hollow)
        colour.a = 0;
    return FlFillStyleSolid{colour};
}

void CSwfDrawContext::drawText(const TextRun& run, std::optional<TextLayout> layout) {
    if (!layout)
        return;
    memory().add(sizeof(FlGraphicObj));
    TextSettings settings = state().text;
    // The text is laid out a second time with the font that SWF can express, while the layout
    // passed in becomes gdiLayout.
    settings.font = exportedFont(std::move(settings.font));
    const LogFont& font = settings.font;
    FlText text{.font = {font.face.empty() ? defaultFace : font.face, font.weight == boldWeight, font.italic},
                .layout = layOutText(run, settings, currentMatrix(), fonts()),
                .gdiLayout = std::move(*layout),
                .colour = colourOf(state().textColour)};
    // A white background is taken for the paper, which an imported picture leaves out.
    if (const Colour background = colourOf(state().backgroundColour); run.opaqueBox && background != drawing::white)
        text.background = {currentMatrix() * *run.opaqueBox, background};
    graphics_.emplace_back(std::move(text));
}

} // namespace lumetra
