// The edges through a polygon's points.
#pragma once

#include "movie/model/shapes.h"

#include <span>

namespace lumetra {

struct PolygonPoint {
    SwfPoint position;
    bool control = false; ///< Bends the outline towards it, and is not on it.
};

/// Between two control points in a row, the outline passes through their middle.
void addPolygonEdges(SWFPolyline& polyline, std::span<const PolygonPoint> points, bool closed);

} // namespace lumetra
