// The calls for which the player has an action and no function.
#pragma once

#include "actionscript/operand.h"

#include <initializer_list>

namespace lumetra::ASCompiler {

constexpr std::string_view newlineConstant = "newline";

/// A call that neither the action nor the clip's method of that name can stand for.
struct WrongArguments {
    std::string message;
};

/// How the last argument shows that the clip's method is meant, where that takes as many as the action.
struct MethodSign {
    /// The texts are results of `typeof`, rather than names, which are written in capitals and match in any case.
    bool isType = false;
    std::span<const std::string_view> texts;
};

struct BuiltIn {
    std::string_view name;
    /// The numbers of arguments that the action takes; empty for any.
    std::initializer_list<std::size_t> counts;
    /// Leaves a value, as every call does.
    Code (*emit)(std::span<Operand> arguments);
    /// The numbers of arguments that the clip's method of that name takes.
    std::initializer_list<std::size_t> methodCounts;
    MethodSign methodSign;

    /// The argument at that index is the bare name of a property, such as `_x`.
    bool namesProperty(std::size_t index) const;
};

/// Null for any other name.
const BuiltIn* findBuiltIn(std::string_view name);

/// `callee` is the name as an ordinary call would have it, and becomes the result. Throws WrongArguments.
void emitBuiltInCall(Operand& callee, const BuiltIn& builtIn, std::span<Operand> arguments, Labels& labels);

} // namespace lumetra::ASCompiler
