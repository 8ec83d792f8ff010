/*
 * Finds the frames in a run of MP3 bytes by reading one header after another. ScanMp3Frames
 * searches byte by byte for a first valid header, then jumps from frame to frame by the computed
 * length until a header fails or a frame is cut short. ParseMp3Header decodes each header through
 * the version tables and may borrow missing values from the header before it.
 */
#include "audio/mp3_frames.h"

#include <array>

namespace lumetra::adlib {
namespace {

constexpr std::size_t headerSize = 4;
// The sync pattern is the top eleven bits, so a value has them all set exactly when it is not
// below this number.
constexpr std::uint32_t syncBits = 0xFFE00000;
constexpr unsigned reservedEmphasis = 2;
// Also the length of the bitrate tables: refusing index 15 before the lookup keeps the other
// indexes, 0 to 14, in range.
constexpr unsigned invalidBitrateIndex = 15;
constexpr std::uint32_t mpeg1SamplesPerFrame = 1152;
constexpr std::uint32_t mpeg2SamplesPerFrame = 576;

/// What the header's indexes stand for in Layer III; 0 is free format or reserved.
struct VersionFacts {
    std::array<std::uint32_t, invalidBitrateIndex> kilobitsPerSecond;
    std::array<std::uint32_t, 4> sampleRates;
    std::uint32_t samplesPerFrame;
};

constexpr std::array<std::uint32_t, invalidBitrateIndex> mpeg1Bitrates = {0,   32,  40,  48,  56,  64,  80, 96,
                                                                          112, 128, 160, 192, 224, 256, 320};
constexpr std::array<std::uint32_t, invalidBitrateIndex> mpeg2Bitrates = {0,  8,  16, 24,  32,  40,  48, 56,
                                                                          64, 80, 96, 112, 128, 144, 160};

/// In the order of `MpegVersion`.
constexpr VersionFacts versions[] = {
    {mpeg2Bitrates, {11025, 12000, 8000}, mpeg2SamplesPerFrame},
    {},
    {mpeg2Bitrates, {22050, 24000, 16000}, mpeg2SamplesPerFrame},
    {mpeg1Bitrates, {44100, 48000, 32000}, mpeg1SamplesPerFrame},
};

template <class T = unsigned> T field(std::uint32_t bits, int lowestBit, int width) {
    return static_cast<T>(bits >> lowestBit & ((1u << width) - 1));
}

/// The fields that stand for themselves.
Mp3Header plainFields(std::uint32_t bits) {
    return {.version = field<MpegVersion>(bits, 19, 2),
            .layer = field<MpegLayer>(bits, 17, 2),
            .protection = field<bool>(bits, 16, 1),
            .padding = field<bool>(bits, 9, 1),
            .isPrivate = field<bool>(bits, 8, 1),
            .channelMode = field<ChannelMode>(bits, 6, 2),
            .modeExtension = field<std::uint8_t>(bits, 4, 2),
            .copyright = field<bool>(bits, 3, 1),
            .original = field<bool>(bits, 2, 1),
            .emphasis = field<std::uint8_t>(bits, 0, 2)};
}

// `offset` must not lie beyond the data, or the unsigned subtraction wraps around. ScanMp3Frames
// keeps to this by moving only within the bytes that remain.
std::optional<Mp3Header> headerAt(ByteView data, std::size_t offset, const Mp3Header* previous) {
    if (data.size() - offset < headerSize)
        return std::nullopt;
    // The header is big-endian, so the first byte ends up highest.
    std::uint32_t bits = 0;
    for (const std::uint8_t byte : data.subspan(offset, headerSize))
        bits = bits << 8 | byte;
    return ParseMp3Header(bits, previous);
}

} // namespace

ByteView Mp3Info::frameBytes(std::size_t first, std::size_t count) const& {
    if (count == 0)
        return {};
    // Frames lie back to back, so one span covers them all. A range outside the list makes `at`
    // throw std::out_of_range.
    const std::size_t start = frames.at(first).offset;
    const Mp3Frame& last = frames.at(first + count - 1);
    return ByteView(data).subspan(start, last.offset + last.length - start);
}

std::optional<Mp3Header> ParseMp3Header(std::uint32_t bits, const Mp3Header* previous) {
    Mp3Header header = plainFields(bits);
    const unsigned bitrateIndex = field(bits, 12, 4);
    const unsigned rateIndex = field(bits, 10, 2);
    if (bits < syncBits || header.emphasis == reservedEmphasis || bitrateIndex == invalidBitrateIndex)
        return std::nullopt;

    // Without a previous header the reserved value stays, and the checks below then refuse the
    // header.
    const auto inherit = [&]<class T>(T Mp3Header::*member, T value, T reserved) {
        header.*member = previous && value == reserved ? previous->*member : value;
    };
    inherit(&Mp3Header::version, header.version, MpegVersion::Reserved);
    inherit(&Mp3Header::layer, header.layer, MpegLayer::Reserved);
    // The row must be chosen after the version has been inherited. A version still reserved
    // selects the empty row, whose zero rates lead to refusal.
    const VersionFacts& facts = versions[static_cast<int>(header.version)];
    inherit(&Mp3Header::bitrate, facts.kilobitsPerSecond[bitrateIndex] * 1000, 0u);
    inherit(&Mp3Header::sampleRate, facts.sampleRates[rateIndex], 0u);
    if (header.layer != MpegLayer::Layer3 || header.bitrate == 0 || header.sampleRate == 0)
        return std::nullopt;

    // At 128000 bit/s and 44100 Hz an MPEG-1 frame has 144 * 128000 / 44100 = 417 bytes, or 418
    // with padding. The division comes last because it cuts off the fraction.
    header.frameLength = facts.samplesPerFrame / 8 * header.bitrate / header.sampleRate + header.padding;
    return header;
}

Mp3Info ScanMp3Frames(Bytes data) {
    Mp3Info info{.data = std::move(data)};
    std::size_t offset = 0;
    std::optional<Mp3Header> header;
    while (offset < info.data.size() && !(header = headerAt(info.data, offset, nullptr)))
        ++offset;

    // A last frame that runs past the end is left out. Even the lowest bitrate at the highest rate
    // gives a length above zero, so each turn moves forward.
    while (header && header->frameLength <= info.data.size() - offset) {
        if (info.frames.empty()) {
            info.header = *header;
            info.samplesPerFrame = versions[static_cast<int>(header->version)].samplesPerFrame;
        }
        info.frames.push_back({offset, header->frameLength});
        offset += header->frameLength;
        header = headerAt(info.data, offset, &*header);
    }
    return info;
}

} // namespace lumetra::adlib
