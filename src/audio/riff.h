// The chunks of a RIFF/WAVE file, walked without trusting the sizes that they declare.
#pragma once

#include "platform/bytes.h"

#include <optional>
#include <string_view>

namespace lumetra::adlib {

constexpr std::string_view riffId = "RIFF";
constexpr std::string_view waveId = "WAVE";
constexpr std::string_view formatChunkId = "fmt ";
constexpr std::string_view dataChunkId = "data";

/// An id and a 32-bit size.
constexpr std::size_t chunkHeaderSize = 8;

struct RiffChunk {
    std::uint32_t declaredSize = 0;
    /// Shorter than declared when the file ends first.
    ByteView data;
};

class WaveChunks {
public:
    /// Nothing unless the file starts as RIFF/WAVE.
    static std::optional<WaveChunks> open(ByteView file);

    /// The next chunk with this id, searched from behind the one found last.
    std::optional<RiffChunk> find(std::string_view id);

private:
    explicit WaveChunks(ByteView unread) : unread_(unread) {}

    ByteView unread_;
};

} // namespace lumetra::adlib
