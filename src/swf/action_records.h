// The actions that carry a payload.
#pragma once

#include "swf/action.h"
#include "swf/push_values.h"

namespace lumetra::SwfLib {

/// An action whose payload is one byte.
template <ActionCode actionCode> struct SwfByteAction final : SwfAction {
    std::uint8_t value;

    explicit SwfByteAction(SwfInputStream& in) : SwfAction(actionCode), value(in.readU8()) {}
    void writePayload(SwfOutputStream& out, Blocks&) const override { out.writeU8(value); }
};
using SwfActionStoreRegister = SwfByteAction<ActionCode::StoreRegister>; ///< The register.
using SwfActionWaitForFrame2 = SwfByteAction<ActionCode::WaitForFrame2>; ///< The number of actions to skip.
using SwfActionGetURL2 = SwfByteAction<ActionCode::GetURL2>;             ///< The flags.

template <ActionCode actionCode> struct SwfNameAction final : SwfAction {
    SwfString name;

    explicit SwfNameAction(SwfString name) : SwfAction(actionCode), name(std::move(name)) {}
    explicit SwfNameAction(SwfInputStream& in) : SwfNameAction(in.readString()) {}
    void writePayload(SwfOutputStream& out, Blocks&) const override { out.writeString(name); }
};
using SwfActionSetTarget = SwfNameAction<ActionCode::SetTarget>;
using SwfActionGoToLabel = SwfNameAction<ActionCode::GoToLabel>;

/// The offset counts from the end of the record.
template <ActionCode actionCode> struct SwfBranchAction final : SwfAction {
    int offset;

    explicit SwfBranchAction(SwfInputStream& in) : SwfAction(actionCode), offset(in.readS16()) {}
    void writePayload(SwfOutputStream& out, Blocks&) const override { out.writeS16(offset, "A branch"); }
};
using SwfActionJump = SwfBranchAction<ActionCode::Jump>;
using SwfActionIf = SwfBranchAction<ActionCode::If>;

struct SwfActionGotoFrame final : SwfAction {
    int frame;

    explicit SwfActionGotoFrame(int frame) : SwfAction(ActionCode::GotoFrame), frame(frame) {}
    explicit SwfActionGotoFrame(SwfInputStream& in) : SwfActionGotoFrame(in.readU16()) {}
    void writePayload(SwfOutputStream& out, Blocks&) const override { out.writeU16(frame, "A frame index"); }
};

struct SwfActionGotoFrame2 final : SwfAction {
    bool play = false;
    bool hasSceneBias = false; ///< Keeps a stored bias of 0, since branches count on the record's length.
    int sceneBias = 0;

    explicit SwfActionGotoFrame2(SwfInputStream& in);
    void writePayload(SwfOutputStream& out, Blocks&) const override;
};

struct SwfActionWaitForFrame final : SwfAction {
    std::uint16_t frame;
    std::uint8_t skipCount;

    explicit SwfActionWaitForFrame(SwfInputStream& in);
    void writePayload(SwfOutputStream& out, Blocks&) const override;
};

struct SwfActionGetURL final : SwfAction {
    SwfString url;
    SwfString target;

    SwfActionGetURL(SwfString url, SwfString target);
    explicit SwfActionGetURL(SwfInputStream& in) : SwfActionGetURL{in.readString(), in.readString()} {}
    void writePayload(SwfOutputStream& out, Blocks&) const override;
};

struct SwfActionConstantPool final : SwfAction {
    SwfStrings constants;

    explicit SwfActionConstantPool(SwfInputStream& in);
    void writePayload(SwfOutputStream& out, Blocks&) const override;
};

struct SwfActionPush final : SwfAction {
    SwfValues values;

    explicit SwfActionPush(SwfValues values) : SwfAction(ActionCode::Push), values(std::move(values)) {}
    explicit SwfActionPush(SwfInputStream& in);
    void writePayload(SwfOutputStream& out, Blocks&) const override;
};

struct SwfActionDefineFunction final : SwfAction {
    SwfString name;
    SwfStrings parameters;
    SwfActions body;

    explicit SwfActionDefineFunction(SwfInputStream& in);
    void writePayload(SwfOutputStream& out, Blocks& blocks) const override;
};

struct SwfRegisterParam {
    std::uint8_t registerNumber; ///< 0 for a parameter that is not kept in a register.
    SwfString name;
};
using SwfRegisterParams = SwfVector<SwfRegisterParam>;

struct SwfActionDefineFunction2 final : SwfAction {
    SwfString name;
    std::uint8_t registerCount;
    std::uint16_t flags; ///< Which of this, arguments, super, _root, _parent and _global are preloaded or suppressed.
    SwfRegisterParams parameters;
    SwfActions body;

    explicit SwfActionDefineFunction2(SwfInputStream& in);
    void writePayload(SwfOutputStream& out, Blocks& blocks) const override;
};

struct SwfActionWith final : SwfAction {
    SwfActions block;

    explicit SwfActionWith(SwfInputStream& in);
    void writePayload(SwfOutputStream& out, Blocks& blocks) const override;
};

struct SwfActionTry final : SwfAction {
    bool hasCatch = false; ///< Also with an empty body, which still swallows the exception.
    bool hasFinally = false;
    bool catchInRegister = false;
    std::uint8_t catchRegister = 0;
    SwfString catchName;
    SwfActions tryBody, catchBody, finallyBody;

    explicit SwfActionTry(SwfInputStream& in);
    void writePayload(SwfOutputStream& out, Blocks& blocks) const override;
};

/// An action without a record class, or one that its record could not give back byte for byte, kept as it was read.
struct SwfActionUnknown final : SwfAction {
    Bytes data; ///< The payload.

    SwfActionUnknown(ActionCode code, Bytes data) : SwfAction(code), data(std::move(data)) {}
    void writePayload(SwfOutputStream& out, Blocks&) const override { out.writeBytes(data); }
};

/// The compiler's output, or a stretch of a script that is no whole actions: written as it is, without a header.
struct SwfActionCompiled final : SwfAction {
    Bytes data;

    explicit SwfActionCompiled(Bytes data) : SwfAction(ActionCode::Compiled), data(std::move(data)) {}
    void write(SwfOutputStream& out) const override { out.writeBytes(data); }
};

} // namespace lumetra::SwfLib
