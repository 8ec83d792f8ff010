// What of a sound file FFmpeg's demuxers read. They would unpack its tags and metadata, none of which the sound needs,
// at a cost that grows faster than their size: the tags around the sound are left out, and each tag or object within
// the file reads as padding, which the demuxers skip unread.
#pragma once

#include "platform/audio/ffmpeg_decoder.h"
#include "platform/budget.h"

#include <span>
#include <string_view>
#include <vector>

namespace lumetra {

ByteView withoutLeadingZeros(ByteView bytes);
ByteView withoutLeadingTags(ByteView file);
ByteView withoutTrailingTags(ByteView mp3File);

class DemuxerInput {
public:
    DemuxerInput(ByteView file, AudioContainer container);

    std::size_t size() const { return bytes_.size(); }
    /// Copies the bytes from `position` on, as many as there are and `target` has room for, and says how many.
    std::size_t read(std::size_t position, std::span<std::uint8_t> target) const;

private:
    void maskChunks();
    void maskObjects();
    void mask(std::size_t at);

    ByteView bytes_;
    std::string_view paddingId_; ///< What each masked id reads as.
    std::vector<std::size_t> maskedIds_;
    HeldMemory memory_;
};

} // namespace lumetra
