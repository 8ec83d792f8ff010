#include "movie/model/shapes.h"

namespace lumetra {
namespace {

// With this many digits of pi and no more, a document's outlines keep their last twip.
constexpr double halfTurn = 3.1415926;
constexpr double quarterTurn = halfTurn / 2;
constexpr int maxPieces = 4;

/// A remainder shorter than this, in radians, joins the piece before it.
constexpr double shortestPiece = 0.01;

struct Ellipse {
    SwfPoint centre;
    Twips radiusX, radiusY;

    /// The cubic that follows the ellipse from one angle to another, at most about a quarter turn on.
    std::array<Vector2, 4> cubic(double from, double to) const {
        const double half = (to - from) / 2, middle = from + half;
        const double c = std::cos(half), s = std::sin(half);
        const double along = (4 - c) / 3, across = s == 0 ? 0 : (1 - c) * (3 - c) / (3 * s);
        const auto place = [&](double u, double v) {
            return Vector2{centre.x + radiusX * (u * std::cos(middle) - v * std::sin(middle)),
                           centre.y + radiusY * (u * std::sin(middle) + v * std::cos(middle))};
        };
        return {place(c, -s), place(along, -across), place(along, across), place(c, s)};
    }
};

/// Appends the curves of an arc, and returns the line from its first point to its last.
Edge appendArc(Edges& edges, const Ellipse& ellipse, double start, double sweep) {
    const std::size_t first = edges.size();
    const double step = std::copysign(quarterTurn, sweep);
    std::optional<Vector2> pen;
    for (int piece = 0; piece < maxPieces; ++piece) {
        const bool last = (piece + 1) * quarterTurn >= std::abs(sweep) - shortestPiece;
        const auto [p0, p1, p2, p3] = ellipse.cubic(start + piece * step, start + (last ? sweep : (piece + 1) * step));
        for (const auto& [from, control, to] : cubicToQuadratics(pen.value_or(p0), p1, p2, p3))
            edges.push_back(Edge::curve(nearestPoint(from), nearestPoint(control), nearestPoint(to)));
        pen = p3;
        if (last)
            break;
    }
    return Edge::line(edges[first].start, edges.back().end);
}

/// A ring that is wider than the radius, or of a negative width, reaches the centre.
Twips innerRadius(Twips radius, Twips ringWidth) {
    return radius - static_cast<Twips>(std::min<std::uint64_t>(radius, ringWidth));
}

} // namespace

Edges SWFArc::edges() const {
    const double start = (startAngle - 90) * halfTurn / 180;
    const double sweep = (endAngle - startAngle) * halfTurn / 180;
    const bool full = std::abs(endAngle - startAngle) >= 360;
    const Ellipse outer{bounds.centre(), bounds.width / 2, bounds.height / 2};

    Edges edges;
    const Edge outerChord = appendArc(edges, outer, start, sweep);
    if (ringWidth != 0 || secondRingWidth != 0) {
        const Ellipse inner{outer.centre, innerRadius(outer.radiusX, ringWidth != 0 ? ringWidth : secondRingWidth),
                            innerRadius(outer.radiusY, secondRingWidth != 0 ? secondRingWidth : ringWidth)};
        const bool hasHole = inner.radiusX != 0 || inner.radiusY != 0;
        const Edge innerChord =
            hasHole ? appendArc(edges, inner, start, sweep) : Edge::line(inner.centre, inner.centre);
        if (!full) {
            edges.push_back(Edge::line(outerChord.start, innerChord.start));
            edges.push_back(Edge::line(outerChord.end, innerChord.end));
        }
    } else if (closed && !full) {
        edges.push_back(outerChord);
    }
    return edges;
}

} // namespace lumetra
