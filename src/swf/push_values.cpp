/*
 * Reads and writes one pushed value as a type byte followed by its payload. The type byte is the
 * index of the alternative in SwfValue, so reordering the variant would change the format.
 * std::visit then picks the read() or write() overload by the type of the alternative's value
 * member, and a new payload type needs a pair of its own.
 */
#include "swf/push_values.h"

#include <bit>

namespace lumetra::SwfLib {
namespace {

void read(SwfInputStream& in, SwfString& value) {
    value = in.readString();
}
void write(SwfOutputStream& out, const SwfString& value) {
    out.writeString(value);
}

void read(SwfInputStream& in, std::uint8_t& value) {
    value = in.readU8();
}
void write(SwfOutputStream& out, std::uint8_t value) {
    out.writeU8(value);
}

void read(SwfInputStream& in, std::uint16_t& value) {
    value = in.readU16();
}
void write(SwfOutputStream& out, std::uint16_t value) {
    out.writeU16(value);
}

void read(SwfInputStream& in, std::int32_t& value) {
    value = in.readS32();
}
void write(SwfOutputStream& out, std::int32_t value) {
    out.writeS32(value);
}

void read(SwfInputStream& in, float& value) {
    value = std::bit_cast<float>(in.readU32());
}
void write(SwfOutputStream& out, float value) {
    out.writeU32(std::bit_cast<std::uint32_t>(value));
}

// A double is stored as two little-endian halves, the high one first.
void read(SwfInputStream& in, double& value) {
    // Read in a statement of its own, because the operands of | have no fixed order of evaluation.
    // The double 1.0 is stored as 0x3FF00000 and then 0.
    const std::uint64_t high = in.readU32();
    value = std::bit_cast<double>(high << 32 | in.readU32());
}
void write(SwfOutputStream& out, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    out.writeU32(bits >> 32);
    out.writeU32(bits & 0xFFFF'FFFF);
}

// Turns a run-time type byte into an alternative by trying the indexes in turn. Type 2 fails
// against 0 and 1 and then builds SwfValueNull; a byte past the last alternative reaches the end
// of the recursion and throws.
template <std::size_t type = 0> SwfValue valueOfType(std::size_t wanted) {
    if constexpr (type == std::variant_size_v<SwfValue>)
        throwMalformed("a pushed value has an unknown type");
    else
        return wanted == type ? SwfValue(std::in_place_index<type>) : valueOfType<type + 1>(wanted);
}

} // namespace

SwfValue readValue(SwfInputStream& in) {
    in.countRecords();
    SwfValue value = valueOfType(in.readU8());
    std::visit(
        [&]<class Value>(Value& typed) {
            // Null and undefined have no value member and no payload, so their type byte is the
            // whole record.
            if constexpr (!std::is_empty_v<Value>)
                read(in, typed.value);
        },
        value);
    return value;
}

void writeValue(SwfOutputStream& out, const SwfValue& value) {
    out.writeU8(value.index());
    std::visit(
        [&]<class Value>(const Value& typed) {
            if constexpr (!std::is_empty_v<Value>)
                write(out, typed.value);
        },
        value);
}

} // namespace lumetra::SwfLib
