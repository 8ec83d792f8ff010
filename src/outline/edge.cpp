/*
 * Turns straight and curved edges into shape records, which hold differences between points
 * instead of positions. An edge whose differences exceed the record's range is cut into equal
 * stretches of its parameter, each rounded to whole coordinates.
 */
#include "outline/edge.h"

#include "platform/numbers.h"

#include <algorithm>

namespace lumetra {
namespace {

using namespace SwfLib;

Vector2 exact(SwfPoint point) {
    return {static_cast<double>(point.x), static_cast<double>(point.y)};
}

Vector2 between(Vector2 a, Vector2 b, double t) {
    return a + t * (b - a);
}

/// The control point of the curve's stretch from `s` to `t`; with both equal, the point on the curve.
SwfPoint blossom(const Edge& curve, double s, double t) {
    // For start (0,0), control (100,0) and end (100,100), `s` = 0 and `t` = 0.5 give (50,0), the
    // control of the first half; 0.5 twice gives (75,25), on the curve.
    const Vector2 control = exact(*curve.control);
    return nearestPoint(between(between(exact(curve.start), control, s), between(control, exact(curve.end), s), t));
}

Edge stretchOf(const Edge& edge, double from, double to) {
    if (edge.control)
        return Edge::curve(blossom(edge, from, from), blossom(edge, from, to), blossom(edge, to, to));
    const auto at = [&](double t) { return nearestPoint(between(exact(edge.start), exact(edge.end), t)); };
    return Edge::line(at(from), at(to));
}

void appendRecord(SwfShapeRecords& records, const Edge& edge) {
    const auto& [start, control, end] = edge;
    // The end is stored relative to the control point, not to the start.
    if (control)
        records.push_back(SwfCurve{control->x - start.x, control->y - start.y, end.x - control->x, end.y - control->y});
    else
        records.push_back(SwfLine{end.x - start.x, end.y - start.y});
}

} // namespace

SwfPoint nearestPoint(Vector2 point) {
    return {roundToInt(point.x), roundToInt(point.y)};
}

int pieceCount(const Edge& edge) {
    // A line counts as a curve whose first leg is zero, so its full length is in `out`.
    const Vector2 middle = exact(edge.control.value_or(edge.start));
    const Vector2 in = middle - exact(edge.start), out = exact(edge.end) - middle;
    const auto [least, most] = std::minmax({in.x, in.y, out.x, out.y});
    if (least >= minEdgeDelta && most <= maxEdgeDelta)
        return 1;
    // Rounding the ends of a piece can lengthen it by one.
    return truncateToInt(std::ceil(std::max(-least, most) / (maxEdgeDelta - 1)));
}

void appendEdge(SwfShapeRecords& records, const Edge& edge, int pieces) {
    if (pieces == 1)
        return appendRecord(records, edge);
    // `i` is a double to keep the division exact. Neighbours compute their shared point from the
    // same parameter, so rounding leaves no gap.
    for (double i = 0; i < pieces; ++i)
        appendRecord(records, stretchOf(edge, i / pieces, (i + 1) / pieces));
}

void appendEdge(SwfShapeRecords& records, const Edge& edge) {
    if (!edge.isDegenerate())
        appendEdge(records, edge, pieceCount(edge));
}

} // namespace lumetra
