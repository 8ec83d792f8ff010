#include "swf/action.h"

#include "swf/action_records.h"

namespace lumetra::SwfLib {

void SwfAction::write(SwfOutputStream& out) const {
    out.writeU8(static_cast<std::uint32_t>(code), "An action code");
    if (code < ActionCode::FirstWithPayload)
        return;

    const auto length = out.reserve(2);
    const std::size_t start = out.position();
    writePayload(out);
    out.fill(length, out.position() - start, "An action");
}

void SwfActions::keep(ByteView script) {
    add<SwfActionCompiled>(toBytes(script));
}

void SwfActions::write(SwfOutputStream& out) const {
    for (const auto& action : *this)
        action->write(out);
}

} // namespace lumetra::SwfLib
