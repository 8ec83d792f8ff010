// The actions that carry a payload.
#pragma once

#include "swf/action.h"
#include "swf/push_values.h"

namespace lumetra::SwfLib {

struct SwfActionSetTarget final : SwfAction {
    SwfString name;

    explicit SwfActionSetTarget(SwfString name) : SwfAction(ActionCode::SetTarget), name(std::move(name)) {}
    void writePayload(SwfOutputStream& out) const override { out.writeString(name); }
};

struct SwfActionGotoFrame final : SwfAction {
    int frame;

    explicit SwfActionGotoFrame(int frame) : SwfAction(ActionCode::GotoFrame), frame(frame) {}
    void writePayload(SwfOutputStream& out) const override { out.writeU16(frame, "A frame index"); }
};

struct SwfActionGetURL final : SwfAction {
    SwfString url;
    SwfString target;

    SwfActionGetURL(SwfString url, SwfString target);
    void writePayload(SwfOutputStream& out) const override;
};

struct SwfActionPush final : SwfAction {
    SwfValues values;

    explicit SwfActionPush(SwfValues values) : SwfAction(ActionCode::Push), values(std::move(values)) {}
    void writePayload(SwfOutputStream& out) const override;
};

/// The compiler's output or an imported script: complete action records, written without a header of their own.
struct SwfActionCompiled final : SwfAction {
    Bytes data;

    explicit SwfActionCompiled(Bytes data) : SwfAction(ActionCode::Compiled), data(std::move(data)) {}
    void write(SwfOutputStream& out) const override { out.writeBytes(data); }
};

} // namespace lumetra::SwfLib
