#include "swf/action_records.h"

#include "swf/bit_fields.h"

namespace lumetra::SwfLib {
namespace {

SwfStrings readStrings(SwfInputStream& in) {
    SwfStrings strings;
    for (int count = in.readU16(); count > 0; --count)
        strings.push_back(in.readString());
    return strings;
}

void writeStrings(SwfOutputStream& out, const SwfStrings& strings, const char* what) {
    out.writeU16(std::ssize(strings), what);
    for (const SwfString& string : strings)
        out.writeString(string);
}

/// A block that the flags leave out announces nothing, so a size that it still states is not given back.
void readBlockSize(SwfInputStream& in, SwfActions& block, bool present = true) {
    const std::uint16_t size = in.readU16();
    if (present)
        in.blocks.push_back({&block, size});
}

} // namespace

SwfActionGotoFrame2::SwfActionGotoFrame2(SwfInputStream& in) : SwfAction(ActionCode::GotoFrame2) {
    unpackFlags(in.readU8(), play, hasSceneBias);
    if (hasSceneBias)
        sceneBias = in.readU16();
}

void SwfActionGotoFrame2::writePayload(SwfOutputStream& out, Blocks&) const {
    const bool withBias = hasSceneBias || sceneBias != 0;
    out.writeU8(packFlags(play, withBias));
    if (withBias)
        out.writeU16(sceneBias, "A scene bias");
}

SwfActionWaitForFrame::SwfActionWaitForFrame(SwfInputStream& in)
    : SwfAction(ActionCode::WaitForFrame), frame(in.readU16()), skipCount(in.readU8()) {}

void SwfActionWaitForFrame::writePayload(SwfOutputStream& out, Blocks&) const {
    out.writeU16(frame);
    out.writeU8(skipCount);
}

SwfActionGetURL::SwfActionGetURL(SwfString url, SwfString target)
    : SwfAction(ActionCode::GetURL), url(std::move(url)), target(std::move(target)) {}

void SwfActionGetURL::writePayload(SwfOutputStream& out, Blocks&) const {
    out.writeString(url);
    out.writeString(target);
}

SwfActionConstantPool::SwfActionConstantPool(SwfInputStream& in)
    : SwfAction(ActionCode::ConstantPool), constants(readStrings(in)) {}

void SwfActionConstantPool::writePayload(SwfOutputStream& out, Blocks&) const {
    writeStrings(out, constants, "A constant pool");
}

// The fields of an action are read with the end of its payload as the end of the tag.
SwfActionPush::SwfActionPush(SwfInputStream& in) : SwfAction(ActionCode::Push) {
    while (in.hasMoreInTag())
        values.push_back(readValue(in));
}

void SwfActionPush::writePayload(SwfOutputStream& out, Blocks&) const {
    for (const SwfValue& value : values)
        writeValue(out, value);
}

SwfActionDefineFunction::SwfActionDefineFunction(SwfInputStream& in)
    : SwfAction(ActionCode::DefineFunction), name(in.readString()), parameters(readStrings(in)) {
    readBlockSize(in, body);
}

void SwfActionDefineFunction::writePayload(SwfOutputStream& out, Blocks& blocks) const {
    out.writeString(name);
    writeStrings(out, parameters, "A parameter list");
    blocks = {{out.reserve(2), &body}};
}

SwfActionDefineFunction2::SwfActionDefineFunction2(SwfInputStream& in)
    : SwfAction(ActionCode::DefineFunction2), name(in.readString()) {
    const int parameterCount = in.readU16();
    registerCount = in.readU8();
    flags = in.readU16();
    for (int i = 0; i < parameterCount; ++i)
        parameters.push_back({in.readU8(), in.readString()});
    readBlockSize(in, body);
}

void SwfActionDefineFunction2::writePayload(SwfOutputStream& out, Blocks& blocks) const {
    out.writeString(name);
    out.writeU16(std::ssize(parameters), "A parameter list");
    out.writeU8(registerCount);
    out.writeU16(flags);
    for (const SwfRegisterParam& parameter : parameters) {
        out.writeU8(parameter.registerNumber);
        out.writeString(parameter.name);
    }
    blocks = {{out.reserve(2), &body}};
}

SwfActionWith::SwfActionWith(SwfInputStream& in) : SwfAction(ActionCode::With) {
    readBlockSize(in, block);
}

void SwfActionWith::writePayload(SwfOutputStream& out, Blocks& blocks) const {
    blocks = {{out.reserve(2), &block}};
}

SwfActionTry::SwfActionTry(SwfInputStream& in) : SwfAction(ActionCode::Try) {
    unpackFlags(in.readU8(), hasCatch, hasFinally, catchInRegister);
    readBlockSize(in, tryBody);
    readBlockSize(in, catchBody, hasCatch);
    readBlockSize(in, finallyBody, hasFinally);
    if (catchInRegister)
        catchRegister = in.readU8();
    else
        catchName = in.readString();
}

void SwfActionTry::writePayload(SwfOutputStream& out, Blocks& blocks) const {
    out.writeU8(packFlags(hasCatch || !catchBody.empty(), hasFinally || !finallyBody.empty(), catchInRegister));
    blocks = {{out.reserve(2), &tryBody}, {out.reserve(2), &catchBody}, {out.reserve(2), &finallyBody}};
    if (catchInRegister)
        out.writeU8(catchRegister);
    else
        out.writeString(catchName);
}

} // namespace lumetra::SwfLib
