// What a name means: a local, a member of the class being compiled, a class or a global; and what type it has.
#include "actionscript/parser/parser.h"
#include "actionscript/type_checks.h"

namespace lumetra::ASCompiler {
namespace {

using enum TokenType;

Operand variableReference(std::string_view name) {
    Operand operand{.form = Operand::Form::Variable, .isPlain = true};
    operand.code.pushString(name);
    return operand;
}

void selectField(Operand& operand, std::string_view name) {
    operand.select(name);
    operand.isPlain = true;
}

/// The name to call an accessor by on the object of `member`, which a static one of another class does not have.
std::string_view callableName(Accessor accessor, const Member& member) {
    return accessor && (!member.isStatic || accessor.owner == member.owner) ? accessor.function->name : "";
}

void useAccessors(Operand& operand, const Member& member) {
    operand.getter = callableName(member.property.getter, member);
    operand.setter = callableName(member.property.setter, member);
}

} // namespace

void ASParser::Chain::forgetName() {
    namedClass = instanceClass = superclass = nullptr;
    globalPath.clear();
}

void ASParser::Chain::takeType(const Member& member) {
    isTyped = member.variable && member.variable->type.kind != TypeKind::Undefined;
    function = member.method;
    if (member.variable)
        type = member.variable->type;
    else if (member.method)
        type = {TypeKind::Function};
}

std::string_view ASParser::identifier() {
    if (!isName(tokens_.next()))
        tokens_.unexpectedToken();
    return tokens_.take().text;
}

Path ASParser::qualifiedName() {
    Path path{identifier()};
    while (tokens_.at(Dot) && tokens_.next(1) != Star) {
        tokens_.take();
        path.push_back(identifier());
    }
    return path;
}

TypedId ASParser::typedIdentifier() {
    return {identifier(), typeAnnotation()};
}

Type ASParser::typeAnnotation() {
    if (!tokens_.accept(Colon))
        return {};
    const Path name = qualifiedName();
    const Type type = typeFromName(compilation_.classes.typeNameOf(name));
    if (name.size() == 1 && type.kind != TypeKind::Class)
        return type;
    if (pass_ == Pass::Declarations) {
        if (file_)
            file_->typePaths.push_back(name);
        return type;
    }
    const Class_def* def = resolveClassName(name, Certainty::Named);
    if (!def)
        tokens_.semanticError(ErrorCode::ClassNotLoaded, joinPath(name, '.'));
    return typeFromName(def->typeName);
}

void ASParser::nameHead(Chain& chain, Use use) {
    const Token token = tokens_.take();
    if (isName(token.type))
        return identifierHead(chain, token.text, use);
    chain.operand = variableReference(token.text);
    if (token.type == Super) {
        scope_->callsSuper |= tokens_.at(LeftParen);
        chain.superclass = file_ ? file_->def.superclass : nullptr;
    } else {
        chain.type = file_ ? Type{TypeKind::Class, file_->def.typeName} : movieClipType;
        chain.instanceClass = file_ ? &file_->def : nullptr;
    }
}

void ASParser::identifierHead(Chain& chain, std::string_view name, Use use) {
    Declarer declarer = resolveIdentifier(chain.operand, name);
    // In `var game = new game.Game()` the name is that of a package.
    if (scope_->hasNoValueYet(name) && (use == Use::Constructor || tokens_.at(Dot)))
        declarer = Declarer::Nobody;
    if (declarer == Declarer::Nobody && tokens_.at(Assign) && declareByAssignment(name))
        return;
    if (declarer == Declarer::Script || pass_ == Pass::Declarations)
        return identifierType(chain, name);
    if (declarer == Declarer::Nobody && classHead(chain, name))
        return;
    if (use == Use::Value && builtIn(chain.operand, name))
        return;
    if (declarer == Declarer::Nobody)
        chain.globalPath = {name};
}

bool ASParser::classHead(Chain& chain, std::string_view name) {
    chain.namedClass = guessClass(name);
    if (!chain.namedClass)
        return false;
    assumedGlobals_.insert(name);
    chain.operand = classReference(*chain.namedClass);
    chain.type = {TypeKind::Class, chain.namedClass->typeName};
    chain.isStaticContext = true;
    return true;
}

/// A timeline script that assigns to one of the player's names, as in `XML = new XML()`, has a variable of that name.
bool ASParser::declareByAssignment(std::string_view name) {
    if (file_ || (name != newlineConstant && !compilation_.classes.isPlayers({name})))
        return false;
    noteDeclaration(name);
    topLevel_.locals.declareVariable(name);
    return true;
}

/// Only what the current function itself declares has a type; its parameters and everything outside it have none.
void ASParser::identifierType(Chain& chain, std::string_view name) {
    chain.takeType(findSymbol(currentSymbols(), name));
    chain.instanceClass = classOf(chain.type);
}

/// Makes `operand` refer to the name.
ASParser::Declarer ASParser::resolveIdentifier(Operand& operand, std::string_view name) {
    const Locals* owner = scope_->locals.noteUse(name);
    const Member member = owner ? Member{} : findOwnMember(name);
    if (member.owner) {
        referToMember(operand, member, name);
        return member.owner->typeName == movieClipType.name ? Declarer::MovieClip : Declarer::Script;
    }
    operand = variableReference(name);
    operand.isPlain = owner && owner != &topLevel_.locals && !inWith_;
    return owner ? Declarer::Script : Declarer::Nobody;
}

Member ASParser::findOwnMember(std::string_view name) {
    if (!file_ || pass_ == Pass::Declarations)
        return {};
    Member member = file_->def.findMember(name);
    if (const Class_def* root = compilation_.classes.find(objectType.name); root && !member.owner) {
        // Every class has the methods of Object, but not its static members.
        if (const Member inherited = root->findMember(name); !inherited.isStatic)
            member = inherited;
    }
    if (!member.owner || member.isStatic || !inStaticMember_)
        return member;
    // Static code has no instance, but a `with` may bring one, and many of the player's methods are also functions.
    if (!member.owner->isIntrinsic && !inWith_)
        tokens_.semanticError(ErrorCode::NotStatic);
    return {};
}

void ASParser::referToMember(Operand& operand, const Member& member, std::string_view name) {
    noteMemberUse(member.owner, name);
    if (member.isStatic) {
        operand = classReference(*noteUse(member.owner));
    } else if (inClassBody()) {
        // An initialiser runs before there is any instance, and sets a member of the prototype.
        operand = classReference(*noteUse(&file_->def));
        selectField(operand, "prototype");
    } else {
        operand = variableReference("this");
    }
    if (inWith_)
        preferWithObjects(operand, name);
    if (member.variable || member.method || inWith_)
        return operand.select(name);

    const auto [getter, setter] = member.property;
    if (!getter && !isOneOf(tokens_.next(), Assign, In))
        tokens_.semanticError(ErrorCode::AccessorMisused);
    operand.select(name);
    operand.isReadOnly = !setter;
    useAccessors(operand, member);
}

/// A variable of any script on the timeline may be called like the class or its package. That hides the class only from
/// a timeline script that spells out this very name.
Operand ASParser::classReference(const Class_def& def) {
    std::span<const std::string_view> path = def.path;
    assumedGlobals_.insert(path.front());
    const bool throughGlobal =
        scope_->locals.contains(path.front()) || (def.isInGlobal() && (file_ || path.size() > 1));
    Operand operand = variableReference(throughGlobal ? "_global" : path.front());
    for (const std::string_view name : path.subspan(throughGlobal ? 0 : 1))
        selectField(operand, name);
    return operand;
}

void ASParser::memberSuffix(Chain& chain, std::string_view name) {
    const Class_def* holder = chain.namedClass ? chain.namedClass : chain.instanceClass;
    const Member member = holder ? holder->findMember(name) : Member{};
    noteMemberUse(chain.superclass ? chain.superclass : holder, name);
    // At run time a class does not inherit the static members of its superclass.
    if (chain.namedClass && member.isStatic && member.owner != holder)
        chain.operand = classReference(*noteUse(member.owner));
    chain.operand.select(name);
    // Only a call through `super` tells the accessor where its own `super` begins.
    if (chain.superclass) {
        useAccessors(chain.operand, chain.superclass->findMember(name));
        chain.operand.isInherited = true;
    }

    Path path = std::move(chain.globalPath);
    chain.forgetName();
    memberType(chain, name);
    if (path.empty() || !compilation_.files.hasFolder(joinPath(path, '\\')))
        return;
    path.push_back(name);
    chain.namedClass = resolveClassName(path, Certainty::Guess);
    if (!chain.namedClass)
        chain.globalPath = std::move(path);
    else if (file_ || scope_->locals.contains(path.front()))
        chain.operand = classReference(*chain.namedClass);
}

/// A member that the class does not declare leaves the type as it is, though not as the type of the expression. The
/// player's objects take members of any kind, so nothing is known of theirs.
void ASParser::memberType(Chain& chain, std::string_view name) {
    const bool isStaticContext = std::exchange(chain.isStaticContext, false);
    const Class_def* def = classOf(chain.type);
    Member member;
    if (def)
        member = file_ && def == &file_->def ? findSymbol(currentSymbols(), name) : def->findMember(name);
    if (!def || def->isPlayers)
        chain.type = {};
    if (isStaticContext && (member.variable || member.method) && !member.isStatic)
        tokens_.semanticError(ErrorCode::NotStatic);
    chain.takeType(member);
}

const Class_def* ASParser::resolveClassName(const Path& name, Certainty certainty) {
    const LoadedClass loaded = compilation_.classes.loadClass(name, source_.imports, certainty);
    if (!loaded.rival.empty())
        tokens_.semanticError(ErrorCode::Other, "The classes '" + joinPath(loaded.def->path, '.') + "' and '" +
                                                    joinPath(loaded.rival, '.') + "' have the same short name.");
    return noteUse(loaded.def);
}

/// Most names are no class, so the folders are searched only once for each.
const Class_def* ASParser::guessClass(std::string_view name) {
    auto guess = guessedClasses_.find(name);
    if (guess == guessedClasses_.end())
        guess = guessedClasses_.emplace(name, resolveClassName({name}, Certainty::Guess)).first;
    return noteUse(guess->second ? guess->second : compilation_.classes.find(name));
}

const Class_def* ASParser::noteUse(const Class_def* def) {
    if (def)
        source_.uses.push_back(def);
    return def;
}

const Class_def* ASParser::classOf(Type type) const {
    return type.kind == TypeKind::Class && pass_ == Pass::Code ? compilation_.classes.find(type.name) : nullptr;
}

} // namespace lumetra::ASCompiler
