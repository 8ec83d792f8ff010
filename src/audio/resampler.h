// Sound brought to one of the four sample rates that a movie can carry.
#pragma once

#include "audio/pcm.h"

namespace lumetra::adlib {

/// The first of 5512, 11025, 22050 and 44100 that is not below `rate`; 44100 for any higher one.
std::uint32_t RoundUpToSwfRate(std::uint32_t rate);

/// Resamples to `requestedRate`, or to the sound's own when that is 0, rounded up to a SWF rate.
PcmSound ConvertPcm(PcmSound sound, std::uint32_t requestedRate);

} // namespace lumetra::adlib
