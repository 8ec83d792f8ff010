// GDI's hatches and pen styles in the terms of a drawing surface.
#pragma once

#include "wmf/parser/arguments.h"

namespace lumetra::SwfGdiLib {

/// One tile of the hatch. Without a background it is transparent between the lines.
Image hatchTile(libwmfparser::Hatch hatch, drawing::Colour lines, std::optional<drawing::Colour> background);

/// `width` is the pen's, in pixels.
drawing::Stroke strokeOf(const libwmfparser::LogPen& pen, double width);

} // namespace lumetra::SwfGdiLib
