#include "actionscript/operand.h"

namespace lumetra::ASCompiler {
namespace {

using Form = Operand::Form;

InstrKind byForm(const Operand& operand, InstrKind forVariable, InstrKind forMember) {
    return operand.form == Form::Variable ? forVariable : forMember;
}

Code& emitGet(Operand& target) {
    return target.code.emit(byForm(target, InstrKind::GetVariable, InstrKind::GetMember),
                            target.isPlain ? Param{} : MayRunScript{});
}

Code& emitSet(Operand& target) {
    return target.code.emit(byForm(target, InstrKind::SetVariable, InstrKind::SetMember));
}

/// Replaces the reference to a property by a call of one of its accessors.
Code& callAccessor(Operand& property, std::string_view accessor, Code&& arguments) {
    property.code.removeLast();
    return property.code.prepend(std::move(arguments)).pushString(accessor).emit(InstrKind::CallMethod);
}

/// Leaves the reference and, above it, the value. The object and the index are evaluated once, or might as well be.
Code& emitReferenceAndValue(Operand& target) {
    if (target.code.isPure())
        target.code.append(Code(target.code));
    else
        target.code.popInto(Register::Scratch)
            .emit(InstrKind::PushDuplicate)
            .pushRegister(Register::Scratch)
            .emit(InstrKind::StackSwap)
            .pushRegister(Register::Scratch);
    return emitGet(target);
}

/// Copies the value on top of the stack to below the reference, where no accessor can disturb it.
Code& saveBelowReference(Operand& target) {
    Code& code = target.code.popInto(Register::Scratch);
    if (target.form == Form::Variable)
        return code.pushRegister(Register::Scratch).emit(InstrKind::StackSwap).pushRegister(Register::Scratch);
    return code.popInto(Register::SecondScratch)
        .pushRegister(Register::Scratch)
        .emit(InstrKind::StackSwap)
        .pushRegister(Register::SecondScratch)
        .pushRegister(Register::Scratch);
}

/// Assigns the value on top of the stack to the reference below it.
void emitStore(Operand& target, bool keep) {
    if (!keep) {
        emitSet(target);
    } else if (target.isPlain) {
        target.code.store(Register::Scratch);
        emitSet(target).pushRegister(Register::Scratch);
    } else {
        saveBelowReference(target);
        emitSet(target);
    }
}

bool needsAccessorCalls(const Operand& target) {
    return target.isInherited && !target.setter.empty();
}

/// Reads the property, runs `change` on its value, and writes back what that leaves on top.
void updateByAccessorCalls(Operand& property, Code&& change) {
    Operand oldValue = property;
    emitAssign(property, std::move(oldValue.load().append(std::move(change))), false);
}

void emitInvocation(Operand& callee, Arguments& arguments, InstrKind byName, InstrKind onObject) {
    // A method without a name is the object itself.
    if (callee.form == Form::Value)
        callee.code.push(UndefinedValue{});
    callee.code.prepend(std::move(arguments.withCount())).emit(byForm(callee, byName, onObject));
    callee.becomeValue();
}

} // namespace

Code& Operand::load() {
    if (!getter.empty())
        callAccessor(*this, getter, std::move(Code().pushInt(0)));
    else if (form != Form::Value)
        emitGet(*this);
    becomeValue(type);
    return code;
}

void Operand::select(Code&& name) {
    load().append(std::move(name));
    type = {};
    form = Form::Member;
}

void Operand::select(std::string_view name) {
    select(std::move(Code().pushString(name)));
}

void Operand::becomeValue(Type valueType) {
    type = valueType;
    form = Form::Value;
    isPlain = isAssignable = isReadOnly = isInherited = false;
    getter = setter = {};
}

void Arguments::add(Operand&& argument) {
    code.prepend(std::move(argument.load()));
    types.push_back(argument.type);
}

void emitCall(Operand& callee, Arguments& arguments) {
    emitInvocation(callee, arguments, InstrKind::CallFunction, InstrKind::CallMethod);
}

void emitNew(Operand& constructor, Arguments& arguments) {
    emitInvocation(constructor, arguments, InstrKind::NewObject, InstrKind::NewMethod);
}

void emitDelete(Operand& target) {
    target.code.emit(byForm(target, InstrKind::DeleteVariable, InstrKind::DeleteMember));
    target.becomeValue({TypeKind::Boolean});
}

void emitAssign(Operand& target, Code&& value, bool keep) {
    if (target.setter.empty()) {
        target.code.append(std::move(value));
        emitStore(target, keep);
    } else if (keep && !target.getter.empty()) {
        // A setter returns what its getter gives.
        callAccessor(target, target.setter, std::move(value.pushInt(1)));
    } else {
        if (keep)
            value.emit(InstrKind::PushDuplicate);
        callAccessor(target, target.setter, std::move(value.pushInt(1))).pop();
    }
    target.becomeValue();
}

void emitCompoundAssign(Operand& target, Code&& value, InstrKind operation, bool keep) {
    value.emit(operation);
    if (needsAccessorCalls(target)) {
        updateByAccessorCalls(target, std::move(keep ? value.emit(InstrKind::PushDuplicate) : value));
    } else {
        emitReferenceAndValue(target).append(std::move(value));
        emitStore(target, keep);
    }
    target.becomeValue();
}

void emitPreIncDec(Operand& target, InstrKind step, bool isUsed) {
    target.isPlain |= !isUsed;
    emitCompoundAssign(target, {}, step, true);
    target.becomeValue({TypeKind::Number});
}

void emitPostIncDec(Operand& target, InstrKind step) {
    if (needsAccessorCalls(target)) {
        updateByAccessorCalls(target, std::move(Code().emit(InstrKind::PushDuplicate).emit(step)));
        return target.becomeValue({TypeKind::Number});
    }
    if (target.isPlain && target.code.isPure()) {
        Operand oldValue = target;
        emitReferenceAndValue(target).prepend(std::move(oldValue.load()));
    } else {
        emitReferenceAndValue(target);
        saveBelowReference(target);
    }
    target.code.emit(step);
    emitSet(target);
    target.becomeValue({TypeKind::Number});
}

} // namespace lumetra::ASCompiler
