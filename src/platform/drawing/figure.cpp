#include "platform/drawing/figure.h"

#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace lumetra::drawing {
namespace {

constexpr double setUpCost = 3000;
constexpr double edgeCost = 100;
constexpr double dashCost = 1000;
constexpr double dashBytes = 150;
constexpr double hardRowCost = 15;
constexpr double antialiasedRowCost = 120;
constexpr double columnCost = 4;
constexpr double crossingCost = 8;
/// Cairo cuts a rectilinear figure into boxes, so each of its crossings takes memory too.
constexpr double boxCost = 100;
/// To find those boxes, it goes through all the edges of the row wherever one begins or ends.
constexpr double sweepCost = 3;
constexpr double colourPixelCost = 0.5;
constexpr double imagePixelCost = 5;
constexpr double combinedPixelCost = 20;

/// Nothing interrupts Cairo while it draws a figure on a tile. There, filling edges that all cross each other takes up
/// to 0.15 of the estimate, and a dashed line up to 0.3 of it at this size; honest figures take milliseconds.
constexpr int maxTileSeconds = 4;
constexpr double unitsPerSecond = 1e9;

/// How many edges meet each row, or each column, of an area.
class Tally {
public:
    Tally(double first, double end) : first_(first), end_(end), steps_(indexOf(end) + 2) {}

    /// False for an edge that meets none.
    bool add(double from, double to) {
        if (to < first_ || from > end_)
            return false;
        ++steps_[indexOf(from)];
        --steps_[indexOf(to) + 1];
        return true;
    }

    std::vector<int> counts() && {
        std::partial_sum(steps_.begin(), steps_.end(), steps_.begin());
        return std::move(steps_);
    }

private:
    std::size_t indexOf(double at) const { return static_cast<std::size_t>(std::clamp(at, first_, end_) - first_); }

    double first_, end_;
    std::vector<int> steps_; ///< Each count less the one before it.
};

/// The edges of a figure, as far as they meet an area.
struct EdgeCensus {
    double pieces = 0; ///< Straight ones, once curves and round joins are flattened.
    double length = 0; ///< In pixels.
    std::vector<int> inRow, inColumn;
};

EdgeCensus countEdges(const Figure& figure, const Box& area) {
    const double lineWidth = figure.stroke ? figure.stroke->width : 0;
    const Point reach{lineWidth * figure.pixelSize.x / 2, lineWidth * figure.pixelSize.y / 2};
    Tally rows(area.top, area.bottom), columns(area.left, area.right);
    EdgeCensus census;
    figure.path.forEachEdge([&](Point start, const Segment& edge) {
        const Box box = edge.boundsFrom(start);
        const double curveLength = edge.kind == Segment::Kind::Cubic ? box.width() + box.height() : 0;
        census.length += box.width() / figure.pixelSize.x + box.height() / figure.pixelSize.y;
        census.pieces += 1 + std::sqrt(reach.x + reach.y + curveLength);
        if (rows.add(box.top - reach.y, box.bottom + reach.y))
            columns.add(box.left - reach.x, box.right + reach.x);
    });
    census.inRow = std::move(rows).counts();
    census.inColumn = std::move(columns).counts();
    return census;
}

double sum(const std::vector<int>& counts) {
    return std::accumulate(counts.begin(), counts.end(), 0.0);
}

/// A line has an edge on either side.
double sidesOf(const Figure& figure) {
    return figure.stroke ? 2 : 1;
}

/// Of each edge by itself.
double edgeWork(const Figure& figure, const EdgeCensus& edges) {
    const double rowCost = figure.antialiased ? antialiasedRowCost : hardRowCost;
    return sidesOf(figure) * (edges.pieces * edgeCost + sum(edges.inRow) * rowCost + sum(edges.inColumn) * columnCost);
}

/// Of the edges among each other.
double crossingWork(const Figure& figure, const EdgeCensus& edges, const Box& area) {
    const auto pairsWithin = [&](const std::vector<int>& counts) {
        return sidesOf(figure) * std::ssize(figure.path.segments) * sidesOf(figure) * std::ranges::max(counts);
    };
    // Two edges cross at most once, and only where they share both a row and a column.
    const double sharingRows = pairsWithin(edges.inRow), crossings = std::min(sharingRows, pairsWithin(edges.inColumn));
    if (!figure.path.isRectilinear())
        return crossings * crossingCost;
    // Boxes less than a sample apart merge.
    return sharingRows * sweepCost + std::min(crossings, area.width() * area.height()) * boxCost;
}

double pixelCost(const Ink& ink) {
    if (ink.op != RasterOp::PatternCopy && ink.op != RasterOp::SourceCopy)
        return combinedPixelCost;
    return ink.pattern.image || ink.source.image ? imagePixelCost : colourPixelCost;
}

} // namespace

void chargeDrawing(const Figure& figure, const Ink& ink, const Box& area) {
    const std::optional<Stroke>& stroke = figure.stroke;
    const EdgeCensus edges = countEdges(figure, area);
    const double dashes = stroke && !stroke->dashes.empty() ? edges.length / std::ranges::min(stroke->dashes) : 0;

    double samples = area.width() * area.height();
    if (stroke && ink.op == RasterOp::PatternCopy) {
        const double pixels = (edges.length + edges.pieces * stroke->width) * stroke->width;
        samples = std::min(samples, pixels * figure.pixelSize.x * figure.pixelSize.y);
    }
    expectRoom(dashes * dashBytes);
    const double work = setUpCost + edgeWork(figure, edges) + crossingWork(figure, edges, area) + dashes * dashCost +
                        samples * pixelCost(ink);
    if (work > maxTileSeconds * unitsPerSecond)
        throw DrawingError(
            formatText("A figure is over the limit of %d seconds' worth of drawing at a time", maxTileSeconds));
    spendWork(work);
}

} // namespace lumetra::drawing
