/*
 * Reads the bytes of a movie in order and throws on malformed data. Byte reads go through
 * readBytes and positionAfter, which stop them at the current read end, and bits are taken from
 * bytes fetched the same way. Reading bytes does not discard bits left over from a bit field, so
 * alignBits or seek must come before a new field that starts on a byte.
 */
#include "swf/input_stream.h"

#include "platform/size_limits.h"
#include "swf/exception.h"

namespace lumetra::SwfLib {

SwfInputStream::SwfInputStream(ByteView data, const SwfFilters& filters)
    : SwfFilters(filters), tagEnd(data.size()), data_(data), readEnd_(data.size()),
      rereadAllowance_(2 * data.size() + 4096) {}

std::size_t SwfInputStream::positionAfter(std::size_t length) const {
    // Comparing with the difference avoids the overflow that adding a huge length could cause. It
    // relies on the position never being past the read end, so endReadsAt must not be given an
    // earlier end.
    if (length > readEnd_ - position_)
        throwMalformed("the data ends early");
    return position_ + length;
}

void SwfInputStream::seek(std::size_t position) {
    alignBits();
    if (position >= position_)
        return skip(position - position_);

    // Records that share their bytes (glyph offsets, tags that overrun) could turn a small file into endless work.
    if (position_ - position > rereadAllowance_)
        throwMalformed("records overlap");
    // Going from 500 back to 200 uses up 300 bytes, and the allowance is never refilled.
    rereadAllowance_ -= position_ - position;
    position_ = position;
}

std::uint16_t SwfInputStream::readU16() {
    const ByteView bytes = readBytes(2);
    return static_cast<std::uint16_t>(bytes[1] << 8 | bytes[0]);
}

std::uint32_t SwfInputStream::readU32() {
    // A statement of its own, because the operands of | have no fixed order and the low half must
    // be read first.
    const std::uint32_t low = readU16();
    return low | std::uint32_t{readU16()} << 16;
}

void SwfInputStream::readCharacterId(CharacterId& field) {
    field = readU16();
    registerIdRef(field);
}

ByteView SwfInputStream::readBytes(std::size_t length) {
    // If the length does not fit, positionAfter throws before the position changes. The result is
    // a view into the data, not a copy.
    return bytesSince(std::exchange(position_, positionAfter(length)));
}

void SwfInputStream::checkInsideTag() const {
    if (position_ > tagEnd)
        throwMalformed("a tag is shorter than its fields");
}

ByteView SwfInputStream::readRestOfTag() {
    checkInsideTag();
    return readBytes(tagEnd - position_);
}

SwfString SwfInputStream::readString() {
    countRecords();
    checkInsideTag();
    // A string ends inside the tag or the action that holds it, and looking further would cost its whole length.
    const std::size_t length = asText(data_.subspan(position_, tagEnd - position_)).find('\0');
    if (length == std::string_view::npos)
        throwMalformed("a string runs past what holds it");
    // At least an End tag follows every string of a whole movie.
    if (length + 1 == remaining())
        throwMalformed("the data ends in a string");
    // For "abc" the length is 3: four bytes are consumed, and the zero is left out of the result.
    return SwfString(asText(readBytes(length + 1).first(length)));
}

bool SwfInputStream::readBit() {
    // Bits come from the highest down, so 0xA0 starts with 1, 0, 1. After the eighth the mask
    // becomes 0, which makes the next call fetch a byte.
    if (bitMask_ == 0) {
        bitByte_ = readU8();
        bitMask_ = 0x80;
    }
    const bool bit = bitByte_ & bitMask_;
    bitMask_ >>= 1;
    return bit;
}

std::uint32_t SwfInputStream::readBits(int width) {
    if (width > 32)
        throwMalformed("a bit field is wider than 32 bits");
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        value = value << 1 | (readBit() ? 1 : 0);
    return value;
}

std::int32_t SwfInputStream::readSignedBits(int width) {
    const std::uint32_t bits = readBits(width);
    // Moves the field's top bit to the sign and back: 11110 in 5 bits gives -2. Width 0 is
    // separate because shifting by 32 is undefined.
    return width == 0 ? 0 : static_cast<std::int32_t>(bits << (32 - width)) >> (32 - width);
}

void SwfInputStream::countRecords(std::size_t count) {
    constexpr double recordCost = 250, recordBytes = 140;
    spendWork(recordCost * count);
    memory.add(recordBytes * count);
}

// The caller must keep the result in a variable, since the level ends with it.
ScopedValue<int> SwfInputStream::nest() {
    if (nesting_ >= maxNesting)
        throwMalformed("sprites or action blocks are nested more than " + std::to_string(maxNesting) + " deep");
    return {nesting_, nesting_ + 1};
}

} // namespace lumetra::SwfLib
