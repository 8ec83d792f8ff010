#include "xswf/polygon.h"

namespace lumetra {
namespace {

/// Where the curve of a control point ends on the side of this neighbour.
SwfPoint anchorTowards(const PolygonPoint& neighbour, SwfPoint control) {
    if (!neighbour.control)
        return neighbour.position;
    const auto middle = [](Twips a, Twips b) { return saturate((a + b) >> 1); };
    return {middle(neighbour.position.x, control.x), middle(neighbour.position.y, control.y)};
}

} // namespace

void addPolygonEdges(SWFPolyline& polyline, std::span<const PolygonPoint> points, bool closed) {
    const std::size_t count = points.size();
    if (count == 2)
        polyline.addLine(points[0].position, points[1].position);
    if (count <= 2)
        return;

    // Each point after the first brings the edge that leads to it, or that it bends; closing brings the first one's.
    for (std::size_t i = 1; i < (closed ? count + 1 : count); ++i) {
        const PolygonPoint &before = points[i - 1], &after = points[(i + 1) % count];
        const auto [position, control] = points[i % count];
        if (control)
            polyline.addCurve(anchorTowards(before, position), position, anchorTowards(after, position));
        else if (!before.control)
            polyline.addLine(before.position, position);
    }
}

} // namespace lumetra
