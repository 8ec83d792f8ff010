/*
 * Turns bytes into padded Base64 text and back, both by way of one alphabet: the encoder indexes
 * it, and the decoder uses a reverse table built from it at compile time. Neither direction
 * reports an error.
 */
#include "platform/base64.h"

#include <algorithm>
#include <array>

namespace lumetra {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t bytesPerLine = 57;

constexpr auto digitValues = [] {
    std::array<std::int8_t, 256> values;
    values.fill(-1);
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        values[alphabet[i]] = static_cast<std::int8_t>(i);
    return values;
}();

} // namespace

std::string encodeBase64(ByteView bytes) {
    std::string text;
    for (std::size_t start = 0; start < bytes.size(); start += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - start);
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 3; ++i)
            group = group << 8 | (i < count ? bytes[start + i] : 0);
        // A group of n bytes yields n + 1 digits: a lone byte 0x41 becomes 0x410000, whose first
        // two digits are "QQ", and "==" fills the rest.
        for (std::size_t i = 0; i < 4; ++i)
            text += i <= count ? alphabet[group >> (18 - 6 * i) & 63] : '=';
        if ((start + count) % bytesPerLine == 0)
            text += "\r\n";
    }
    return text;
}

Bytes decodeBase64(std::string_view text) {
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const unsigned char c : text) {
        if (digitValues[c] < 0)
            continue;
        // Digits already used shift out at the top, and fewer than eight bits left at the end are
        // dropped.
        bits = bits << 6 | digitValues[c];
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> bitCount));
        }
    }
    return bytes;
}

} // namespace lumetra
