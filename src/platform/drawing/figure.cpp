#include "platform/drawing/figure.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace lumetra::drawing {
namespace {

constexpr double setUpCost = 3000;
constexpr double edgeCost = 100;
constexpr double dashCost = 500;
constexpr double hardRowCost = 15;
constexpr double antialiasedRowCost = 80;
constexpr double crossingCost = 4;
/// Cairo cuts a rectilinear figure into boxes, so each of its crossings takes memory too.
constexpr double boxCost = 100;
constexpr double colourPixelCost = 0.5;
constexpr double imagePixelCost = 5;
constexpr double combinedPixelCost = 20;

/// The edges of a figure, as far as they meet the rows of an area.
struct EdgeCensus {
    double pieces = 0; ///< Straight ones, once curves and round joins are flattened.
    double length = 0;
    double rowsCrossed = 0;
    double possibleCrossings = 0;
};

EdgeCensus countEdges(const Path& path, double lineWidth, const Box& area) {
    const auto rowOf = [&](double y) { return static_cast<std::size_t>(std::clamp(y - area.top, 0.0, area.height())); };
    std::vector<int> edgesInRow(rowOf(area.bottom) + 2);
    EdgeCensus census;
    const auto count = [&](const Box& box, bool curved) {
        const double length = box.width() + box.height();
        census.length += length;
        census.pieces += 1 + std::sqrt(lineWidth + (curved ? length : 0));
        if (box.bottom + lineWidth >= area.top && box.top - lineWidth <= area.bottom) {
            ++edgesInRow[rowOf(box.top - lineWidth / 2)];
            --edgesInRow[rowOf(box.bottom + lineWidth / 2) + 1];
        }
    };
    path.forEachEdge(
        [&](Point start, const Segment& edge) { count(edge.boundsFrom(start), edge.kind == Segment::Kind::Cubic); });
    std::partial_sum(edgesInRow.begin(), edgesInRow.end(), edgesInRow.begin());
    census.rowsCrossed = std::accumulate(edgesInRow.begin(), edgesInRow.end(), 0.0);
    // Two edges cross at most once, and only where they share a row.
    census.possibleCrossings = static_cast<double>(path.segments.size()) * std::ranges::max(edgesInRow);
    return census;
}

double pixelCost(const Ink& ink) {
    if (ink.op != RasterOp::PatternCopy && ink.op != RasterOp::SourceCopy)
        return combinedPixelCost;
    return ink.pattern.image || ink.source.image ? imagePixelCost : colourPixelCost;
}

} // namespace

double drawingCost(const Figure& figure, const Ink& ink, const Box& area) {
    const std::optional<Stroke>& stroke = figure.stroke;
    const EdgeCensus edges = countEdges(figure.path, stroke ? stroke->width : 0, area);
    const double sides = stroke ? 2 : 1;
    const double rowCost = figure.antialiased ? antialiasedRowCost : hardRowCost;
    const double edgeWork = sides * (edges.pieces * edgeCost + edges.rowsCrossed * rowCost);
    const double crossingWork =
        sides * sides * edges.possibleCrossings * (figure.path.isRectilinear() ? boxCost : crossingCost);
    const double dashes = stroke && !stroke->dashes.empty() ? edges.length / std::ranges::min(stroke->dashes) : 0;

    double pixels = area.width() * area.height();
    if (stroke && ink.op == RasterOp::PatternCopy)
        pixels = std::min(pixels, (edges.length + edges.pieces * stroke->width) * stroke->width);
    return setUpCost + edgeWork + crossingWork + dashes * dashCost + pixels * pixelCost(ink);
}

} // namespace lumetra::drawing
