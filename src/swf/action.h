// What all actions have in common, and the list of actions that makes a script.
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

protected:
    /// Actions that follow the record, outside its length; their size is a field of the payload.
    struct Block {
        SwfOutputStream::Slot size;
        const SwfActions* actions;
    };
    using Blocks = SwfVector<Block>;

private:
    virtual void writePayload(SwfOutputStream&, Blocks&) const {}
};

/// End is an ordinary member: a builder appends it where the format wants one.
struct SwfActions : SwfPtrVector<SwfAction> {
    void readLength(SwfInputStream& in, std::size_t length);
    /// Reads up to and including End, or to the end of the tag, where some producers leave End out.
    void readToEnd(SwfInputStream& in);
    void write(SwfOutputStream& out) const;
};

std::unique_ptr<SwfAction> readAction(SwfInputStream& in);

} // namespace lumetra::SwfLib
