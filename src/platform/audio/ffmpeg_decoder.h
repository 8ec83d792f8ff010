// WMA, MP3 and compressed WAV decoded from memory through FFmpeg.
#pragma once

#include "platform/audio/codec.h"

namespace lumetra {

enum class AudioContainer { Wave, Mp3, Asf };

/// Reads `file` as `container` and as nothing else, and delivers all of it in the format that it starts with. Damaged
/// packets are skipped unless they make up most of the sound. Throws `CodecError`.
void decodeWithFfmpeg(ByteView file, AudioContainer container, const PcmSink& sink);

} // namespace lumetra
