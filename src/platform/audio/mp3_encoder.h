// Constant-bitrate MP3 encoded through LAME.
#pragma once

#include "platform/audio/codec.h"

namespace lumetra {

/// Encodes one or two channels into frames that each stand alone, with no tag before or after them. An output rate or
/// a bitrate of 0 is left to the encoder, and a bitrate that the output rate lacks becomes the nearest one that it
/// has. Throws `CodecError`.
Bytes encodeMp3(const PcmBlock& sound, std::uint32_t outputRate, unsigned kilobitsPerSecond);

} // namespace lumetra
