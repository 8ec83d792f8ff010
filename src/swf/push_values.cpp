#include "swf/push_values.h"

#include <bit>

namespace lumetra::SwfLib {
namespace {

void write(SwfOutputStream& out, const SwfString& value) {
    out.writeString(value);
}

void write(SwfOutputStream& out, bool value) {
    out.writeU8(value);
}

void write(SwfOutputStream& out, std::int32_t value) {
    out.writeS32(value);
}

// A double is stored as two little-endian halves, the high one first.
void write(SwfOutputStream& out, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    out.writeU32(bits >> 32);
    out.writeU32(bits & 0xFFFF'FFFF);
}

} // namespace

void writeValue(SwfOutputStream& out, const SwfValue& value) {
    std::visit(
        [&](const auto& typed) {
            out.writeU8(typed.type);
            write(out, typed.value);
        },
        value);
}

} // namespace lumetra::SwfLib
