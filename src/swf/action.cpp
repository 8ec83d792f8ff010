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

/// The fields of the record that `creator` reads. They stop at the end of the payload, since whatever they read
/// beyond it is read again, and a short action could otherwise cost several times its size.
std::unique_ptr<SwfAction> readFields(SwfInputStream& in, const ActionCreator& creator) {
    const std::size_t end = in.position() + in.actionLength;
    const ScopedValue payload(in.tagEnd, end);
    const auto reads = in.endReadsAt(end);
    return creator.create(in);
}

/// The record that `creator` reads, with its blocks; null where it would not give back the bytes from `start` on.
std::unique_ptr<SwfAction> readRecord(SwfInputStream& in, const ActionCreator& creator, std::size_t start) {
    try {
        in.blocks.clear();
        auto action = readFields(in, creator);
        // The length in the header that it writes also tells whether the fields fill the payload.
        if (!action->writesBack(in.bytesSince(start), in.blocks))
            return nullptr;

        const SwfBlockSizes blocks = std::move(in.blocks);
        std::size_t blockBytes = 0;
        for (const SwfBlockSize& block : blocks)
            blockBytes += block.size;
        if (blockBytes > in.tagEnd - in.position())
            return nullptr; // so that no block is read twice, as it would be where a later one runs past the script
        const auto nesting = in.nest();
        for (const SwfBlockSize& block : blocks)
            block.actions->readLength(in, block.size);
        return action;
    } catch (const SwfException& failure) {
        if (!isMalformed(failure))
            throw;
        return nullptr;
    }
}

} // namespace

std::unique_ptr<SwfAction> readAction(SwfInputStream& in) {
    in.countRecords();
    const std::size_t start = in.position();
    const std::uint8_t byte = in.readU8();
    const auto code = static_cast<ActionCode>(byte);
    in.actionLength = code >= ActionCode::FirstWithPayload ? in.readU16() : 0;
    const std::size_t payload = in.position();
    if (in.positionAfter(in.actionLength) > in.tagEnd)
        throwMalformed("an action runs past its script");

    const bool filtered = in.actionFilter[byte];
    const auto* creator = std::ranges::find(actionFactoryTable, code, &ActionCreator::code);
    if (creator != std::end(actionFactoryTable) && !filtered) {
        if (auto action = readRecord(in, *creator, start))
            return action;
        in.seek(payload);
    }
    if (in.actionLength != 0 || filtered)
        return std::make_unique<SwfActionUnknown>(code, toBytes(in.readBytes(in.actionLength)));
    return std::make_unique<SwfAction>(code);
}

SwfAction::Blocks SwfAction::writeRecord(SwfOutputStream& out) const {
    out.writeU8(static_cast<std::uint32_t>(code), "An action code");
    if (code < ActionCode::FirstWithPayload)
        return {};

    const auto length = out.reserve(2);
    const std::size_t start = out.position();
    Blocks blocks;
    writePayload(out, blocks);
    out.fill(length, out.position() - start, "An action");
    return blocks;
}

void SwfAction::write(SwfOutputStream& out) const {
    for (const Block& block : writeRecord(out)) {
        const std::size_t start = out.position();
        block.actions->write(out);
        out.fill(block.size, out.position() - start, "A function or block of actions");
    }
}

bool SwfAction::writesBack(ByteView record, const SwfBlockSizes& announced) const {
    SwfOutputStream measure;
    writeRecord(measure);
    if (measure.position() != record.size())
        return false;

    SwfOutputStream out(record.size());
    for (const Block& block : writeRecord(out)) {
        const auto size = std::ranges::find(announced, block.actions, &SwfBlockSize::actions);
        out.fill(block.size, size != announced.end() ? size->size : 0, "A function or block of actions");
    }
    return std::ranges::equal(std::move(out).finish(), record);
}

void SwfActions::readLength(SwfInputStream& in, std::size_t length) {
    in.checkInsideTag();
    if (length > in.tagEnd - in.position())
        throwMalformed("a script runs past what holds it");
    const ScopedValue script(in.tagEnd, in.position() + length);
    readToEnd(in);
}

void SwfActions::readToEnd(SwfInputStream& in) {
    in.checkInsideTag();
    while (in.hasMoreInTag()) {
        const std::size_t start = in.position();
        try {
            add(readAction(in));
        } catch (const SwfException& failure) {
            if (!isMalformed(failure))
                throw;
            // The player stops where an action runs past its script, and a branch may still lead behind it.
            in.seek(start);
            add<SwfActionCompiled>(toBytes(in.readRestOfTag()));
        }
    }
}

void SwfActions::write(SwfOutputStream& out) const {
    for (const auto& action : *this)
        action->write(out);
}

} // namespace lumetra::SwfLib
