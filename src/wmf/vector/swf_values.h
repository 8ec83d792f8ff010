// The values of vector graphics in the units of SWF.
#pragma once

#include "swf/shape_records.h"
#include "wmf/vector/graphics.h"

namespace lumetra::FlashLib {

/// Throws `SwfException` for a length beyond the 32-bit range.
std::int32_t toTwips(double pixels);
SwfLib::SwfPoint toTwips(drawing::Point point);
SwfLib::SwfRect toTwips(const drawing::Box& box);

SwfLib::SwfColor toSwfColor(drawing::Colour colour);
SwfLib::SwfMatrix toSwfMatrix(const drawing::Matrix& matrix);

} // namespace lumetra::FlashLib
