// `with` and `try`, whose bodies the player runs as units.
#include "actionscript/parser/parser.h"

#include <algorithm>

namespace lumetra::ASCompiler {
namespace {

using enum TokenType;
using Kind = ControlFlow::Kind;

struct PrimitiveType {
    TypeKind kind;
    std::string_view className;
    std::string_view typeOf;
};

constexpr PrimitiveType primitiveTypes[] = {
    {TypeKind::String, "String", "string"},
    {TypeKind::Number, "Number", "number"},
    {TypeKind::Boolean, "Boolean", "boolean"},
    {TypeKind::Function, "Function", "function"},
};

} // namespace

void ASParser::withStatement(Code& out) {
    const Label end = newLabel();
    parenthesised(out);
    Code body;
    std::set<Exit> exits;
    {
        const ControlFlow::Region region(scope_->flow, Kind::With, end);
        substatement(body);
        exits = region.exits();
    }
    if (!exits.empty()) {
        // The player skips the whole body when there is no object.
        noteExit(out, Exit::Normal);
        noteExit(body, Exit::Normal);
    }
    out.emit(InstrKind::With, end).append(std::move(body)).label(end);
    scope_->flow.resumeExits(out, exits);
}

void ASParser::tryStatement(Code& out) {
    tokens_.take();
    Code body;
    std::set<Exit> exits = tryAndCatchBlocks(body);
    if (tokens_.accept(Finally))
        finallyClause(body, exits);
    scope_->flow.resumeExits(out.append(std::move(body)), exits);
}

/// Returns the exits that end up after `body`, which stays empty when there is nothing to try.
std::set<Exit> ASParser::tryAndCatchBlocks(Code& body) {
    const Label end = newLabel();
    const ControlFlow::Region region(scope_->flow, Kind::Try, end);
    substatementBlock(body);
    if (!isOneOf(tokens_.next(), Catch, Finally))
        tokens_.unexpectedToken();
    std::optional<Code> handler;
    if (tokens_.at(Catch))
        handler = catchClauses();
    if (body.empty())
        return {};
    if (!region.exits().empty() || tokens_.at(Finally)) {
        noteExit(body, Exit::Normal);
        if (handler)
            noteExit(*handler, Exit::Normal);
    }
    if (handler)
        body = scope_->flow.tryCatch(std::move(body), std::move(*handler));
    body.label(end);
    return region.exits();
}

void ASParser::finallyClause(Code& body, std::set<Exit>& exits) {
    if (body.empty())
        return substatementBlock(body);
    const ControlFlow::Region region(scope_->flow, Kind::Finally);
    Code cleanup;
    substatementBlock(cleanup);
    body = scope_->flow.tryFinally(std::move(body), std::move(cleanup));
    exits.insert(Exit::Throw);
}

/// An exception that no clause takes is thrown on.
Code ASParser::catchClauses() {
    const Label end = newLabel();
    Code code;
    while (tokens_.accept(Catch)) {
        tokens_.expect(LeftParen);
        const TypedId variable = typedIdentifier();
        tokens_.expect(RightParen);
        const Label mismatch = newLabel();
        catchTest(code, variable.type, mismatch);
        code.pushString(variable.name).pushRegister(Register::ExitValue).emit(InstrKind::DefineLocal);

        const Locals::Branch branch(scope_->locals);
        scope_->locals.define(variable.name);
        block(code);
        code.jump(end).label(mismatch);
    }
    scope_->flow.emitExit(code, Exit::Throw);
    return std::move(code.label(end));
}

void ASParser::catchTest(Code& out, Type type, Label mismatch) {
    if (type.kind == TypeKind::Undefined || type == objectType)
        return;
    const auto* primitive = std::ranges::find(primitiveTypes, type.kind, &PrimitiveType::kind);
    if (const Class_def* def = classOf(type)) {
        out.pushRegister(Register::ExitValue)
            .append(std::move(classReference(*def).load()))
            .emit(InstrKind::InstanceOf);
    } else if (primitive != std::end(primitiveTypes)) {
        out.pushRegister(Register::ExitValue).getVariable("_global").getMember(primitive->className);
        out.emit(InstrKind::InstanceOf)
            .pushRegister(Register::ExitValue)
            .emit(InstrKind::TypeOf)
            .pushString(primitive->typeOf)
            .emit(InstrKind::Equals2);
        out.emit(InstrKind::BitOr);
    } else {
        out.push(false);
    }
    out.jumpUnless(mismatch);
}

/// A block of a `try`, which an exception may cut short.
void ASParser::substatementBlock(Code& out) {
    tokens_.require(LeftBrace);
    substatement(out);
}

} // namespace lumetra::ASCompiler
