/*
 * Checks the two steps that fit outlines to SWF shapes, which know only lines and quadratic curves
 * with deltas of limited size: cubics become quadratics, and long edges several records.
 */
#include "outline/edge.h"

#include <gtest/gtest.h>

namespace lumetra {
namespace {

using namespace SwfLib;

TEST(Cubic, QuadraticsStayCloseToTheCurve) {
    const Vector2 p0{0, 0}, p1{0, 1000}, p2{800, 1200}, p3{1000, 0};
    double t = 0;
    for (const Quadratic& piece : cubicToQuadratics(p0, p1, p2, p3)) {
        // The pieces are expected to end at t = 0.25, 0.5, 0.75 and 1.
        t += 0.25;
        const double u = 1 - t;
        const Vector2 expected = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
        EXPECT_NEAR(piece.end.x, expected.x, 5);
        EXPECT_NEAR(piece.end.y, expected.y, 5);
    }
}

TEST(Edges, ALongEdgeIsSplitIntoRecordsThatFitAndAddUp) {
    // The curve spans about 300,000 units: a quarter, 75,000, exceeds a signed delta of 17 bits,
    // while a fifth, 60,000, fits.
    const std::pair<Edge, std::size_t> cases[] = {
        {Edge::line({0, 0}, {maxEdgeDelta, minEdgeDelta}), 1},
        {Edge::line({0, 0}, {maxEdgeDelta + 1, 7}), 2},
        {Edge::curve({-5, 3}, {300'001, -99'999}, {7, 1}), 5},
    };
    for (const auto& [edge, count] : cases) {
        SwfShapeRecords records;
        appendEdge(records, edge);
        EXPECT_EQ(records.size(), count);

        SwfOutputStream measure;
        EXPECT_NO_THROW(records.write(measure));
        SwfPoint pen = edge.start;
        for (const SwfShapeRecord& record : records) {
            if (const auto* curve = std::get_if<SwfCurve>(&record))
                pen = {pen.x + curve->controlDx + curve->anchorDx, pen.y + curve->controlDy + curve->anchorDy};
            else
                pen = {pen.x + std::get<SwfLine>(record).dx, pen.y + std::get<SwfLine>(record).dy};
        }
        // Records are relative to the pen, so a rounding error left here would shift the edges
        // that follow.
        EXPECT_EQ(pen, edge.end);
    }
}

} // namespace
} // namespace lumetra
