/*
 * Emits the code by which statements leave the blocks around them. Regions, linked from the
 * innermost outwards, tell emitExit what to take off the stack and where to jump. A `with` or
 * `try` body stops that walk: the exit is noted in a register and in the region, and resumeExits
 * later carries it on through the regions further out.
 */
#include "actionscript/control_flow.h"

#include <utility>

namespace lumetra::ASCompiler {
namespace {

/// Pops the names of a for-in and the null below them.
void dropNames(Code& code, Label again) {
    code.label(again).push(NullValue{}).emit(InstrKind::Equals2).jumpUnless(again);
}

} // namespace

ControlFlow::Region::Region(ControlFlow& flow, Kind kind, Label end, Label continueLabel)
    : flow_(flow), outer_(std::exchange(flow.innermost_, this)), kind_(kind), end_(end), continueLabel_(continueLabel) {
}

bool ControlFlow::Region::isTargetOf(Exit exit) const {
    const bool isLoop = kind_ == Kind::Loop || kind_ == Kind::ForIn;
    return exit == Exit::Break ? isLoop || kind_ == Kind::Switch : exit == Exit::Continue && isLoop;
}

bool ControlFlow::isInside(Kind kind) const {
    for (const Region* region = innermost_; region; region = region->outer_)
        if (region->kind_ == kind)
            return true;
    return false;
}

bool ControlFlow::hasTarget(Exit exit) const {
    for (const Region* region = innermost_; region; region = region->outer_)
        if (region->isTargetOf(exit))
            return true;
    return false;
}

void ControlFlow::emitExit(Code& code, Exit exit) {
    // The player itself clears the stack for an exception.
    for (Region* region = innermost_; region && exit != Exit::Throw; region = region->outer_) {
        // Continue goes on with this loop, which still needs its names. Break and return would
        // leave them on the stack.
        if (region->kind_ == Kind::ForIn && exit != Exit::Continue)
            dropNames(code, labels_.newLabel());
        // Drops the two registers that tryFinally saved, since this exit replaces the one they
        // hold.
        if (region->kind_ == Kind::Finally)
            code.pop().pop();
        if (region->isTargetOf(exit)) {
            code.jump(exit == Exit::Break ? region->end_ : region->continueLabel_);
            return;
        }
        if (region->kind_ == Kind::Try || region->kind_ == Kind::With) {
            region->exits_.insert(exit);
            noteExit(code, exit).jump(region->end_);
            return;
        }
    }
    // Return and Throw have no target and come here. A Break or Continue without one would also
    // leave the function, so hasTarget has to be asked first.
    code.pushRegister(Register::ExitValue);
    if (exit == Exit::Throw)
        code.emit(InstrKind::Throw);
    else
        leaveFunction(code);
}

void ControlFlow::emitReturn(Code& code) {
    // emitExit pops what lies below the value, which must therefore move to a register first.
    if (isInside(Kind::ForIn) || isInside(Kind::Try) || isInside(Kind::Finally))
        emitExit(code.popInto(Register::ExitValue), Exit::Return);
    else
        leaveFunction(code);
}

void ControlFlow::leaveFunction(Code& code) const {
    if (!result_.empty())
        code.pop().append(Code(result_));
    code.emit(InstrKind::Return);
}

void ControlFlow::resumeExits(Code& code, const std::set<Exit>& exits) {
    for (const Exit exit : exits) {
        const Label other = labels_.newLabel();
        code.pushRegister(Register::ExitKind)
            .pushInt(static_cast<int>(exit))
            .emit(InstrKind::Equals2)
            .jumpUnless(other);
        // The region that gathered `exits` must have ended by now, or emitExit would send them to
        // its end again.
        emitExit(code, exit);
        code.label(other);
    }
}

Code ControlFlow::tryCatch(Code&& body, Code&& handler) {
    const TryHeader header{labels_.newLabel(), labels_.newLabel()};
    Code code;
    code.emit(InstrKind::Try, header).append(std::move(body)).jump(header.end);
    code.label(header.handler).append(std::move(handler)).label(header.end);
    return code;
}

Code ControlFlow::tryFinally(Code&& body, Code&& cleanup) {
    Code handler;
    Code code = tryCatch(std::move(body), std::move(noteExit(handler, Exit::Throw)));
    // A `try` inside the cleanup overwrites both registers, so their values wait on the stack.
    code.pushRegister(Register::ExitValue).pushRegister(Register::ExitKind);
    code.append(std::move(cleanup));
    code.popInto(Register::ExitKind).popInto(Register::ExitValue);
    return code;
}

Code& noteExit(Code& code, Exit exit) {
    return code.pushInt(static_cast<int>(exit)).popInto(Register::ExitKind);
}

} // namespace lumetra::ASCompiler
