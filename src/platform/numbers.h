// Numbers read from text and rounded to integers, the same in every locale and defined for every input.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace lumetra {

/// The decimal number that `text` begins with, after white space; 0 when there is none.
double leadingNumber(std::string_view text);

/// The same for an integer, held to the 32-bit range.
std::int32_t leadingInteger(std::string_view text);

/// Truncates toward zero and holds the result to the 32-bit range; NaN gives 0.
inline std::int32_t truncateToInt(double value) {
    using Range = std::numeric_limits<std::int32_t>;
    if (value >= Range::max())
        return Range::max();
    if (value <= Range::min())
        return Range::min();
    return std::isnan(value) ? 0 : static_cast<std::int32_t>(value);
}

/// Holds the value to the 32-bit range.
inline std::int32_t saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

/// The nearest integer, a half going up.
inline std::int32_t roundToInt(double value) {
    return truncateToInt(std::floor(value + 0.5));
}

} // namespace lumetra
