/*
 * Converts between the fields of a format record and its bytes. Reading accepts the short form and
 * resolves extensible records to their real tag; writing produces the long form with nothing after
 * it.
 */
#include "audio/wave_format.h"

#include "audio/little_endian.h"

namespace lumetra::adlib {
namespace {

/// PCM files usually leave out the record's last field, the size of what follows it.
constexpr std::size_t shortRecordSize = 16;
// The subformat is a GUID whose first two bytes hold the ordinary format tag.
constexpr std::size_t subformatOffset = 24;

} // namespace

// The tag keeps its default, Pcm. Stereo at 44100 Hz gets blocks of 4 bytes and 176400 bytes per
// second.
WaveFormat WaveFormat::pcm16(unsigned channels, std::uint32_t sampleRate) {
    const auto blockAlign = static_cast<std::uint16_t>(channels * sizeof(std::int16_t));
    return {.channels = static_cast<std::uint16_t>(channels),
            .sampleRate = sampleRate,
            .bytesPerSecond = sampleRate * blockAlign,
            .blockAlign = blockAlign,
            .bitsPerSample = 16};
}

std::optional<WaveFormat> WaveFormat::read(ByteView record) {
    if (record.size() < shortRecordSize)
        return std::nullopt;
    WaveFormat format{.formatTag = loadAt<FormatTag>(record, 0),
                      .channels = loadAt<std::uint16_t>(record, 2),
                      .sampleRate = loadAt<std::uint32_t>(record, 4),
                      .bytesPerSecond = loadAt<std::uint32_t>(record, 8),
                      .blockAlign = loadAt<std::uint16_t>(record, 12),
                      .bitsPerSample = loadAt<std::uint16_t>(record, 14)};
    if (format.formatTag == FormatTag::Extensible) {
        // The tag ends at byte 26, beyond the 16 bytes checked above.
        if (record.size() < subformatOffset + sizeof(FormatTag))
            return std::nullopt;
        format.formatTag = loadAt<FormatTag>(record, subformatOffset);
    }
    return format;
}

// The fields are written singly, in the order in which `read` expects them. They add up to 18
// bytes, which must match `recordSize`, since EncodePcmToWave declares that as the chunk's size.
void WaveFormat::write(Bytes& out) const {
    constexpr std::uint16_t extraSize = 0;
    appendValue(out, formatTag);
    appendValue(out, channels);
    appendValue(out, sampleRate);
    appendValue(out, bytesPerSecond);
    appendValue(out, blockAlign);
    appendValue(out, bitsPerSample);
    appendValue(out, extraSize);
}

} // namespace lumetra::adlib
