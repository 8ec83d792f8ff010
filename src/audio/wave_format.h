// The record that describes a sound's bytes, as the "fmt " chunk of a WAVE file holds it.
#pragma once

#include "platform/bytes.h"

#include <cstdint>
#include <optional>

namespace lumetra::adlib {

/// The tags that are told apart here; any other stands for a compressed encoding.
enum class FormatTag : std::uint16_t { Pcm = 1, Float = 3, Extensible = 0xFFFE };

struct WaveFormat {
    static constexpr std::uint32_t recordSize = 18;

    FormatTag formatTag = FormatTag::Pcm;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t bytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;

    static WaveFormat pcm16(unsigned channels, std::uint32_t sampleRate);

    /// An extensible record gets the tag of its subformat. Nothing when the record is too short.
    static std::optional<WaveFormat> read(ByteView record);
    void write(Bytes& out) const;

    /// Of an uncompressed sound, whose samples each fill a whole number of bytes.
    std::size_t bytesPerSample() const { return (bitsPerSample + 7u) / 8; }

    bool operator==(const WaveFormat&) const = default;
};

} // namespace lumetra::adlib
