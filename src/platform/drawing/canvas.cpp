#include "platform/drawing/canvas.h"

#include "platform/handle.h"
#include "platform/image/pixels.h"

#include <bit>
#include <cairo.h>

namespace lumetra::drawing {
namespace {

// Cairo's pixels are B, G, R, A in memory, but it treats the three colours alike. Handing it red for blue lets it
// work directly on the pixels of an Image.
static_assert(std::endian::native == std::endian::little);

using CairoSurface = Handle<cairo_surface_t, cairo_surface_destroy>;

CairoSurface wrap(std::uint8_t* pixels, int width, int height, int stride) {
    return CairoSurface(cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride));
}

void setPaint(cairo_t* cairo, const Paint& paint) {
    if (!paint.image) {
        const auto [r, g, b, a] = paint.colour;
        return cairo_set_source_rgba(cairo, b / 255.0, g / 255.0, r / 255.0, a / 255.0);
    }
    const Image& image = *paint.image;
    const CairoSurface source = wrap(const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height,
                                     static_cast<int>(rowSize(image)));
    const Handle<cairo_pattern_t, cairo_pattern_destroy> pattern(cairo_pattern_create_for_surface(source.get()));
    cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(pattern.get(), paint.tiled ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);

    // A source keeps the matrix that is in force when it is set.
    const Matrix& m = paint.imageToSurface;
    const cairo_matrix_t imageToSurface{m.m00, m.m10, m.m01, m.m11, m.m02, m.m12};
    cairo_matrix_t surfaceToCanvas;
    cairo_get_matrix(cairo, &surfaceToCanvas);
    cairo_transform(cairo, &imageToSurface);
    cairo_set_source(cairo, pattern.get());
    cairo_set_matrix(cairo, &surfaceToCanvas);
}

void setPath(cairo_t* cairo, const Path& path) {
    Point start;
    for (const auto& [kind, control1, control2, end] : path.segments) {
        switch (kind) {
        case Segment::Kind::Move:
            cairo_move_to(cairo, end.x, end.y);
            start = end;
            continue;
        case Segment::Kind::Line: cairo_line_to(cairo, end.x, end.y); break;
        case Segment::Kind::Cubic: cairo_curve_to(cairo, control1.x, control1.y, control2.x, control2.y, end.x, end.y);
        }
        // An outline that returns to its start gets a join there, not two caps.
        if (end == start)
            cairo_close_path(cairo);
    }
}

void setStroke(cairo_t* cairo, const Stroke& stroke) {
    constexpr cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE, CAIRO_LINE_CAP_BUTT};
    constexpr cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL, CAIRO_LINE_JOIN_MITER};
    cairo_set_line_width(cairo, stroke.width);
    cairo_set_line_cap(cairo, caps[static_cast<int>(stroke.cap)]);
    cairo_set_line_join(cairo, joins[static_cast<int>(stroke.join)]);
    cairo_set_dash(cairo, stroke.dashes.data(), static_cast<int>(stroke.dashes.size()), 0);
}

} // namespace

void Canvas::draw(const Figure& figure, const Paint& paint) const {
    const CairoSurface target = wrap(pixels, width, height, stride);
    const Handle<cairo_t, cairo_destroy> context(cairo_create(target.get()));
    cairo_t* cairo = context.get();
    cairo_translate(cairo, -left, -top);
    // Never CAIRO_ANTIALIAS_FAST: in Cairo 1.16 it writes past a block of the heap when a row is dense with edges.
    cairo_set_antialias(cairo, figure.antialiased ? CAIRO_ANTIALIAS_GOOD : CAIRO_ANTIALIAS_NONE);
    setPath(cairo, figure.path);
    cairo_scale(cairo, figure.pixelSize.x, figure.pixelSize.y);
    setPaint(cairo, paint);
    if (figure.stroke) {
        setStroke(cairo, *figure.stroke);
        cairo_stroke(cairo);
    } else {
        cairo_set_fill_rule(cairo,
                            figure.rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_fill(cairo);
    }
    // Cairo's other failures are images scaled to next to nothing, which leave no mark anyway.
    if (cairo_status(cairo) == CAIRO_STATUS_NO_MEMORY)
        throw std::bad_alloc();
}

} // namespace lumetra::drawing
