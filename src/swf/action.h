// What all actions have in common, the list of actions that makes a script, and how scripts are read.
#pragma once

#include "swf/input_stream.h"
#include "swf/output_stream.h"

namespace lumetra::SwfLib {

enum class ActionCode : std::uint32_t {
    End = 0x00,
    NextFrame = 0x04,
    PreviousFrame = 0x05,
    Play = 0x06,
    Stop = 0x07,
    StopSounds = 0x09,
    Pop = 0x17,
    GetVariable = 0x1C,
    CallFunction = 0x3D,
    SetMember = 0x4F,
    FirstWithPayload = 0x80,
    GotoFrame = 0x81,
    GetURL = 0x83,
    StoreRegister = 0x87,
    ConstantPool = 0x88,
    WaitForFrame = 0x8A,
    SetTarget = 0x8B,
    GoToLabel = 0x8C,
    WaitForFrame2 = 0x8D,
    DefineFunction2 = 0x8E,
    Try = 0x8F,
    With = 0x94,
    Push = 0x96,
    Jump = 0x99,
    GetURL2 = 0x9A,
    DefineFunction = 0x9B,
    If = 0x9D,
    GotoFrame2 = 0x9F,
    Compiled = 0xFFFFF, ///< Never in a file: stands for bytes that already are actions.
};

struct SwfActions;

/// By itself, the complete record of any action without a payload.
struct SwfAction : SwfStruct {
    const ActionCode code;

    explicit SwfAction(ActionCode code) : code(code) {}

    virtual void write(SwfOutputStream& out) const;

    /// Whether writing gives back `record`, the header and payload that this action was read from, when its blocks
    /// take the sizes that its fields announced.
    bool writesBack(ByteView record, const SwfBlockSizes& announced) const;

protected:
    /// Actions that follow the record, outside its length; their size is a field of the payload.
    struct Block {
        SwfOutputStream::Slot size;
        const SwfActions* actions;
    };
    using Blocks = SwfVector<Block>;

private:
    virtual void writePayload(SwfOutputStream&, Blocks&) const {}
    /// The header and the payload, which leave the blocks to be written after them.
    Blocks writeRecord(SwfOutputStream& out) const;
};

/// End is an ordinary member: a builder appends it where the format wants one.
struct SwfActions : SwfPtrVector<SwfAction> {
    /// Reads the next `length` bytes, which must lie within the script that holds them.
    void readLength(SwfInputStream& in, std::size_t length);
    /// Reads to the end of the tag, past End too, since a branch may lead behind it.
    void readToEnd(SwfInputStream& in);
    void write(SwfOutputStream& out) const;
};

/// One action. A record gives back every byte that it was read from, or it is not made: the player follows stated
/// lengths, block sizes and branches, so an action whose fields say otherwise keeps its payload as it was.
std::unique_ptr<SwfAction> readAction(SwfInputStream& in);

} // namespace lumetra::SwfLib
