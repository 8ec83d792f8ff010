// A picture in memory that figures are drawn on.
#pragma once

#include "platform/drawing/canvas.h"

#include <memory>

namespace lumetra::drawing {

/// Boxes that do not overlap.
using Region = std::vector<Box>;

/// How many samples make a pixel, each way.
struct Sampling {
    int across = 1, down = 1;

    /// At least a sample for each pixel of the picture's natural size, as far as that is affordable.
    static Sampling forShrinking(Point naturalSize, int width, int height);

    bool isPlain() const { return across == 1 && down == 1; }
};

/// Starts out transparent. Throws `DrawingError` for a size beyond the limits.
/// Figures are given in pixels and drawn on samples, so with several to a pixel a thin fill fades rather than vanishes.
class Surface {
public:
    Surface(int width, int height, Sampling sampling = {});

    Matrix pixelsToSamples() const { return Matrix::scaling(sampling_.across, sampling_.down); }
    /// In samples.
    Box bounds() const;

    /// Drawing stays within the region, whose boxes are in whole samples; null lifts the clip.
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

    Sampling sampling_;
    Image image_; ///< Of the samples.
    std::shared_ptr<const Region> clip_;
};

} // namespace lumetra::drawing
