#include "actionscript/instructions.h"

#include <algorithm>

namespace lumetra::ASCompiler {
namespace {

using enum InstrKind;

constexpr InstrKind pureKinds[] = {
    Push,    GetVariable,  GetMember,  Add2,      Subtract,   Multiply,           Divide,    Modulo,
    BitAnd,  BitOr,        BitXor,     ShiftLeft, ShiftRight, ShiftRightUnsigned, Less2,     Greater,
    Equals2, StrictEquals, InstanceOf, Not,       TypeOf,     ToNumber,           InitArray, InitObject};

} // namespace

Code& Code::getMembers(std::span<const std::string_view> names) {
    for (const std::string_view name : names)
        getMember(name);
    return *this;
}

Code& Code::getPath(std::span<const std::string_view> names) {
    return getVariable(names.front()).getMembers(names.subspan(1));
}

Code& Code::defineFunction(FunctionHeader header, Code&& body) {
    const auto shared = std::make_shared<const FunctionHeader>(std::move(header));
    return emit(DefineFunction, shared).append(std::move(body)).label(shared->end);
}

bool Code::isPure() const {
    return std::ranges::all_of(instrs_, [](const Instr& instr) {
        return std::ranges::find(pureKinds, instr.kind) != std::end(pureKinds) &&
               !std::holds_alternative<MayRunScript>(instr.param);
    });
}

} // namespace lumetra::ASCompiler
