// A WAVE image's PCM encoded as the MP3 frames that a movie carries.
#pragma once

#include "audio/mp3_frames.h"
#include "audio/wave_image.h"

namespace lumetra::adlib {

struct Mp3Settings {
    /// Held to 160, and moved to the nearest that the sample rate has; 0 leaves it to the encoder.
    std::uint32_t kilobitsPerSecond = 0;
    /// One of the MP3 rates; 0 leaves it to the encoder.
    std::uint32_t sampleRate = 0;
};

/// `wave` has a SWF rate, as the decoders deliver it. Throws `AudioError`.
Mp3Info EncodePcmToMp3(const WaveInfo& wave, const Mp3Settings& settings);

} // namespace lumetra::adlib
