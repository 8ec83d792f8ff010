// The values that a Push action puts on the stack.
#pragma once

#include "swf/containers.h"
#include "swf/output_stream.h"

#include <variant>

namespace lumetra::SwfLib {

struct SwfValueString {
    static constexpr int type = 0;
    SwfString value;
};
struct SwfValueBoolean {
    static constexpr int type = 5;
    bool value;
};
struct SwfValueDouble {
    static constexpr int type = 6;
    double value;
};
struct SwfValueInteger {
    static constexpr int type = 7;
    std::int32_t value;
};

using SwfValue = std::variant<SwfValueString, SwfValueBoolean, SwfValueDouble, SwfValueInteger>;
using SwfValues = SwfVector<SwfValue>;

void writeValue(SwfOutputStream& out, const SwfValue& value);

} // namespace lumetra::SwfLib
