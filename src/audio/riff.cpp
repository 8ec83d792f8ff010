/*
 * Walks a WAVE file's chunks forward only, through a view of the unread bytes that each search
 * shortens. Chunks passed over are not seen again, so callers ask for them in file order.
 */
#include "audio/riff.h"

#include "audio/little_endian.h"

#include <algorithm>

namespace lumetra::adlib {

std::optional<WaveChunks> WaveChunks::open(ByteView file) {
    // The RIFF chunk's own size is not read: programs that write to a pipe cannot fill it in.
    const std::string_view text = asText(file);
    if (text.size() < chunkHeaderSize || !text.starts_with(riffId) || !text.substr(chunkHeaderSize).starts_with(waveId))
        return std::nullopt;
    return WaveChunks(file.subspan(chunkHeaderSize + waveId.size()));
}

std::optional<RiffChunk> WaveChunks::find(std::string_view id) {
    while (unread_.size() >= chunkHeaderSize) {
        const bool found = asText(unread_).starts_with(id);
        // The size follows the id directly, which holds only for ids of four characters.
        const auto size = loadAt<std::uint32_t>(unread_, id.size());
        const ByteView body = unread_.subspan(chunkHeaderSize);
        // Odd chunks are padded to an even length, 5 to 6. In 32 bits the largest size would wrap
        // to 0.
        const std::uint64_t paddedSize = std::uint64_t{size} + size % 2;
        unread_ = body.subspan(std::min<std::uint64_t>(paddedSize, body.size()));
        if (found)
            return RiffChunk{size, body.first(std::min<std::size_t>(size, body.size()))};
    }
    return std::nullopt;
}

} // namespace lumetra::adlib
