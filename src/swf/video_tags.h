// The tags of embedded video, which reach a movie only by import.
#pragma once

#include "swf/tag.h"

namespace lumetra::SwfLib {

struct SwfTagDefineVideoStream final : SwfDefinitionTag {
    std::uint16_t numFrames, width, height;
    bool smoothing;
    std::uint8_t deblocking;
    std::uint8_t codec;

    explicit SwfTagDefineVideoStream(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

struct SwfTagVideoFrame final : SwfTag {
    CharacterId streamId;
    std::uint16_t frameNum;
    Bytes videoData;

    explicit SwfTagVideoFrame(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

} // namespace lumetra::SwfLib
