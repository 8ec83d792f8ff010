// What the compiler knows of types, variables, functions and classes.
#pragma once

#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumetra::ASCompiler {

/// Undefined is also the kind of every value whose type is not tracked.
enum class TypeKind { Undefined, Null, String, Boolean, Number, Function, Void, Class };

struct Type {
    TypeKind kind = TypeKind::Undefined;
    /// The `typeName` of a class; empty for the other kinds.
    std::string_view name;

    bool operator==(const Type&) const = default;
};

constexpr Type objectType{TypeKind::Class, "Object"};
constexpr Type movieClipType{TypeKind::Class, "MovieClip"};

struct TypedId {
    std::string_view name;
    Type type;
};

/// A variable.
struct Symbol {
    Type type;
    bool isStatic = false;
};

struct Function_def {
    /// That of an accessor is "__get__" or "__set__" and the name of its property.
    std::string_view name;
    Type returnType;
    std::vector<TypedId> params;
    bool isStatic = false;
};

struct Symbols {
    std::map<std::string_view, Symbol> variables;
    std::map<std::string_view, Function_def> functions;
};

/// The parts of a dotted name.
using Path = std::vector<std::string_view>;

std::string joinPath(std::span<const std::string_view> names, char separator);

struct Class_def;

struct Accessor {
    const Function_def* function = nullptr;
    const Class_def* owner = nullptr;

    explicit operator bool() const { return function != nullptr; }
};

struct Property {
    Accessor getter;
    Accessor setter;
};

/// A variable, a method or a property.
struct Member {
    /// The class that declares it; null when there is no such member.
    const Class_def* owner = nullptr;
    const Symbol* variable = nullptr;
    const Function_def* method = nullptr;
    Property property;
    bool isStatic = false;
};

/// The variable or function of that name, without an owner.
Member findSymbol(const Symbols& symbols, std::string_view name);

/// The classes that the compilation on this thread holds. The more there are, the further each is from the processor's
/// caches.
extern thread_local std::size_t classesHeld;

/// Pays for looking a name up in one class, among maps of these sizes. A chain of classes may be long and each may hold
/// many long names, so every class that is looked in is paid for, before it is.
void chargeLookUp(std::string_view name, std::initializer_list<std::size_t> mapSizes);

struct Class_def {
    /// The packages, then the class's own name.
    Path path;
    /// What tells it from every other class of the compilation.
    std::string_view typeName;
    bool isInterface = false;
    bool isIntrinsic = false;
    /// Its file is in the intrinsic folder.
    bool isPlayers = false;
    /// The class's own members, without its constructor.
    Symbols classScope;
    std::map<std::string_view, Property> accessors;
    /// Following this never leads back to this class.
    const Class_def* superclass = nullptr;
    std::vector<const Class_def*> interfaces;

    std::string_view name() const { return path.back(); }
    std::span<const std::string_view> packagePath() const { return {path.begin(), path.end() - 1}; }
    /// A script's own intrinsic class may as well be a variable of the timeline.
    bool isInGlobal() const { return !isIntrinsic || isPlayers; }

    /// Looks in the class and then in its superclasses.
    Member findMember(std::string_view memberName) const;

    /// One of this class's own `accessors`, with the half that it may inherit.
    Member findProperty(std::string_view propertyName) const;

    /// The interfaces that the class names, with all that they extend, by type name.
    std::map<std::string_view, const Class_def*> allInterfaces() const;
};

} // namespace lumetra::ASCompiler
