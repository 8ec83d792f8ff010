/*
 * Builds instruction lists from small steps that return the Code they were called on, so that
 * calls can be chained. What adds an instruction goes through emit, while append and prepend move
 * whole lists in. isPure and stringConstant read a list back.
 */
#include "actionscript/instructions.h"

#include <algorithm>

namespace lumetra::ASCompiler {
namespace {

using enum InstrKind;

/// These may leave an object.
constexpr InstrKind readingKinds[] = {GetVariable, GetMember, InitArray, InitObject};
constexpr InstrKind inertKinds[] = {Push, StrictEquals, InstanceOf, Not, TypeOf};
/// These call the `valueOf` or `toString` of an object.
constexpr InstrKind convertingKinds[] = {
    Add2,      Subtract,   Multiply,           Divide, Modulo,  BitAnd,  BitOr,   BitXor,
    ShiftLeft, ShiftRight, ShiftRightUnsigned, Less2,  Greater, Equals2, ToNumber};

bool isAmong(const Instr& instr, std::span<const InstrKind> kinds) {
    return std::ranges::find(kinds, instr.kind) != kinds.end();
}

} // namespace

Code& Code::emit(InstrKind kind) {
    return emit(kind, {});
}

Code& Code::emit(InstrKind kind, Param&& param) {
    instrs_.push_back({kind, std::move(param)});
    return *this;
}

Code& Code::append(Code&& other) {
    // Moves the nodes over without copying, and leaves `other` empty.
    instrs_.splice(instrs_.end(), other.instrs_);
    return *this;
}

Code& Code::prepend(Code&& other) {
    instrs_.splice(instrs_.begin(), other.instrs_);
    return *this;
}

Code& Code::push(Param&& value) {
    return emit(Push, std::move(value));
}

Code& Code::pushString(std::string_view text) {
    // Only a view is stored, so the characters must outlive the code.
    return push(text);
}

Code& Code::pushInt(std::int64_t value) {
    // Values beyond 32 bits wrap: 4294967295 becomes -1.
    return push(static_cast<std::int32_t>(value));
}

Code& Code::pushRegister(Register source) {
    return push(source);
}

Code& Code::pop() {
    return emit(Pop);
}

Code& Code::store(Register target) {
    return emit(StoreRegister, target);
}

Code& Code::popInto(Register target) {
    return store(target).pop();
}

Code& Code::label(Label place) {
    return emit(PlaceLabel, place);
}

Code& Code::jump(Label target) {
    return emit(Jump, target);
}

Code& Code::jumpIf(Label target) {
    return emit(If, target);
}

Code& Code::jumpUnless(Label target) {
    return emit(Not).jumpIf(target);
}

Code& Code::getVariable(std::string_view name) {
    return pushString(name).emit(GetVariable);
}

Code& Code::getMember(std::string_view name) {
    return pushString(name).emit(GetMember);
}

Code& Code::getMembers(std::span<const std::string_view> names) {
    for (const std::string_view name : names)
        getMember(name);
    return *this;
}

Code& Code::getPath(std::span<const std::string_view> names) {
    // `a.b.c` reads the variable a, then the members b and c. At least one name is needed, as
    // front() of an empty span is undefined.
    return getVariable(names.front()).getMembers(names.subspan(1));
}

Code& Code::defineFunction(FunctionHeader header, Code&& body) {
    const auto shared = std::make_shared<const FunctionHeader>(std::move(header));
    // `header` has been moved from, so the end label is read from the shared copy. It is placed
    // right after the body.
    return emit(DefineFunction, shared).append(std::move(body)).label(shared->end);
}

bool Code::isPure() const {
    // A conversion runs no script as long as nothing before it can have left an object.
    bool mayHaveObject = false;
    // `1 + 2` is pure. `a + 1` is not: GetVariable may leave an object, whose valueOf Add2 would
    // call. `a === 1` is, unless its get is marked MayRunScript, since StrictEquals converts
    // nothing. Empty code is pure.
    for (const Instr& instr : instrs_) {
        if (std::holds_alternative<MayRunScript>(instr.param))
            return false;
        if (isAmong(instr, inertKinds))
            continue;
        if (isAmong(instr, readingKinds))
            mayHaveObject = true;
        else if (mayHaveObject || !isAmong(instr, convertingKinds))
            return false;
    }
    return true;
}

std::optional<std::string_view> Code::stringConstant() const {
    // Tests the parameter and not the kind: of the builders here, only push stores bare text.
    const auto* text = instrs_.size() == 1 ? std::get_if<std::string_view>(&instrs_.front().param) : nullptr;
    return text ? std::optional(*text) : std::nullopt;
}

} // namespace lumetra::ASCompiler
