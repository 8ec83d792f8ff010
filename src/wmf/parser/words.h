// Metafile data read as the 16-bit words that it is made of.
#pragma once

#include "platform/bytes.h"
#include "platform/drawing/figure.h"

#include <algorithm>

namespace lumetra::libwmfparser {

/// Every position counts words. What lies beyond the end reads as zero.
class Words {
public:
    static constexpr std::size_t wordSize = 2;

    explicit Words(ByteView bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size() / wordSize; }
    ByteView bytesFrom(std::size_t at) const { return bytes_.subspan(std::min(at * wordSize, bytes_.size())); }
    std::string_view text(std::size_t at, std::size_t length) const { return asText(bytesFrom(at)).substr(0, length); }

    std::uint8_t lowByte(std::size_t at) const { return at < size() ? bytes_[at * wordSize] : 0; }
    std::uint8_t highByte(std::size_t at) const { return at < size() ? bytes_[at * wordSize + 1] : 0; }
    std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>(lowByte(at) | highByte(at) << 8); }
    std::int16_t s16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(std::size_t at) const { return u16(at) | std::uint32_t{u16(at + 1)} << 16; }
    std::int32_t s32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
    double coordinate(std::size_t at) const { return s16(at); }

    drawing::Colour colour(std::size_t at) const { return {lowByte(at), highByte(at), lowByte(at + 1)}; }
    drawing::Point point(std::size_t at) const { return {coordinate(at), coordinate(at + 1)}; }
    drawing::Box box(std::size_t at) const { return boxOf(point(at), point(at + 2)); }

    // Most records hold the arguments of their call from last to first.
    drawing::Point reversedPoint(std::size_t at) const { return {coordinate(at + 1), coordinate(at)}; }
    drawing::Box reversedBox(std::size_t at) const { return boxOf(reversedPoint(at + 2), reversedPoint(at)); }

    /// The box of a reversed corner and a reversed size, which is negative in a mirrored direction.
    drawing::Box area(std::size_t cornerAt, std::size_t sizeAt) const {
        const drawing::Point corner = reversedPoint(cornerAt), extent = reversedPoint(sizeAt);
        return boxOf(corner, {corner.x + extent.x, corner.y + extent.y});
    }

private:
    static drawing::Box boxOf(drawing::Point a, drawing::Point b) { return {a.x, a.y, b.x, b.y}; }

    ByteView bytes_;
};

} // namespace lumetra::libwmfparser
