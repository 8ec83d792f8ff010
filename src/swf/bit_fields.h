// The widths of bit fields, and flags packed into integers.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>

namespace lumetra::SwfLib {

constexpr int bitLength(std::uint64_t value) {
    return static_cast<int>(std::bit_width(value));
}

/// The width that holds each of the values as a signed field; at least 2.
constexpr int listBits(std::initializer_list<std::int32_t> values) {
    std::uint32_t magnitudes = 1;
    for (const std::int32_t value : values)
        magnitudes |= value < 0 ? ~value : value;
    return bitLength(magnitudes) + 1;
}

/// As `listBits`, but two zeros take no bits at all.
constexpr int pairBits(std::int32_t a, std::int32_t b) {
    return a == 0 && b == 0 ? 0 : listBits({a, b});
}

/// The width of an unsigned index from 0 to `largest`.
constexpr int indexBits(std::uint64_t largest) {
    return std::max(bitLength(largest), 1);
}

/// The flags as the bits of an integer, from bit 0 up.
template <class... Flags> constexpr unsigned packFlags(const Flags&... flags) {
    unsigned packed = 0;
    int bit = 0;
    ((packed |= (flags ? 1U : 0U) << bit++), ...);
    return packed;
}

/// The reverse of `packFlags`; `std::ignore` passes over a bit.
template <class... Flags> constexpr void unpackFlags(unsigned packed, Flags&... flags) {
    int bit = 0;
    ((flags = (packed >> bit++ & 1) != 0), ...);
}

} // namespace lumetra::SwfLib
