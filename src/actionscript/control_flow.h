// The code of `break`, `continue` and `return`, and of the blocks that they may have to leave on their way.
#pragma once

#include "actionscript/instructions.h"

#include <set>

namespace lumetra::ASCompiler {

/// The ways in which a statement can end.
enum class Exit { Normal, Break, Continue, Return, Throw };

/// The statements of one function that enclose the place being compiled.
///
/// The player runs the body of a `with` or `try` as a unit, which a jump can end but not leave. An exit therefore notes
/// its kind in a register and goes to the end of the body, and code after the statement carries it on from there.
class ControlFlow {
public:
    enum class Kind {
        Loop,
        /// Keeps the names that it has not visited yet on the stack.
        ForIn,
        Switch,
        With,
        Try,
        /// Keeps the exit that it interrupts on the stack.
        Finally,
    };

    /// Encloses whatever is compiled while it lives.
    class Region {
    public:
        Region(ControlFlow& flow, Kind kind, Label end = {}, Label continueLabel = {});
        Region(const Region&) = delete;
        Region& operator=(const Region&) = delete;
        ~Region() { flow_.innermost_ = outer_; }

        /// The exits that have been sent to the end of a `with` or `try` body.
        const std::set<Exit>& exits() const { return exits_; }

    private:
        friend ControlFlow;

        bool isTargetOf(Exit exit) const;

        ControlFlow& flow_;
        Region* outer_;
        Kind kind_;
        Label end_;
        Label continueLabel_;
        std::set<Exit> exits_;
    };

    explicit ControlFlow(Labels& labels) : labels_(labels) {}

    bool hasTarget(Exit exit) const;

    /// A Return or Throw takes its value from Register::ExitValue.
    void emitExit(Code& code, Exit exit);

    /// Returns the value on top of the stack.
    void emitReturn(Code& code);

    /// Makes every return give the value of `result`, in place of its own.
    void fixResult(Code result) { result_ = std::move(result); }

    /// Carries on whichever of `exits` was noted.
    void resumeExits(Code& code, const std::set<Exit>& exits);

    /// Runs `handler`, with the exception in Register::ExitValue, when `body` throws.
    Code tryCatch(Code&& body, Code&& handler);

    /// Runs `cleanup` however `body` ends, and keeps note of how that was. The player's own finally block is not used:
    /// it could not replace a return or an exception by a `break`.
    Code tryFinally(Code&& body, Code&& cleanup);

private:
    bool isInside(Kind kind) const;
    void leaveFunction(Code& code) const;

    Labels& labels_;
    Code result_;
    Region* innermost_ = nullptr;
};

Code& noteExit(Code& code, Exit exit);

} // namespace lumetra::ASCompiler
