// The bytes of an image file, read with bounds checks.
#pragma once

#include "platform/image/image.h"

#include <algorithm>

namespace lumetra {

constexpr const char* truncatedImageText = "The image data is truncated";

class ImageInput {
public:
    explicit ImageInput(ByteView bytes) : rest_(bytes) {}

    ByteView rest() const { return rest_; }

    ByteView read(std::size_t count) {
        if (count > rest_.size())
            throw ImageError(truncatedImageText);
        return readAtMost(count);
    }
    void skip(std::size_t count) { read(count); }
    std::uint8_t readU8() { return read(1)[0]; }
    std::uint16_t readU16() { return static_cast<std::uint16_t>(littleEndian(read(2))); }
    std::uint32_t readU32() { return littleEndian(read(4)); }
    std::int32_t readS32() { return static_cast<std::int32_t>(readU32()); }

    /// Copies as many of `count` bytes as are left, and says how many. It never throws, so C libraries may call it.
    std::size_t copyTo(void* target, std::size_t count) {
        const ByteView bytes = readAtMost(count);
        std::ranges::copy(bytes, static_cast<std::uint8_t*>(target));
        return bytes.size();
    }

private:
    ByteView readAtMost(std::size_t count) {
        const ByteView bytes = rest_.first(std::min(count, rest_.size()));
        rest_ = rest_.subspan(bytes.size());
        return bytes;
    }

    ByteView rest_;
};

} // namespace lumetra
