/*
 * Boxes are built from minima and maxima, matrices are composed so that the right-hand one acts
 * first, and the path queries judge each edge by the box around its points.
 */
#include "platform/drawing/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumetra::drawing {

Box Box::spanning(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Box Box::united(const Box& other) const {
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

// Boxes that lie apart give swapped sides, which `isEmpty` reports: 0 to 2 and 5 to 9 give left 5,
// right 2.
Box Box::intersected(const Box& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

Matrix Matrix::rotation(double degrees) {
    const double radians = degrees * std::numbers::pi / 180;
    // As y grows downwards, the minus sign is in the second row: 90 degrees takes (1, 0) to (0,
    // -1), which is up.
    return {std::cos(radians), std::sin(radians), 0, -std::sin(radians), std::cos(radians), 0};
}

Matrix Matrix::mapping(const Box& from, const Box& to) {
    return translation(to.left, to.top) * scaling(to.width() / from.width(), to.height() / from.height()) *
           translation(-from.left, -from.top);
}

Matrix Matrix::operator*(const Matrix& first) const {
    const Point origin = *this * Point{first.m02, first.m12};
    return {m00 * first.m00 + m01 * first.m10, m00 * first.m01 + m01 * first.m11, origin.x,
            m10 * first.m00 + m11 * first.m10, m10 * first.m01 + m11 * first.m11, origin.y};
}

Box Segment::boundsFrom(Point start) const {
    return Box::spanning(start, end).united(Box::spanning(control1, control2));
}

Path Path::rectangle(const Box& box) {
    Path path;
    path.moveTo(box.topLeft());
    for (const Point corner : {{box.right, box.top}, box.bottomRight(), {box.left, box.bottom}, box.topLeft()})
        path.lineTo(corner);
    return path;
}

Path Path::transformed(const Matrix& matrix) const {
    return mapped([&](Point point) { return matrix * point; });
}

std::optional<Box> Path::bounds() const {
    std::optional<Box> all;
    forEachEdge([&](Point start, const Segment& edge) {
        const Box box = edge.boundsFrom(start);
        // The first edge is united with itself, since a default box would pull in the origin.
        all = box.united(all.value_or(box));
    });
    return all;
}

bool Path::isRectilinear() const {
    bool rectilinear = true;
    // An edge along an axis has a box without width or height; a cubic passes too if its control
    // points lie on that line.
    forEachEdge([&](Point start, const Segment& edge) { rectilinear &= edge.boundsFrom(start).isEmpty(); });
    return rectilinear;
}

} // namespace lumetra::drawing
