// Numbers in the byte order of WAVE files and PCM samples, at any alignment.
#pragma once

#include "platform/bytes.h"

#include <bit>
#include <cstring>

namespace lumetra::adlib {

static_assert(std::endian::native == std::endian::little);

/// The caller has made sure that the value lies inside `bytes`.
template <class T> T loadAt(ByteView bytes, std::size_t offset) {
    T value;
    std::memcpy(&value, bytes.subspan(offset, sizeof value).data(), sizeof value);
    return value;
}

template <class T> void storeAt(std::span<std::uint8_t> bytes, std::size_t offset, T value) {
    std::memcpy(bytes.subspan(offset, sizeof value).data(), &value, sizeof value);
}

template <class T> void appendValue(Bytes& bytes, T value) {
    append(bytes, {reinterpret_cast<const std::uint8_t*>(&value), sizeof value});
}

} // namespace lumetra::adlib
