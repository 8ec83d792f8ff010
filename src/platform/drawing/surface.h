// A picture in memory that figures are drawn on, within a budget of work.
#pragma once

#include "platform/drawing/canvas.h"
#include "platform/drawing/work_budget.h"

#include <memory>

namespace lumetra::drawing {

/// Boxes that do not overlap.
using Region = std::vector<Box>;

/// Starts out transparent. Throws `DrawingError` for a size beyond the limits, and when the budget runs out.
class Surface {
public:
    Surface(int width, int height, WorkBudget& budget);

    Box bounds() const;

    /// Drawing stays within the region, whose boxes lie on whole pixels; null lifts the clip.
    void setClip(std::shared_ptr<const Region> clip) { clip_ = std::move(clip); }

    /// With hard edges, so that no seam shows between fills that touch.
    void fill(const Path& path, FillRule rule, const Ink& ink);
    /// With smooth edges, for glyphs.
    void fillSmoothly(const Path& path, Colour colour);
    void stroke(const Path& path, Stroke stroke, const Ink& ink);

    /// The picture, not premultiplied.
    Image finish() &&;

private:
    void draw(Figure figure, const Ink& ink);
    void drawArea(const Figure& figure, const Ink& ink, const Box& area);
    Canvas canvasOf(const Box& area);

    Image image_;
    WorkBudget& budget_;
    std::shared_ptr<const Region> clip_;
};

} // namespace lumetra::drawing
