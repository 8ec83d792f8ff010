#include "outline/cubic.h"

namespace lumetra {

std::array<Quadratic, 4> cubicToQuadratics(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3) {
    // The line from a to b touches the cubic at its middle.
    const Vector2 a = p0 + 0.75 * (p1 - p0);
    const Vector2 b = p3 + 0.75 * (p2 - p3);
    const Vector2 correction = 0.0625 * (p3 - p0);

    const Vector2 c1 = p0 + 0.375 * (p1 - p0);
    const Vector2 c2 = a + 0.375 * (b - a) - correction;
    const Vector2 c3 = b + 0.375 * (a - b) + correction;
    const Vector2 c4 = p3 + 0.375 * (p2 - p3);

    const Vector2 m1 = 0.5 * (c1 + c2);
    const Vector2 m2 = 0.5 * (a + b);
    const Vector2 m3 = 0.5 * (c3 + c4);
    return {{{p0, c1, m1}, {m1, c2, m2}, {m2, c3, m3}, {m3, c4, p3}}};
}

} // namespace lumetra
