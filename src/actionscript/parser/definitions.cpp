// Lists of directives, and those directives that are no statements: imports, variables and functions.
#include "actionscript/parser/parser.h"
#include "platform/files.h"
#include "platform/text.h"

#include <algorithm>

namespace lumetra::ASCompiler {

using enum TokenType;

/// Returns false at the end of the list.
bool ASParser::nextDirective(Code& out) {
    const bool isRunOn = std::exchange(missingTerminator_, false) && startsDirective(tokens_.next());
    if (isOneOf(tokens_.next(), End, RightBrace))
        return false;
    if (isRunOn) {
        tokens_.report(ErrorCode::MissingTerminator, tokens_.previous().position);
        recover();
    } else {
        recoveringDirective(out);
    }
    return true;
}

void ASParser::recoveringDirective(Code& out) {
    try {
        directive(out);
    } catch (const RecognitionError&) {
        recover();
    }
}

void ASParser::recover() {
    if (inNamedFunction_)
        throw CompilationEnded{};
    missingTerminator_ = false;
    tokens_.recover();
}

void ASParser::directive(Code& out) {
    if (tokens_.accept(Semicolon))
        return;
    if (atMetadata())
        return inClassBody() ? metadata() : metadataAmongStatements();
    if (startsDefinition(tokens_.next()))
        return definition(out);
    if (inClassBody() && startsStatement(tokens_.next()))
        tokens_.semanticError(ErrorCode::StatementInClass);
    statement(out);
}

void ASParser::block(Code& out) {
    const auto level = nest();
    tokens_.expect(LeftBrace);
    missingTerminator_ = false;
    while (nextDirective(out)) {
    }
    tokens_.expect(RightBrace);
}

/// Where a statement may stand, brackets are an array unless they hold what only metadata looks like: `[Name]` or
/// `[Name(...)]`, with a capital, and a name that nothing declares.
bool ASParser::atMetadata() {
    if (!tokens_.at(LeftBracket))
        return false;
    if (inClassBody())
        return true;
    if (tokens_.next(1) != Identifier || !isOneOf(tokens_.next(2), LeftParen, RightBracket))
        return false;
    const std::string_view name = tokens_.peek(1).text;
    if (lowerAscii(name.front()) == name.front() || scope_->locals.contains(name) || findOwnMember(name).owner)
        return false;
    assumedGlobals_.insert(name);
    return true;
}

/// What goes on like an expression was meant to run.
void ASParser::metadataAmongStatements() {
    metadata();
    const bool mayFollow =
        tokens_.peek().startsLine || tokens_.at(End) || startsDefinition(tokens_.next()) || atMetadata();
    if (pass_ == Pass::Code && (!mayFollow || tokens_.at(Semicolon)))
        tokens_.semanticError(ErrorCode::Other, "This is read as metadata; put an array in parentheses.");
}

void ASParser::metadata() {
    const ScopedValue meansNothing(pass_, Pass::Declarations);
    const auto level = nest();
    tokens_.take();
    if (!isName(tokens_.next()))
        tokens_.unexpectedToken();
    postfixExpression();
    tokens_.expect(RightBracket);
}

void ASParser::importDirective() {
    tokens_.take();
    const Path path = qualifiedName();
    if (tokens_.accept(Dot)) {
        tokens_.expect(Star);
        importPackage(path);
    } else {
        source_.imports.importMap.insert_or_assign(path.back(), path);
        guessedClasses_.erase(path.back());
        if (pass_ == Pass::Code && !resolveClassName({path.back()}, Certainty::Named))
            tokens_.semanticError(ErrorCode::Other, "Can't open file " + shownPath(classFileName(path)));
    }
    terminator();
}

void ASParser::importPackage(const Path& package) {
    std::vector<Path>& packages = source_.imports.packages;
    if (compilation_.files.hasFolder(joinPath(package, '\\')) && std::ranges::count(packages, package) == 0) {
        packages.push_back(package);
        guessedClasses_.clear();
    }
}

ASParser::Attributes ASParser::attributes() {
    Attributes given;
    while (isAttribute(tokens_.next()))
        if (std::exchange(tokens_.take().type == Static ? given.isStatic : given.hasVisibility, true))
            tokens_.semanticError(ErrorCode::AttributeMisused);
    if (!isOneOf(tokens_.next(), Function, Var))
        tokens_.unexpectedToken();
    return given;
}

void ASParser::definition(Code& out) {
    if (tokens_.at(Import) && !inClassBody())
        return importDirective();
    const Attributes given = attributes();
    if ((given.isStatic || given.hasVisibility) && !inClassBody())
        tokens_.semanticError(ErrorCode::AttributeOutsideClass);
    const ScopedValue isStatic(inStaticMember_, inStaticMember_ || given.isStatic);
    if (tokens_.at(Function))
        return functionDefinition(given);
    if (inClassBody())
        return memberVariables(given);
    tokens_.take();
    variableDeclarations(out, typedIdentifier());
    terminator();
}

/// The declarations of a `var`, of which the first name has been read.
void ASParser::variableDeclarations(Code& out, TypedId variable, bool allowsTypes) {
    for (;;) {
        scope_->locals.declareVariable(variable.name);
        const ScopedValue initialised(scope_->initialisedVariable, variable.name);
        out.pushString(variable.name);
        if (tokens_.accept(Assign))
            out.append(std::move(assignmentExpression().load())).emit(InstrKind::DefineLocal);
        else
            out.emit(InstrKind::DefineLocal2);
        declareVariable(variable);
        scope_->locals.define(variable.name);
        if (!tokens_.accept(Comma))
            return;
        variable = allowsTypes ? typedIdentifier() : TypedId{identifier()};
    }
}

void ASParser::declareVariable(const TypedId& variable) {
    noteDeclaration(variable.name);
    scope_->locals.declareVariable(variable.name);
    scope_->symbols.variables[variable.name] = {variable.type};
}

void ASParser::functionDefinition(Attributes attributes) try {
    const ScopedValue isNamed(inNamedFunction_, true);
    // A named function is made when the code around it begins, so inside a `with` only if all that code is.
    const ScopedValue isHoisted(inWith_, scope_->isMadeInWith);
    const FunctionName name = functionName();
    const auto inMember = enterMember(name.kind == FunctionName::Kind::Plain ? name.name : name.property);
    CompiledFunction function = functionCommon(name, attributes);
    if (inClassBody())
        return defineMethod(name, std::move(function));
    noteDeclaration(name.name);
    scope_->locals.declareFixed(name.name);
    scope_->symbols.functions.try_emplace(name.name, function.def);
    emitDefineFunction(scope_->hoistedFunctions, name.name, std::move(function), compilation_.labels);
} catch (const RecognitionError&) {
    throw CompilationEnded{};
}

ASParser::FunctionName ASParser::functionName() {
    tokens_.expect(Function);
    if (!isOneOf(tokens_.next(), Get, Set) || !isName(tokens_.next(1)))
        return {identifier()};
    const auto kind = tokens_.take().type == Get ? FunctionName::Kind::Getter : FunctionName::Kind::Setter;
    const std::string_view property = identifier();
    if (!inClassBody())
        tokens_.semanticError(ErrorCode::AccessorOutsideClass);
    return {accessorName(kind, property), kind, property};
}

std::string_view ASParser::accessorName(FunctionName::Kind kind, std::string_view property) {
    return compilation_.files.keep((kind == FunctionName::Kind::Getter ? "__get__" : "__set__") +
                                   std::string(property));
}

std::vector<TypedId> ASParser::parameterList() {
    std::vector<TypedId> params;
    tokens_.expect(LeftParen);
    if (!tokens_.at(RightParen)) {
        do
            params.push_back(typedIdentifier());
        while (tokens_.accept(Comma));
    }
    tokens_.expect(RightParen);
    return params;
}

CompiledFunction ASParser::functionCommon(const FunctionName& name, Attributes attributes) {
    Function_def def{.name = name.name, .params = parameterList(), .isStatic = attributes.isStatic};
    if (name.kind == FunctionName::Kind::Setter && def.params.size() != 1)
        tokens_.semanticError(ErrorCode::SetterParameters);
    if (name.kind == FunctionName::Kind::Getter && !def.params.empty())
        tokens_.semanticError(ErrorCode::GetterParameters);
    def.returnType = typeAnnotation();
    Code body = functionBody(name, def);
    return {std::move(def), std::move(body)};
}

Code ASParser::functionBody(const FunctionName& name, const Function_def& def) {
    const bool constructs = isConstructor(def.name);
    Scope& outer = *scope_;
    Scope scope = newScope(&outer);
    const ScopedValue inside(scope_, &scope);
    scope.isMadeInWith = inWith_;
    scope.returnType = def.returnType;
    for (const TypedId& param : def.params)
        scope.locals.declareFixed(param.name);
    // However a setter ends, it gives the value of its property, which is that of an assignment to it.
    const bool isSetter = name.kind == FunctionName::Kind::Setter;
    if (isSetter)
        scope.flow.fixResult(getterCall(name.property));

    Code statements;
    block(statements);
    if (isSetter)
        statements.append(getterCall(name.property)).emit(InstrKind::Return).pop();
    if (!scope.returnSeen && def.returnType.kind != TypeKind::Undefined && def.returnType.kind != TypeKind::Void)
        tokens_.semanticError(ErrorCode::ReturnRequired);
    closeScope();
    if (outer.inFunction)
        outer.locals.noteUsesOf(scope.locals, !def.name.empty());

    Code body = scope.locals.earlyDefinitions();
    body.append(std::move(scope.hoistedFunctions));
    if (constructs && !scope.callsSuper)
        emitImplicitSuperCall(body, file_->def);
    return std::move(body.append(std::move(statements)));
}

Code ASParser::getterCall(std::string_view property) {
    const std::string_view getter = accessorName(FunctionName::Kind::Getter, property);
    return std::move(Code().pushInt(0).getVariable("this").pushString(getter).emit(InstrKind::CallMethod));
}

} // namespace lumetra::ASCompiler
