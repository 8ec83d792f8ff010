// MP3 bytes divided into their frames.
#pragma once

#include "platform/bytes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace lumetra::adlib {

enum class MpegVersion { Mpeg25, Reserved, Mpeg2, Mpeg1 };
enum class MpegLayer { Reserved, Layer3, Layer2, Layer1 };
enum class ChannelMode { Stereo, JointStereo, DualChannel, Mono };

struct Mp3Header {
    MpegVersion version{};
    MpegLayer layer{};
    /// Set when the frame has no CRC.
    bool protection = false;
    /// In bit/s.
    std::uint32_t bitrate = 0;
    std::uint32_t sampleRate = 0;
    bool padding = false;
    bool isPrivate = false;
    ChannelMode channelMode{};
    std::uint8_t modeExtension = 0;
    bool copyright = false;
    bool original = false;
    std::uint8_t emphasis = 0;
    std::uint32_t frameLength = 0;
};

struct Mp3Frame {
    std::size_t offset = 0;
    std::size_t length = 0;
};

/// MP3 bytes with their unbroken run of complete Layer III frames. Without any frame, all but `data` is zero.
struct Mp3Info {
    Bytes data;
    std::vector<Mp3Frame> frames;
    /// That of the first frame.
    Mp3Header header;
    std::uint32_t samplesPerFrame = 0;

    std::uint32_t totalSamples() const { return static_cast<std::uint32_t>(frames.size()) * samplesPerFrame; }

    /// The bytes of `count` frames in a row.
    ByteView frameBytes(std::size_t first, std::size_t count) const&;
    ByteView frameBytes(std::size_t first, std::size_t count) const&& = delete;
};

/// Nothing unless `bits` is a Layer III header. A field with a reserved or free value takes that of the `previous`
/// header, and makes a first header invalid.
std::optional<Mp3Header> ParseMp3Header(std::uint32_t bits, const Mp3Header* previous = nullptr);

Mp3Info ScanMp3Frames(Bytes data);

} // namespace lumetra::adlib
