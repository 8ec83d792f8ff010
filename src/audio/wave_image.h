// PCM carried as a RIFF/WAVE file in memory.
#pragma once

#include "audio/audio_error.h"
#include "audio/wave_format.h"

namespace lumetra::adlib {

/// A WAVE image of 8-bit or 16-bit PCM in one or two channels.
struct WaveInfo {
    Bytes image;
    WaveFormat format;
    std::size_t dataOffset = 0;
    std::size_t dataSize = 0;
    std::uint32_t samplesPerChannel = 0;

    /// The bytes of the data chunk.
    ByteView samples() const& { return ByteView(image).subspan(dataOffset, dataSize); }
    ByteView samples() const&& = delete;
};

Bytes EncodePcmToWave(const WaveFormat& format, Bytes pcm);

/// Throws `AudioError` when the image cannot be used.
WaveInfo ParseWave(Bytes image);

} // namespace lumetra::adlib
