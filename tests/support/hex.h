// Bytes written as hexadecimal text, so that a test shows a record the way the format lays it out.
#pragma once

#include "platform/bytes.h"
#include "platform/text.h"

#include <sstream>

namespace lumetra {

inline Bytes fromHex(const std::string& text) {
    Bytes bytes;
    std::istringstream in(text);
    for (unsigned byte; in >> std::hex >> byte;)
        bytes.push_back(static_cast<std::uint8_t>(byte));
    return bytes;
}

inline std::string toHex(ByteView bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes)
        text += formatText(text.empty() ? "%02X" : " %02X", byte);
    return text;
}

} // namespace lumetra
