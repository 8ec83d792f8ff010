// The operations on a clip region.
#pragma once

#include "platform/drawing/surface.h"

namespace lumetra::SwfGdiLib {

/// With each side moved to the nearest edge between pixels or samples.
drawing::Box onWholeUnits(const drawing::Box& box);

drawing::Region intersection(const drawing::Region& region, const drawing::Box& box);
drawing::Region difference(const drawing::Region& region, const drawing::Box& box);

/// The matrix must not rotate. The result lies on whole units.
drawing::Region transformed(const drawing::Region& region, const drawing::Matrix& matrix);

} // namespace lumetra::SwfGdiLib
