// What all actions have in common, and the list of actions that makes a script.
#pragma once

#include "swf/containers.h"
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
    SetTarget = 0x8B,
    Push = 0x96,
    Compiled = 0xFFFFF, ///< Never in a file: stands for bytes that already are actions.
};

/// By itself, the complete record of any action without a payload.
struct SwfAction : SwfStruct {
    const ActionCode code;

    explicit SwfAction(ActionCode code) : code(code) {}

    virtual void write(SwfOutputStream& out) const;

private:
    virtual void writePayload(SwfOutputStream&) const {}
};

/// End is an ordinary member: a builder appends it where the format wants one.
struct SwfActions : SwfPtrVector<SwfAction> {
    /// Takes the script of a parsed movie as it is. It holds no character ids, and its branches count on every byte,
    /// also on those that are no actions.
    void keep(ByteView script);
    void write(SwfOutputStream& out) const;
};

} // namespace lumetra::SwfLib
