// Edges between absolute points, and their way into shape records.
#pragma once

#include "outline/cubic.h"
#include "swf/shape_records.h"

namespace lumetra {

using SwfLib::SwfPoint;

/// A straight line, or with a control point a quadratic curve.
struct Edge {
    SwfPoint start;
    std::optional<SwfPoint> control;
    SwfPoint end;

    static Edge line(SwfPoint start, SwfPoint end) { return {start, std::nullopt, end}; }
    static Edge curve(SwfPoint start, SwfPoint control, SwfPoint end) { return {start, control, end}; }

    bool isDegenerate() const { return start == end && control.value_or(start) == start; }
    bool operator==(const Edge&) const = default;
};

SwfPoint nearestPoint(Vector2 point);

/// How many records the edge needs for each of them to fit its fields.
int pieceCount(const Edge& edge);

/// Appends the edge as that many records, which must be at least its `pieceCount`. The pen must be at its start.
void appendEdge(SwfLib::SwfShapeRecords& records, const Edge& edge, int pieces);

/// Appends as many records as the edge needs; none for a degenerate edge.
void appendEdge(SwfLib::SwfShapeRecords& records, const Edge& edge);

} // namespace lumetra
