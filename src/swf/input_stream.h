// Checked reading of integers, strings and bit fields from the bytes of a movie.
#pragma once

#include "platform/budget.h"
#include "platform/bytes.h"
#include "platform/scoped_value.h"
#include "swf/character_ids.h"
#include "swf/stream_state.h"

#include <bitset>

namespace lumetra::SwfLib {

/// Tags and actions whose bit is set are kept as raw bytes even though they have a record class.
struct SwfFilters {
    std::bitset<tagCodeCount> tagFilter;
    std::bitset<256> actionFilter;
};

struct SwfActions;

/// A list of actions that follows the action whose fields give its size.
struct SwfBlockSize {
    SwfActions* actions;
    std::size_t size;
};
using SwfBlockSizes = SwfVector<SwfBlockSize>;

class SwfInputStream : public SwfStreamState, public SwfFilters {
public:
    explicit SwfInputStream(ByteView data, const SwfFilters& filters = {});

    std::size_t tagEnd;           ///< Where the body of the tag, or the script, being read ends.
    std::size_t actionLength = 0; ///< The payload length of the action being read.
    SwfBlockSizes blocks;         ///< Announced by the fields of the action being read, to be read after it.
    HeldMemory memory;            ///< Of the records that have been counted.

    std::size_t position() const { return position_; }
    std::size_t remaining() const { return data_.size() - position_; }
    bool hasMoreInTag() const { return position_ < tagEnd; }
    /// Throws when the fields read so far have gone past the end of their tag.
    void checkInsideTag() const;

    /// The position `length` bytes on, which must lie within the data.
    std::size_t positionAfter(std::size_t length) const;
    void seek(std::size_t position);
    void skip(std::size_t length) { readBytes(length); }
    ByteView bytesSince(std::size_t start) const { return data_.subspan(start, position_ - start); }

    std::uint8_t peekU8() const { return data_[positionAfter(1) - 1]; }
    std::uint8_t readU8() { return readBytes(1)[0]; }
    std::uint16_t readU16();
    std::uint32_t readU32();
    std::int16_t readS16() { return static_cast<std::int16_t>(readU16()); }
    std::int32_t readS32() { return static_cast<std::int32_t>(readU32()); }

    /// Reads into `field` and registers it for renumbering.
    void readCharacterId(CharacterId& field);

    ByteView readBytes(std::size_t length);
    ByteView readRestOfTag();
    SwfString readString();
    /// A length byte, then that many bytes without a terminator.
    SwfString readFixedString() { return SwfString(asText(readBytes(readU8()))); }

    bool readBit();
    std::uint32_t readBits(int width);
    std::int32_t readSignedBits(int width);
    void alignBits() { bitMask_ = 0; }

    /// To be called for each record of a list that has no small bound of its own: a few bits can stand for one, and
    /// deflated data for a thousand times as many.
    void countRecords(std::size_t count = 1);

    /// Counts one level of sprites or action blocks for as long as the result lives.
    ScopedValue<int> nest();

    /// Lets no read go past `end` for as long as the result lives, where fields must stay inside what holds them.
    ScopedValue<std::size_t> endReadsAt(std::size_t end) { return {readEnd_, end}; }

private:
    ByteView data_;
    std::size_t position_ = 0;
    std::size_t readEnd_;
    std::size_t rereadAllowance_;
    int nesting_ = 0;
    std::uint8_t bitMask_ = 0;
    std::uint8_t bitByte_ = 0;
};

} // namespace lumetra::SwfLib
