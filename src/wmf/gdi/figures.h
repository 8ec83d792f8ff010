// The outlines of GDI's figures, in logical units.
#pragma once

#include "wmf/parser/arguments.h"

namespace lumetra::SwfGdiLib {

// A closed figure is one unbroken outline, since a player fills only between edges that follow on from each other.
// Curves keep their points exact rather than on whole units, which show as lumps where coarse units are enlarged.

drawing::Path polylinePath(std::span<const drawing::Point> points);
drawing::Path polygonsPath(std::span<const std::vector<drawing::Point>> polygons);
drawing::Path arcPath(const libwmfparser::EllipticArc& arc);
drawing::Path chordPath(const libwmfparser::EllipticArc& arc);
drawing::Path piePath(const libwmfparser::EllipticArc& arc);
drawing::Path ellipsePath(const drawing::Box& box);

/// `cornerSize` is that of the ellipse whose quarters make the corners.
drawing::Path roundRectPath(const drawing::Box& box, drawing::Point cornerSize);

} // namespace lumetra::SwfGdiLib
