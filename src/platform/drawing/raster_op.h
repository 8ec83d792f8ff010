// The bitwise ways in which a pattern and a source picture combine with the pixels under them.
#pragma once

#include <cstdint>

namespace lumetra::drawing {

/// A truth table: bit 4 p + 2 s + d is the result for the pattern bit p, the source bit s and the destination bit d.
enum class RasterOp : std::uint8_t { SourceCopy = 0xCC, PatternCopy = 0xF0 };

/// What an operand adds to a row's number in the truth table.
enum class Operand : unsigned { Destination = 1, Source = 2, Pattern = 4 };

constexpr unsigned truthTableRows = 8;

constexpr bool resultOf(RasterOp op, unsigned row) {
    return static_cast<unsigned>(op) >> row & 1;
}

constexpr bool dependsOn(RasterOp op, Operand operand) {
    for (unsigned row = 0; row < truthTableRows; ++row)
        if (resultOf(op, row) != resultOf(op, row ^ static_cast<unsigned>(operand)))
            return true;
    return false;
}

constexpr std::uint32_t apply(RasterOp op, std::uint32_t pattern, std::uint32_t source, std::uint32_t destination) {
    std::uint32_t result = 0;
    for (unsigned row = 0; row < truthTableRows; ++row) {
        const auto matching = [row](Operand operand, std::uint32_t bits) {
            return row & static_cast<unsigned>(operand) ? bits : ~bits;
        };
        if (resultOf(op, row))
            result |= matching(Operand::Pattern, pattern) & matching(Operand::Source, source) &
                      matching(Operand::Destination, destination);
    }
    return result;
}

} // namespace lumetra::drawing
