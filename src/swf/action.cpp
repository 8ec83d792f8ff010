#include "swf/action.h"

#include "swf/action_records.h"

#include <algorithm>

namespace lumetra::SwfLib {
namespace {

template <class Action> std::unique_ptr<SwfAction> create(SwfInputStream& in) {
    return std::make_unique<Action>(in);
}

struct ActionCreator {
    ActionCode code;
    std::unique_ptr<SwfAction> (*create)(SwfInputStream&);
};

constexpr ActionCreator actionFactoryTable[] = {
    {ActionCode::GotoFrame, create<SwfActionGotoFrame>},
    {ActionCode::GetURL, create<SwfActionGetURL>},
    {ActionCode::StoreRegister, create<SwfActionStoreRegister>},
    {ActionCode::ConstantPool, create<SwfActionConstantPool>},
    {ActionCode::WaitForFrame, create<SwfActionWaitForFrame>},
    {ActionCode::SetTarget, create<SwfActionSetTarget>},
    {ActionCode::GoToLabel, create<SwfActionGoToLabel>},
    {ActionCode::WaitForFrame2, create<SwfActionWaitForFrame2>},
    {ActionCode::DefineFunction2, create<SwfActionDefineFunction2>},
    {ActionCode::Try, create<SwfActionTry>},
    {ActionCode::With, create<SwfActionWith>},
    {ActionCode::Push, create<SwfActionPush>},
    {ActionCode::Jump, create<SwfActionJump>},
    {ActionCode::GetURL2, create<SwfActionGetURL2>},
    {ActionCode::DefineFunction, create<SwfActionDefineFunction>},
    {ActionCode::If, create<SwfActionIf>},
    {ActionCode::GotoFrame2, create<SwfActionGotoFrame2>},
};

} // namespace

std::unique_ptr<SwfAction> readAction(SwfInputStream& in) {
    in.countRecords();
    const std::uint8_t byte = in.readU8();
    const auto code = static_cast<ActionCode>(byte);
    in.actionLength = code >= ActionCode::FirstWithPayload ? in.readU16() : 0;

    const bool filtered = in.actionFilter[byte];
    const auto* creator = std::ranges::find(actionFactoryTable, code, &ActionCreator::code);
    if (creator != std::end(actionFactoryTable) && !filtered)
        return creator->create(in);
    if (in.actionLength != 0 || filtered)
        return std::make_unique<SwfActionUnknown>(code, in);
    return std::make_unique<SwfAction>(code);
}

void SwfAction::write(SwfOutputStream& out) const {
    out.writeU8(static_cast<std::uint32_t>(code), "An action code");
    if (code < ActionCode::FirstWithPayload)
        return;

    const auto length = out.reserve(2);
    std::size_t start = out.position();
    Blocks blocks;
    writePayload(out, blocks);
    out.fill(length, out.position() - start, "An action");

    for (const Block& block : blocks) {
        start = out.position();
        block.actions->write(out);
        out.fill(block.size, out.position() - start, "A function or block of actions");
    }
}

void SwfActions::readLength(SwfInputStream& in, std::size_t length) {
    const auto nesting = in.nest();
    const std::size_t end = in.positionAfter(length);
    while (in.position() < end)
        add(readAction(in));
}

void SwfActions::readToEnd(SwfInputStream& in) {
    in.checkInsideTag();
    while (in.hasMoreInTag()) {
        if (add(readAction(in)).code == ActionCode::End)
            break;
    }
}

void SwfActions::write(SwfOutputStream& out) const {
    for (const auto& action : *this)
        action->write(out);
}

} // namespace lumetra::SwfLib
