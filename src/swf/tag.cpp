/*
 * Reads and writes lists of tags, each a header with a code and a length followed by a body.
 * Writing takes two passes: one into a measuring stream, which stores the size of each body, and
 * one that puts out headers from those sizes. Reading narrows the stream's `tagEnd` to one tag at
 * a time.
 */
#include "swf/tag.h"

#include "swf/tag_factory.h"

#include <algorithm>

namespace lumetra::SwfLib {
namespace {

// The header holds the code above a six-bit length, whose largest value announces a 32-bit length.
constexpr int lengthBits = 6;
constexpr std::size_t longLength = 63;

} // namespace

void SwfTag::writeHeader(SwfOutputStream& out) const {
    // A 62-byte body still fits the short form. At 63 the length would look like the long-form
    // mark.
    const bool isLong = longHeader || size >= longLength;
    out.writeU16(static_cast<int>(code) << lengthBits | (isLong ? longLength : size), "A tag code");
    if (isLong)
        out.writeU32(size, "A tag");
}

void SwfTag::write(SwfOutputStream& out) {
    out.tagCode = code;
    if (out.isMeasuring()) {
        update();
        const std::size_t start = out.position();
        writeBody(out);
        size = out.position() - start;
        writeHeader(out);
    } else {
        writeHeader(out);
        const std::size_t end = out.position() + size;
        writeBody(out);
        // The body must come out exactly as long as it was measured, or the header already written
        // would be wrong.
        out.expectPosition(end);
    }
}

void SwfTags::read(SwfInputStream& in) {
    // Saved because `tagEnd` is replaced for each tag inside the loop.
    const std::size_t end = in.tagEnd;
    while (in.position() + 2 <= end) {
        // For example, 0x0243 is code 9 with a length of 3.
        const std::uint16_t header = in.readU16();
        std::size_t length = header & longLength;
        const bool isLong = length == longLength;
        if (isLong) {
            if (in.position() + 4 > end && in.remaining() >= 4)
                break;
            length = in.readU32();
        }

        const ScopedValue body(in.tagEnd, in.positionAfter(length));
        in.tagCode = static_cast<TagCode>(header >> lengthBits);
        SwfTag& tag = add(readTag(in));
        tag.size = length;
        tag.longHeader |= isLong && length != longLength;

        // The header decides where the next tag begins, however much of the body the record understood.
        in.seek(in.tagEnd);
        if (tag.code == TagCode::End)
            break;
    }
}

void SwfTags::write(SwfOutputStream& out) const {
    for (const auto& tag : *this)
        tag->write(out);
}

std::size_t SwfTags::computeSize(std::uint8_t version) const {
    SwfOutputStream measure;
    measure.version = version;
    write(measure);
    return measure.position();
}

std::ptrdiff_t SwfTags::countFrames() const {
    return std::ranges::count(*this, TagCode::ShowFrame, &SwfTag::code);
}

} // namespace lumetra::SwfLib
