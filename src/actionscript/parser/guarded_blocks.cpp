// `with` and `try`, whose bodies the player runs as units.
#include "actionscript/parser/parser.h"
#include "actionscript/type_checks.h"

namespace lumetra::ASCompiler {
namespace {

using enum TokenType;
using Kind = ControlFlow::Kind;

/// No script can spell this name, nor that of the variable for the object of a `with`.
constexpr std::string_view holderFunction = "with holder";

/// A function of a name, an object and another, which returns the first object if that has a member of the name, and
/// otherwise the second. It reads only what no prototype owns, such as a clip's `_x`, and so runs no getter.
Code& defineHolderFunction(Code& code, Labels& labels) {
    const Label next = labels.newLabel();
    const Label unowned = labels.newLabel();
    const Label found = labels.newLabel();
    Code body;
    body.pushString("link").getVariable("object").emit(InstrKind::DefineLocal);
    body.label(next).getVariable("link").jumpUnless(unowned);
    body.getVariable("name").pushInt(1).getVariable("link").pushString("hasOwnProperty");
    body.emit(InstrKind::CallMethod).jumpIf(found);
    body.pushString("link").getVariable("link").getMember("__proto__").emit(InstrKind::SetVariable).jump(next);
    body.label(unowned).getVariable("object").getVariable("name").emit(InstrKind::GetMember);
    body.push(UndefinedValue{}).emit(InstrKind::StrictEquals).jumpUnless(found);
    body.getVariable("other").emit(InstrKind::Return);
    body.label(found).getVariable("object").emit(InstrKind::Return);
    return code.defineFunction({.params = {"name", "object", "other"}, .end = labels.newLabel()}, std::move(body));
}

} // namespace

void ASParser::withStatement(Code& out) {
    const Label end = newLabel();
    Code object;
    parenthesised(object);
    const std::string_view variable = compilation_.files.keep("with " + std::to_string(withObjects_.size()));
    const std::size_t earlierLookups = withLookups_;
    Code body;
    const std::set<Exit> exits = withBody(body, variable, end);
    if (withLookups_ > earlierLookups) {
        // A scope of their own keeps these two for the functions that the body makes.
        object.prepend(std::move(Code().pushString(variable))).pushString(holderFunction);
        defineHolderFunction(object, compilation_.labels).pushInt(2).emit(InstrKind::InitObject);
        object.emit(InstrKind::With, end).getVariable(variable);
    }
    if (!exits.empty()) {
        // The player skips the whole body when there is no object.
        noteExit(object, Exit::Normal);
        noteExit(body, Exit::Normal);
    }
    out.append(std::move(object)).emit(InstrKind::With, end).append(std::move(body)).label(end);
    scope_->flow.resumeExits(out, exits);
}

/// Returns the exits that end up after `body`.
std::set<Exit> ASParser::withBody(Code& body, std::string_view variable, Label end) {
    std::vector<std::string_view> objects = withObjects_;
    objects.push_back(variable);
    const ScopedValue inside(withObjects_, std::move(objects));
    const ControlFlow::Region region(scope_->flow, Kind::With, end);
    substatement(body);
    return region.exits();
}

/// Replaces the holder of a class's member by the innermost object of a `with` that has a member of that name too.
void ASParser::preferWithObjects(Operand& holder, std::string_view name) {
    for (const std::string_view object : withObjects_)
        holder.load()
            .getVariable(object)
            .pushString(name)
            .pushInt(3)
            .pushString(holderFunction)
            .emit(InstrKind::CallFunction);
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
