// Points, boxes, affine matrices and paths, with y growing downwards.
#pragma once

#include <optional>
#include <vector>

namespace lumetra::drawing {

struct Point {
    double x = 0, y = 0;

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    bool operator==(const Point&) const = default;
};

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;

    static Box spanning(Point a, Point b);

    Point topLeft() const { return {left, top}; }
    Point bottomRight() const { return {right, bottom}; }
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }

    /// With the sides swapped that lie the wrong way round.
    Box normalised() const { return spanning(topLeft(), bottomRight()); }
    Box united(const Box& other) const;
    Box intersected(const Box& other) const;
    bool operator==(const Box&) const = default;
};

/// x' = m00 x + m01 y + m02, y' = m10 x + m11 y + m12. In a product the right-hand matrix acts first.
struct Matrix {
    double m00 = 1, m01 = 0, m02 = 0;
    double m10 = 0, m11 = 1, m12 = 0;

    static Matrix translation(double x, double y) { return {1, 0, x, 0, 1, y}; }
    static Matrix scaling(double x, double y) { return {x, 0, 0, 0, y, 0}; }
    /// Counterclockwise.
    static Matrix rotation(double degrees);
    /// Lays `from`, which must have a width and a height, onto `to`. Opposite directions mirror.
    static Matrix mapping(const Box& from, const Box& to);

    Matrix operator*(const Matrix& first) const;
    Point operator*(Point p) const { return {m00 * p.x + m01 * p.y + m02, m10 * p.x + m11 * p.y + m12}; }
    /// A size or an offset, under a matrix that does not rotate.
    Point scaled(Point size) const { return {m00 * size.x, m11 * size.y}; }
    /// For a matrix that does not rotate.
    Box operator*(const Box& box) const { return Box::spanning(*this * box.topLeft(), *this * box.bottomRight()); }
};

struct Segment {
    enum class Kind { Move, Line, Cubic };

    Kind kind;
    Point control1, control2; ///< Equal to `end` except in a cubic.
    Point end;

    /// The box around the control points and both ends.
    Box boundsFrom(Point start) const;
};

struct Path {
    std::vector<Segment> segments;

    static Path rectangle(const Box& box);

    void moveTo(Point p) { segments.push_back({Segment::Kind::Move, p, p, p}); }
    void lineTo(Point p) { segments.push_back({Segment::Kind::Line, p, p, p}); }
    void cubicTo(Point c1, Point c2, Point p) { segments.push_back({Segment::Kind::Cubic, c1, c2, p}); }

    /// Calls `visit(start, segment)` for every segment but the moves.
    template <class Visit> void forEachEdge(const Visit& visit) const {
        Point start;
        for (const Segment& segment : segments) {
            if (segment.kind != Segment::Kind::Move)
                visit(start, segment);
            start = segment.end;
        }
    }

    /// The same path with every point, control points too, passed through `map`.
    template <class Map> Path mapped(const Map& map) const {
        Path result = *this;
        for (Segment& segment : result.segments)
            segment = {segment.kind, map(segment.control1), map(segment.control2), map(segment.end)};
        return result;
    }

    Path transformed(const Matrix& matrix) const;
    /// Nothing for a path that only moves.
    std::optional<Box> bounds() const;
    /// Whether it consists of horizontal and vertical lines.
    bool isRectilinear() const;
};

} // namespace lumetra::drawing
