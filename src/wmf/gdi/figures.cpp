/*
 * Builds the outlines of figures from straight lines and cubic curves. Curved figures are made by
 * `appendArc` from an ellipse, a starting angle and a sweep, and closed ones then pass through
 * `closed`. With y pointing down, angle 0 is the top and a quarter turn further is the left side.
 * The functions know nothing of the device, so a caller has to swap the ends of an arc beforehand
 * if an axis is flipped.
 */
#include "wmf/gdi/figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumetra::SwfGdiLib {
namespace {

using drawing::Box;
using drawing::Path;
using drawing::Point;
using libwmfparser::EllipticArc;

constexpr double fullTurn = 2 * std::numbers::pi;
constexpr double quarterTurn = fullTurn / 4;

/// An arc that exceeds its quarter turns by no more than this needs no further piece.
constexpr double angleTolerance = 0.01;

/// Angles run counterclockwise from the top, on the circle that the ellipse is a stretched form of.
struct Ellipse {
    Point centre, radii;

    static Ellipse in(const Box& box) {
        return {{(box.left + box.right) / 2, (box.top + box.bottom) / 2},
                {std::abs(box.width()) / 2, std::abs(box.height()) / 2}};
    }

    // Multiplying each distance by the other radius undoes the stretch without a division, so a
    // flat box does no harm. For radii 2 and 1, a point 2 to the left of the centre gives a
    // quarter turn.
    double angleTowards(Point p) const { return std::atan2((centre.x - p.x) * radii.y, (centre.y - p.y) * radii.x); }

    /// The point at that angle, moved on along the tangent by `lead` radii.
    Point at(double angle, double lead = 0) const {
        const double sine = std::sin(angle), cosine = std::cos(angle);
        return {centre.x - radii.x * (sine + lead * cosine), centre.y - radii.y * (cosine - lead * sine)};
    }
};

/// Joins the arc to what the path already holds by a line.
void appendArc(Path& path, const Ellipse& ellipse, double angle, double sweep) {
    if (path.segments.empty())
        path.moveTo(ellipse.at(angle));
    else
        path.lineTo(ellipse.at(angle));
    // A sweep of 0 adds no curve, only the move or line above.
    while (sweep > 0) {
        // A sweep of 3 is cut into 1.571 and 1.429. The last piece takes all that remains, so the
        // sweep ends at exactly 0 and rounding leaves no sliver.
        const double piece = sweep <= quarterTurn + angleTolerance ? sweep : quarterTurn;
        // The usual length of the control arms for a cubic arc, about 0.552 radii for a quarter
        // turn.
        const double lead = 4.0 / 3 * std::tan(piece / 4);
        path.cubicTo(ellipse.at(angle, lead), ellipse.at(angle + piece, -lead), ellipse.at(angle + piece));
        angle += piece;
        sweep -= piece;
    }
}

// Needs at least one segment. The first is a move, so its end is where the outline starts.
Path closed(Path path) {
    if (const Point start = path.segments.front().end; start != path.segments.back().end)
        path.lineTo(start);
    return path;
}

} // namespace

Path polylinePath(std::span<const Point> points) {
    Path path;
    for (const Point point : points)
        path.segments.empty() ? path.moveTo(point) : path.lineTo(point);
    return path;
}

Path polygonsPath(std::span<const std::vector<Point>> polygons) {
    Path path;
    // Empty polygons are left out, as `closed` could not take them. Each of the others begins with
    // its own move and is closed by itself.
    for (const std::vector<Point>& points : polygons)
        if (!points.empty())
            std::ranges::copy(closed(polylinePath(points)).segments, std::back_inserter(path.segments));
    return path;
}

Path arcPath(const EllipticArc& arc) {
    const Ellipse ellipse = Ellipse::in(arc.box);
    const double start = ellipse.angleTowards(arc.start), end = ellipse.angleTowards(arc.end);
    Path path;
    // Keeps the sweep above 0: from 3 to -3 it is -6 plus a full turn, about 0.283. Equal angles
    // give the whole ellipse.
    appendArc(path, ellipse, start, end > start ? end - start : end - start + fullTurn);
    return path;
}

Path chordPath(const EllipticArc& arc) {
    return closed(arcPath(arc));
}

Path piePath(const EllipticArc& arc) {
    Path path = arcPath(arc);
    // The arc stops at its end, so this adds one straight side and `closed` the other, back to the
    // start.
    path.lineTo(Ellipse::in(arc.box).centre);
    return closed(std::move(path));
}

Path ellipsePath(const Box& box) {
    Ellipse ellipse = Ellipse::in(box);
    // The radii keep the signs of the box here, so a box flipped on one axis is traced in the
    // opposite direction.
    ellipse.radii = {box.width() / 2, box.height() / 2};
    // The outline begins on the side that faces the origin: a centre at (50, 50) gives an eighth
    // of a turn, the upper left for a box with positive sides.
    const double bearingOfOrigin = std::atan2(ellipse.centre.x, ellipse.centre.y);
    Path path;
    appendArc(path, ellipse, bearingOfOrigin, fullTurn);
    return closed(std::move(path));
}

Path roundRectPath(const Box& box, Point cornerSize) {
    const Box outer = box.normalised();
    // A corner wider than the box is cut down to it: 30 in a box 20 wide gives a radius of 10, and
    // the straight part shrinks to nothing.
    const Point radii{std::min(std::abs(cornerSize.x), outer.width()) / 2,
                      std::min(std::abs(cornerSize.y), outer.height()) / 2};
    const Box centres{outer.left + radii.x, outer.top + radii.y, outer.right - radii.x, outer.bottom - radii.y};
    Path path;
    double angle = 0;
    // The order has to match the growing angle, as the first quarter runs from the top to the
    // left. `appendArc` joins one corner to the next by a line, and `closed` adds the top edge.
    for (const Point centre :
         {centres.topLeft(), {centres.left, centres.bottom}, centres.bottomRight(), {centres.right, centres.top}}) {
        appendArc(path, {centre, radii}, angle, quarterTurn);
        angle += quarterTurn;
    }
    return closed(std::move(path));
}

} // namespace lumetra::SwfGdiLib
