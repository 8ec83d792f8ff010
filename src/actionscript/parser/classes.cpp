// Class files: classes, intrinsic classes and interfaces, and their members.
#include "actionscript/parser/parser.h"
#include "actionscript/type_checks.h"

#include <algorithm>

namespace lumetra::ASCompiler {

using enum TokenType;

void ASParser::classFile() try {
    while (!startsClassDefinition(tokens_.next())) {
        if (tokens_.at(LeftBracket))
            metadata();
        else if (tokens_.at(Import))
            importDirective();
        else
            tokens_.unexpectedToken();
    }
    if (tokens_.accept(Interface))
        interfaceDefinition();
    else
        classDeclaration();
} catch (const RecognitionError&) {
    // The diagnostic has been recorded, and there is only one definition in a file.
}

void ASParser::classDeclaration() {
    const bool isDynamic = tokens_.accept(Dynamic);
    file_->def.isIntrinsic = tokens_.accept(Intrinsic);
    if (file_->def.isIntrinsic && tokens_.accept(Dynamic) && isDynamic)
        tokens_.report(ErrorCode::SecondDynamic, tokens_.previous().position);
    tokens_.expect(Class);
    definedName();
    if (tokens_.accept(Extends))
        extendsClause();
    if (tokens_.accept(Implements))
        interfaceList(ErrorCode::ClassImplementsClass);
    if (file_->def.isIntrinsic)
        return intrinsicClassBody();

    Code none;
    block(none);
    if (pass_ == Pass::Declarations)
        return;
    if (const auto fault = checkImplementation(file_->def, classOf(objectType)))
        tokens_.semanticError(fault->code, fault->method, fault->interfaceName);
    file_->code = builder_->emitClassRegistration();
}

void ASParser::interfaceDefinition() {
    file_->def.isInterface = true;
    definedName();
    if (tokens_.accept(Extends))
        interfaceList(ErrorCode::InterfaceExtendsClass);
    if (file_->def.allInterfaces().contains(file_->def.typeName))
        tokens_.semanticError(ErrorCode::InterfaceExtendsItself);
    interfaceBody();
    file_->code = builder_->emitInterfaceRegistration();
}

void ASParser::interfaceBody() {
    tokens_.expect(LeftBrace);
    missingTerminator_ = false;
    while ((isAttribute(tokens_.next()) || tokens_.at(Function)) && !missingTerminator_)
        memberDeclaration(attributes());
    if (!tokens_.accept(RightBrace))
        tokens_.semanticError(ErrorCode::StatementInInterface);
}

void ASParser::definedName() {
    file_->position = tokens_.peek().position;
    const Path name = qualifiedName();
    if (name != file_->def.path)
        tokens_.semanticError(ErrorCode::WrongClassFile, joinPath(name, '.'), joinPath(name, '/'));
}

void ASParser::extendsClause() {
    file_->superclassPath = qualifiedName();
    // The bases of an intrinsic class are in the player, whether or not a file declares them.
    if (pass_ == Pass::Declarations || file_->def.isIntrinsic)
        return;
    if (compilation_.classes.typeNameOf(file_->superclassPath) == file_->def.typeName)
        tokens_.semanticError(ErrorCode::ClassExtendsItself);
    const Class_def* superclass = resolveClassName(file_->superclassPath, Certainty::Named);
    if (!superclass)
        tokens_.semanticError(ErrorCode::NoSuchClass);
    if (superclass->isInterface)
        tokens_.semanticError(ErrorCode::ClassExtendsInterface);
    // The loader leaves out a superclass that closes a circle.
    if (superclass != file_->def.superclass)
        tokens_.semanticError(ErrorCode::ClassExtendsItself);
}

void ASParser::interfaceList(ErrorCode notAnInterface) {
    do {
        Path name = qualifiedName();
        if (pass_ == Pass::Declarations)
            file_->interfacePaths.push_back(std::move(name));
        else if (file_->def.isIntrinsic)
            continue;
        else if (const Class_def* named = resolveClassName(name, Certainty::Named); !named)
            tokens_.semanticError(ErrorCode::NoSuchInterface);
        else if (!named->isInterface)
            tokens_.semanticError(notAnInterface);
    } while (tokens_.accept(Comma));
}

void ASParser::intrinsicClassBody() {
    tokens_.expect(LeftBrace);
    while (!tokens_.accept(RightBrace)) {
        if (tokens_.accept(Semicolon))
            continue;
        const Attributes given = attributes();
        if (tokens_.at(Var))
            memberVariables(given);
        else
            memberDeclaration(given);
    }
}

/// A function of an interface or an intrinsic class. A body is allowed, and means nothing.
void ASParser::memberDeclaration(Attributes attributes) {
    const FunctionName name = functionName();
    Function_def def{.name = name.name, .params = parameterList(), .isStatic = attributes.isStatic};
    def.returnType = typeAnnotation();
    if (Code dropped; tokens_.at(LeftBrace))
        block(dropped);
    else if (!isAttribute(tokens_.next()) && !isOneOf(tokens_.next(), Function, Var, RightBrace, Semicolon))
        tokens_.unexpectedToken();
    terminator();
    declareMethod(name, def);
}

void ASParser::memberVariables(Attributes attributes) {
    tokens_.take();
    do {
        const TypedId variable = typedIdentifier();
        file_->def.classScope.variables[variable.name] = {variable.type, attributes.isStatic};
        if (!tokens_.accept(Assign))
            continue;
        const auto inMember = enterMember(variable.name);
        const auto earlierUses = std::ssize(source_.uses);
        Code value = std::move(assignmentExpression().load());
        const std::span uses(source_.uses.begin() + earlierUses, source_.uses.end());
        const bool usesClasses = !std::ranges::all_of(uses, &Class_def::isIntrinsic);
        builder_->emitInitialiser(variable.name, attributes.isStatic, std::move(value), usesClasses);
    } while (tokens_.accept(Comma));
    terminator();
}

/// What is read while the result lives counts as the code of that member.
ScopedValue<std::vector<MemberUse>*> ASParser::enterMember(std::string_view name) {
    return {memberUses_, inClassBody() && pass_ == Pass::Code ? &file_->memberUses[name] : memberUses_};
}

void ASParser::noteMemberUse(const Class_def* holder, std::string_view name) {
    if (memberUses_)
        memberUses_->push_back({holder, name, scope_->inFunction});
}

/// The constructor is no member: inside the class, its name is that of the class.
void ASParser::declareMethod(const FunctionName& name, const Function_def& def) {
    if (isConstructor(name.name))
        return;
    Class_def& owner = file_->def;
    const Accessor declared{&owner.classScope.functions.try_emplace(name.name, def).first->second, &owner};
    if (name.kind == FunctionName::Kind::Getter)
        owner.accessors[name.property].getter = declared;
    else if (name.kind == FunctionName::Kind::Setter)
        owner.accessors[name.property].setter = declared;
}

void ASParser::defineMethod(const FunctionName& name, CompiledFunction&& method) {
    if (pass_ == Pass::Declarations)
        return declareMethod(name, method.def);
    if (!isConstructor(name.name))
        return builder_->emitMethod(std::move(method));
    if (method.def.returnType.kind != TypeKind::Undefined)
        tokens_.semanticError(ErrorCode::ConstructorReturnsValue);
    if (method.def.isStatic)
        tokens_.semanticError(ErrorCode::ConstructorAttributes);
    builder_->emitConstructor(std::move(method));
}

} // namespace lumetra::ASCompiler
