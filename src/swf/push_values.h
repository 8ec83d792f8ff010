// The values that a Push action puts on the stack.
#pragma once

#include "swf/input_stream.h"
#include "swf/output_stream.h"

#include <variant>

namespace lumetra::SwfLib {

struct SwfValueString {
    SwfString value;
};
struct SwfValueFloat {
    float value;
};
struct SwfValueNull {};
struct SwfValueUndefined {};
struct SwfValueRegister {
    std::uint8_t value;
};
struct SwfValueBoolean {
    std::uint8_t value;
};
struct SwfValueDouble {
    double value;
};
struct SwfValueInteger {
    std::int32_t value;
};
struct SwfValueConstant8 {
    std::uint8_t value; ///< An index into the constant pool.
};
struct SwfValueConstant16 {
    std::uint16_t value;
};

/// The position of an alternative is its type byte.
using SwfValue = std::variant<SwfValueString, SwfValueFloat, SwfValueNull, SwfValueUndefined, SwfValueRegister,
                              SwfValueBoolean, SwfValueDouble, SwfValueInteger, SwfValueConstant8, SwfValueConstant16>;
using SwfValues = SwfVector<SwfValue>;

SwfValue readValue(SwfInputStream& in);
void writeValue(SwfOutputStream& out, const SwfValue& value);

} // namespace lumetra::SwfLib
