#include "swf/action_records.h"

namespace lumetra::SwfLib {

SwfActionGetURL::SwfActionGetURL(SwfString url, SwfString target)
    : SwfAction(ActionCode::GetURL), url(std::move(url)), target(std::move(target)) {}

void SwfActionGetURL::writePayload(SwfOutputStream& out) const {
    out.writeString(url);
    out.writeString(target);
}

void SwfActionPush::writePayload(SwfOutputStream& out) const {
    for (const SwfValue& value : values)
        writeValue(out, value);
}

} // namespace lumetra::SwfLib
