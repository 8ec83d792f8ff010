// Single records to and from hexadecimal text.
#pragma once

#include "support/hex.h"
#include "swf/tag.h"

#include <optional>

namespace lumetra::SwfLib {

// The first pass only measures, so that the second can be given the exact size. Version and alpha
// have to match in both, as either may change how many bytes a record takes.
template <class Record> std::string written(Record&& record, std::uint8_t version = 7) {
    SwfOutputStream measure;
    measure.version = version;
    measure.alpha = true;
    record.write(measure);
    SwfOutputStream out(measure.position());
    out.version = version;
    out.alpha = true;
    record.write(out);
    return toHex(std::move(out).finish());
}

/// A tag with the header that fits its body.
inline std::string tag(int code, const std::string& body) {
    const std::size_t length = fromHex(body).size();
    // The length has six bits, of which 63 marks a long header, so 62 is the longest short body:
    // code 12 with 4 bytes gives 0x0304, written as 04 03.
    const bool isLong = length >= 63;
    SwfOutputStream out(isLong ? 6 : 2);
    out.writeU16(code << 6 | (isLong ? 63 : length));
    if (isLong)
        out.writeU32(length);
    return toHex(std::move(out).finish()) + (body.empty() ? "" : " ") + body;
}

inline std::string repeated(const std::string& bytes, int count) {
    // A count of zero or less still gives one copy.
    std::string text = bytes;
    while (--count > 0)
        text += ' ' + bytes;
    return text;
}

/// The tags, with an End tag behind them.
inline SwfTags parsed(const std::string& tags, std::uint8_t version = 7) {
    const Bytes bytes = fromHex(tags + " 00 00");
    SwfInputStream in(bytes);
    in.version = version;
    SwfTags list;
    list.read(in);
    return list;
}

inline std::optional<SwfException::Code> failureCodeOf(auto action) {
    // Exceptions of other types pass through to the caller.
    try {
        action();
    } catch (const SwfException& failure) {
        return failure.code;
    }
    return std::nullopt;
}

} // namespace lumetra::SwfLib
