// A colour, and the texts that name one.
#pragma once

#include "swf/basic_records.h"

namespace lumetra {

struct SWFColor {
    std::uint8_t red = 255, green = 255, blue = 255, alpha = 255;

    SWFColor() = default;
    /// '#' with a hexadecimal number, or an HTML colour name in lower case; anything else is black.
    explicit SWFColor(std::string_view text);

    SwfLib::SwfColor toRecord() const { return {red, green, blue, alpha}; }
};

} // namespace lumetra
