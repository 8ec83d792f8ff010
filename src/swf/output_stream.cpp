/*
 * Turns integers, strings and bit fields into bytes, with the same methods serving both passes.
 * Writes advance through claim(), which gives null while measuring, so range checks run in both
 * passes but bytes are stored only in the second. Integers go out low byte first, bit fields high
 * bit first. Pending bits must be flushed before a byte-sized write, or they would land after it.
 */
#include "swf/output_stream.h"

#include <algorithm>
#include <utility>

namespace lumetra::SwfLib {
namespace {

[[noreturn]] void throwDisagreement() {
    throw SwfException(SwfException::Code::TooLarge, "A record does not have the size that was measured for it.");
}

// The shift leaves what lies above the field: in 8 bits, 255 gives 0 and passes, 256 gives 1 and
// throws. A negative value stays negative when shifted, so it throws too.
void checkUnsigned(int width, std::int64_t value, const char* what) {
    if (value >> width != 0)
        throwTooLarge(what);
}

} // namespace

Bytes SwfOutputStream::finish() && {
    expectPosition(buffer_.size());
    return std::move(buffer_);
}

void SwfOutputStream::expectPosition(std::size_t expected) const {
    if (position_ != expected)
        throwDisagreement();
}

std::uint8_t* SwfOutputStream::claim(std::size_t byteCount) {
    if (!measuring_ && byteCount > buffer_.size() - position_)
        throwDisagreement();
    const std::size_t start = std::exchange(position_, position_ + byteCount);
    return measuring_ ? nullptr : buffer_.data() + start;
}

SwfOutputStream::Slot SwfOutputStream::reserve(int byteCount) {
    claim(byteCount);
    return {position_ - byteCount, byteCount};
}

void SwfOutputStream::fill(Slot slot, std::int64_t value, const char* what) {
    checkUnsigned(8 * slot.byteCount, value, what);
    if (measuring_)
        return;
    for (int i = 0; i < slot.byteCount; ++i)
        buffer_[slot.position + i] = static_cast<std::uint8_t>(value >> 8 * i);
}

void SwfOutputStream::writeUnsigned(int byteCount, std::int64_t value, const char* what) {
    fill(reserve(byteCount), value, what);
}

void SwfOutputStream::writeS16(std::int64_t value, const char* what) {
    if (!std::in_range<std::int16_t>(value))
        throwTooLarge(what);
    // The mask turns a negative value into its 16-bit pattern, -2 into 0xFFFE, which the unsigned
    // check accepts.
    writeU16(value & 0xFFFF);
}

void SwfOutputStream::writeBytes(ByteView bytes) {
    if (std::uint8_t* target = claim(bytes.size()))
        std::ranges::copy(bytes, target);
}

void SwfOutputStream::writeString(std::string_view text) {
    if (text.find('\0') != text.npos)
        throw SwfException(SwfException::Code::TooLarge, "A text holds a zero character, which SWF cannot store.");
    writeBytes(asBytes(text));
    writeU8(0);
}

void SwfOutputStream::writeFixedString(std::string_view text, const char* what) {
    writeU8(std::ssize(text), what);
    writeBytes(asBytes(text));
}

void SwfOutputStream::writeBits(int width, std::int64_t value, const char* what) {
    checkUnsigned(width, value, what);
    putBits(width, static_cast<std::uint32_t>(value));
}

void SwfOutputStream::putBits(int width, std::uint32_t bits) {
    // The mask cuts the sign bits of a negative value, which would otherwise overwrite pending
    // bits. With 101 pending, 7 bits of 0000011 make 1010000011: the byte 10100000 goes out and
    // the 2 bits 11 stay pending.
    bitAccumulator_ = bitAccumulator_ << width | (bits & ((std::uint64_t{1} << width) - 1));
    bitCount_ += width;
    if (std::uint8_t* target = claim(bitCount_ / 8)) {
        for (int left = bitCount_; left >= 8; left -= 8)
            *target++ = static_cast<std::uint8_t>(bitAccumulator_ >> (left - 8));
    }
    bitCount_ %= 8;
}

} // namespace lumetra::SwfLib
