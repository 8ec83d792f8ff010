// `with` and `try`, whose bodies the player runs as units.
#include "actionscript/parser/parser.h"
#include "actionscript/type_checks.h"

namespace lumetra::ASCompiler {
namespace {

using enum TokenType;
using Kind = ControlFlow::Kind;

// Class code finds these two in a scope around that of a `with`. No script can spell their names.
/// The `object` of the innermost `with`, and as `outer` the same for the `with` around it.
constexpr std::string_view withChain = "with chain";
/// A function of a name, that chain and a fallback, which returns the first of their objects that has such a member.
constexpr std::string_view holderFunction = "with holder";

/// Reads only a member that no prototype owns, such as a clip's `_x`, and so runs no getter.
void jumpIfObjectHasMember(Code& code, Label found, Labels& labels) {
    const Label next = labels.newLabel();
    const Label unowned = labels.newLabel();
    code.pushString("owner").getVariable("chain").getMember("object").emit(InstrKind::DefineLocal);
    code.label(next).getVariable("owner").jumpUnless(unowned);
    code.getVariable("name").pushInt(1).getVariable("owner").pushString("hasOwnProperty");
    code.emit(InstrKind::CallMethod).jumpIf(found);
    code.pushString("owner").getVariable("owner").getMember("__proto__").emit(InstrKind::SetVariable).jump(next);
    code.label(unowned).getVariable("chain").getMember("object").getVariable("name").emit(InstrKind::GetMember);
    code.push(UndefinedValue{}).emit(InstrKind::StrictEquals).jumpUnless(found);
}

Code& defineHolderFunction(Code& code, Labels& labels) {
    const Label next = labels.newLabel();
    const Label found = labels.newLabel();
    Code body;
    jumpIfObjectHasMember(body.label(next), found, labels);
    body.pushString("chain").getVariable("chain").getMember("outer").emit(InstrKind::SetVariable);
    body.getVariable("chain").jumpIf(next).getVariable("fallback").emit(InstrKind::Return);
    body.label(found).getVariable("chain").getMember("object").emit(InstrKind::Return);
    return code.defineFunction({.params = {"name", "chain", "fallback"}, .end = labels.newLabel()}, std::move(body));
}

/// Opens the scope of the chain and the function, which ends at `end`, and leaves the object again. Unlike locals, a
/// scope is new in every round of a loop, and so stays right for the functions that are made in it.
Code inChainScope(Code&& object, Label end, Labels& labels) {
    Code code;
    code.pushString(withChain).pushString("object").append(std::move(object));
    code.pushString("outer").getVariable(withChain).pushInt(2).emit(InstrKind::InitObject);
    defineHolderFunction(code.pushString(holderFunction), labels).pushInt(2).emit(InstrKind::InitObject);
    return std::move(code.emit(InstrKind::With, end).getVariable(withChain).getMember("object"));
}

} // namespace

void ASParser::withStatement(Code& out) {
    const Label end = newLabel();
    Code object;
    parenthesised(object);
    const std::size_t earlierLookups = withLookups_;
    Code body;
    std::set<Exit> exits;
    {
        const ScopedValue inside(inWith_, true);
        const ControlFlow::Region region(scope_->flow, Kind::With, end);
        substatement(body);
        exits = region.exits();
    }
    out.append(withLookups_ > earlierLookups ? inChainScope(std::move(object), end, compilation_.labels)
                                             : std::move(object));
    if (!exits.empty()) {
        // The player skips the whole body when there is no object.
        noteExit(out, Exit::Normal);
        noteExit(body, Exit::Normal);
    }
    out.emit(InstrKind::With, end).append(std::move(body)).label(end);
    scope_->flow.resumeExits(out, exits);
}

/// Replaces the holder of a class's member by the innermost object of a `with` that has a member of that name too.
void ASParser::preferWithObjects(Operand& holder, std::string_view name) {
    holder.load().getVariable(withChain).pushString(name).pushInt(3);
    holder.code.pushString(holderFunction).emit(InstrKind::CallFunction);
    ++withLookups_;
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
    if (const Class_def* def = classOf(type)) {
        out.pushRegister(Register::ExitValue)
            .append(std::move(classReference(*def).load()))
            .emit(InstrKind::InstanceOf);
    } else if (const PrimitiveType* primitive = findPrimitive(type)) {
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
