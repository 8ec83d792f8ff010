// Cubic Bézier curves as the quadratic ones that SWF can draw.
#pragma once

#include <array>

namespace lumetra {

struct Vector2 {
    double x = 0, y = 0;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(double factor, Vector2 v) { return {factor * v.x, factor * v.y}; }
};

struct Quadratic {
    Vector2 start, control, end;
};

std::array<Quadratic, 4> cubicToQuadratics(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3);

} // namespace lumetra
