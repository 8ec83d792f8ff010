// How text is stored in a movie of a given version.
#pragma once

#include "platform/text.h"

#include <cstdint>

namespace lumetra {

constexpr bool storesUtf8(std::uint8_t swfVersion) {
    return swfVersion > 5;
}

inline std::string encodeText(std::string_view utf8, std::uint8_t swfVersion) {
    return storesUtf8(swfVersion) ? std::string(utf8) : toAnsi(fromUtf8(utf8));
}

} // namespace lumetra
