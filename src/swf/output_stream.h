// Checked writing of integers, strings and bit fields.
#pragma once

#include "platform/bytes.h"
#include "swf/exception.h"
#include "swf/stream_state.h"

#include <cstdint>

namespace lumetra::SwfLib {

/// A movie is written in two passes of the same code: into a measuring stream, which only counts bytes, and then into
/// a stream of exactly that capacity. A value that its field cannot hold is an error that names it as `what`.
class SwfOutputStream : public SwfStreamState {
public:
    /// A measuring stream.
    SwfOutputStream() = default;
    explicit SwfOutputStream(std::size_t capacity) : buffer_(capacity), measuring_(false) {}

    bool isMeasuring() const { return measuring_; }
    std::size_t position() const { return position_; }

    /// The bytes, which must have filled the capacity.
    Bytes finish() &&;
    /// Throws unless the write pass stands where the size pass said.
    void expectPosition(std::size_t expected) const;

    void writeU8(std::int64_t value, const char* what = "A value") { writeUnsigned(1, value, what); }
    void writeU16(std::int64_t value, const char* what = "A value") { writeUnsigned(2, value, what); }
    void writeU32(std::int64_t value, const char* what = "A value") { writeUnsigned(4, value, what); }
    void writeS16(std::int64_t value, const char* what = "A value");
    void writeS32(std::int32_t value) { writeU32(static_cast<std::uint32_t>(value)); }
    void writeUnsigned(int byteCount, std::int64_t value, const char* what);

    void writeBytes(ByteView bytes);
    void writeString(std::string_view text);
    /// A length byte, then the text without a terminator.
    void writeFixedString(std::string_view text, const char* what);

    /// Room for a length or an offset that is known only after what follows it has been written.
    struct Slot {
        std::size_t position;
        int byteCount;
    };
    Slot reserve(int byteCount);
    void fill(Slot slot, std::int64_t value, const char* what);

    void writeBit(bool bit) { putBits(1, bit); }
    void writeBits(int width, std::int64_t value, const char* what);
    /// `width` comes from the value, by `listBits` or `pairBits`, so it always fits.
    void writeSignedBits(int width, std::int32_t value) { putBits(width, static_cast<std::uint32_t>(value)); }
    void flushBits() { putBits(-bitCount_ & 7, 0); }

private:
    /// Advances, and returns where the bytes go; null when measuring.
    std::uint8_t* claim(std::size_t byteCount);
    void putBits(int width, std::uint32_t bits);

    Bytes buffer_;
    bool measuring_ = true;
    std::size_t position_ = 0;
    std::uint64_t bitAccumulator_ = 0;
    int bitCount_ = 0;
};

} // namespace lumetra::SwfLib
