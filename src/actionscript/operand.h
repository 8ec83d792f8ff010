// An expression whose use is not known yet, and the code for each use: reading, calling, assigning and the rest.
#pragma once

#include "actionscript/instructions.h"
#include "actionscript/symbols.h"

namespace lumetra::ASCompiler {

struct Operand {
    /// What `code` leaves on the stack: the value, a variable's name, or an object and a member's name.
    enum class Form { Value, Variable, Member };

    Code code;
    Type type;
    Form form = Form::Value;
    /// Reading or writing it is known to run no script. Any member or timeline variable can get a watch or accessors.
    bool isPlain = false;
    /// A chain that begins with a name and does not end in a call.
    bool isAssignable = false;
    /// A property without a setter.
    bool isReadOnly = false;
    /// A member of `super`, whose accessors run only when they are called by name.
    bool isInherited = false;
    /// The accessors to call in place of reading and writing a member; empty for none.
    std::string_view getter;
    std::string_view setter;

    /// Turns this into its value and returns the code, to which more may be added.
    Code& load();

    /// Turns this into its member that `name` computes.
    void select(Code&& name);
    void select(std::string_view name);

    /// Turns this into the value that `code` now leaves.
    void becomeValue(Type valueType = {});
};

struct Arguments {
    /// The last argument comes first, as the player pops them.
    Code code;
    std::vector<Type> types;

    void add(Operand&& argument);
    /// The arguments and then their number.
    Code& withCount() { return code.pushInt(std::ssize(types)); }
};

// Each of these turns its first argument into the result.
void emitCall(Operand& callee, Arguments& arguments);
void emitNew(Operand& constructor, Arguments& arguments);
void emitDelete(Operand& target);

/// With `keep` false these two leave no value.
void emitAssign(Operand& target, Code&& value, bool keep);
void emitCompoundAssign(Operand& target, Code&& value, InstrKind operation, bool keep);

/// Both leave a value. Where that is to be dropped, the first may leave a wrong one.
void emitPreIncDec(Operand& target, InstrKind step, bool isUsed);
void emitPostIncDec(Operand& target, InstrKind step);

} // namespace lumetra::ASCompiler
