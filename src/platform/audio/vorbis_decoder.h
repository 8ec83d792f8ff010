// Ogg Vorbis decoded from memory through vorbisfile.
#pragma once

#include "platform/audio/codec.h"

namespace lumetra {

/// Holes in the stream are skipped. The links of a chained file each arrive in their own format. Throws `CodecError`.
void decodeVorbis(ByteView file, const PcmSink& sink);

} // namespace lumetra
