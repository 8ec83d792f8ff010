// zlib streams, for the body of a movie and for pixels.
#pragma once

#include "platform/bytes.h"

namespace lumetra::SwfLib {

enum class CompressionLevel { Default = 6, Best = 9 };

/// Appends one complete zlib stream to `target` and returns its length.
std::size_t swfCompress(ByteView source, Bytes& target, CompressionLevel level);

/// Turns the bytes from `start` on into such a stream, in no more than twice their memory.
void swfCompressInPlace(Bytes& bytes, std::size_t start, CompressionLevel level);

/// Inflates a stream that must hold exactly `expectedLength` bytes.
Bytes swfUncompress(ByteView source, std::size_t expectedLength);

} // namespace lumetra::SwfLib
