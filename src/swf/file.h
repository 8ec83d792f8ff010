// A whole movie: its header and its tags, parsed from bytes or written to them.
#pragma once

#include "swf/tag.h"

namespace lumetra::SwfLib {

struct SwfFile : SwfFilters {
    bool compressed = true;
    std::uint8_t version = 7;
    float frameRate = 12;
    SwfRect frameSize{0, 0, 11000, 8000};
    std::uint16_t frameCount = 0; ///< As parsed; writing counts the frames anew.
    HeldMemory memory;            ///< Of the tags that were parsed.
    SwfTags tags;                 ///< A builder ends them with `SwfTagEnd`.

    SwfFile() = default;
    SwfFile(bool compressed, std::uint8_t version, std::int32_t width, std::int32_t height, float frameRate)
        : compressed(compressed), version(version), frameRate(frameRate), frameSize{0, 0, width, height} {}

    /// Whether the bytes begin as a plain or a zlib-compressed movie does.
    static bool hasSignature(ByteView image);

    void parse(ByteView image);
    /// Frees the tags as soon as it has their bytes, to make room for compressing those.
    Bytes write() &&;

    /// The length before compression.
    std::size_t computeSize() const;
    std::ptrdiff_t countFrames() const { return tags.countFrames(); }

private:
    void write(SwfOutputStream& out) const;
};

} // namespace lumetra::SwfLib
