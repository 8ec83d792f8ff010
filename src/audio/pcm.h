// Decoded sound: 16-bit PCM, and the ways to it from other sample types and from a codec's blocks.
#pragma once

#include "audio/audio_error.h"
#include "audio/wave_format.h"
#include "platform/audio/codec.h"

namespace lumetra::adlib {

/// 16-bit little-endian samples; two channels are interleaved left, then right.
struct PcmSound {
    WaveFormat format;
    Bytes pcm;
};

/// Throws unless there are one or two channels and the rate is at least 100 Hz.
void checkChannelsAndRate(unsigned channels, std::uint32_t sampleRate);

/// Throws when a sound of this many bytes is over `maxResourceBytes`, or the load has no room for it.
void checkSoundSize(std::uint64_t bytes);

/// Passes the sound on unless nothing of its file was decoded.
PcmSound requireSamples(PcmSound sound, const char* name);

/// Converts integers of up to 32 bits or floats of 32 or 64. An incomplete block at the end is dropped.
PcmSound toPcm16(const WaveFormat& format, ByteView samples);

/// The first block gives the sound its format, which the others must share.
void appendBlock(PcmSound& sound, const PcmBlock& block);

} // namespace lumetra::adlib
