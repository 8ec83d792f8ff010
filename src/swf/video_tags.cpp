/*
 * Reads and writes the definition of an embedded video and its single frames. The picture data
 * passes through as raw bytes and is not decoded.
 */
#include "swf/video_tags.h"

namespace lumetra::SwfLib {
namespace {

constexpr int maxDeblocking = 5;
constexpr int maxCodec = 7;

} // namespace

// The members are initialised in the order of their declaration, which is the order of the fields
// in the stream.
SwfTagDefineVideoStream::SwfTagDefineVideoStream(SwfInputStream& in)
    : SwfDefinitionTag(TagCode::DefineVideoStream, in), numFrames(in.readU16()), width(in.readU16()),
      height(in.readU16()) {
    in.readBits(4);
    deblocking = in.readBits(3);
    smoothing = in.readBit();
    codec = in.readU8();
    // Three bits can hold up to 7, so a deblocking level of 6 or 7 is refused here.
    if (deblocking > maxDeblocking || codec > maxCodec)
        throwMalformed("a video has an unknown format");
}

void SwfTagDefineVideoStream::writeBody(SwfOutputStream& out) const {
    for (const std::uint16_t field : {characterId, numFrames, width, height})
        out.writeU16(field);
    // Seven bits cover the four that the reader discards, which become 0, and the three of the
    // level. Level 5 with smoothing gives the byte 00001011.
    out.writeBits(7, deblocking, "A deblocking level");
    out.writeBit(smoothing);
    out.writeU8(codec);
}

SwfTagVideoFrame::SwfTagVideoFrame(SwfInputStream& in) : SwfTag(TagCode::VideoFrame) {
    in.readCharacterId(streamId);
    frameNum = in.readU16();
    videoData = toBytes(in.readRestOfTag());
}

void SwfTagVideoFrame::writeBody(SwfOutputStream& out) const {
    out.writeU16(streamId);
    out.writeU16(frameNum);
    out.writeBytes(videoData);
}

} // namespace lumetra::SwfLib
