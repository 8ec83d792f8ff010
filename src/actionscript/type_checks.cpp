/*
 * Decides which types fit together, without reporting anything itself: callers get a type, a yes
 * or no, or a fault to turn into a message. Types are compared by kind and name, and where that is
 * not enough the superclass chain and the interfaces in `Class_def` are followed. An untyped value
 * is let through wherever it is assigned.
 */
#include "actionscript/type_checks.h"

#include <algorithm>
#include <ranges>

namespace lumetra::ASCompiler {
namespace {

constexpr PrimitiveType primitiveTypes[] = {
    {TypeKind::String, "String", "string"},
    {TypeKind::Number, "Number", "number"},
    {TypeKind::Boolean, "Boolean", "boolean"},
    {TypeKind::Function, "Function", "function"},
};

// Null counts as untyped, so it can be assigned to anything. Void does not.
bool isUntyped(Type type) {
    return type.kind == TypeKind::Undefined || type.kind == TypeKind::Null;
}

/// Anything else may turn into a string when it is added.
bool addsAsNumber(Type type) {
    return type.kind == TypeKind::Number || type.kind == TypeKind::Boolean || type.kind == TypeKind::Null;
}

// A string on either side settles the result. Number and Null give Number, but Number and
// Undefined give an untyped result, because the unknown operand may be a string at run time.
Type sumType(Type left, Type right) {
    if (left.kind == TypeKind::String || right.kind == TypeKind::String)
        return {TypeKind::String};
    return addsAsNumber(left) && addsAsNumber(right) ? Type{TypeKind::Number} : Type{};
}

/// A class's own method, or one that its instances inherit.
Member findImplementation(const Class_def& def, const Class_def* root, std::string_view name) {
    // `root` is tried only when the class and its superclasses have no member of that name. A
    // static method found anywhere but in `def` itself becomes an empty Member, which the caller
    // takes for a missing method.
    Member member = def.findMember(name);
    if (!member.owner && root)
        member = root->findMember(name);
    return member.isStatic && member.owner != &def ? Member{} : member;
}

// Parameter names are ignored; the number, order and types of parameters must agree.
bool haveSameSignature(const Function_def& a, const Function_def& b) {
    return a.returnType == b.returnType && std::ranges::equal(a.params, b.params, {}, &TypedId::type, &TypedId::type);
}

} // namespace

// A class type keeps a view of `name`, so the text must outlive the returned type.
Type typeFromName(std::string_view name) {
    for (const PrimitiveType& primitive : primitiveTypes)
        if (name == primitive.className)
            return {primitive.kind};
    return name == "Void" ? Type{TypeKind::Void} : Type{TypeKind::Class, name};
}

const PrimitiveType* findPrimitive(Type type) {
    const PrimitiveType* found = std::ranges::find(primitiveTypes, type.kind, &PrimitiveType::kind);
    return found == std::end(primitiveTypes) ? nullptr : found;
}

bool isAssignable(Type target, Type source, const Class_def* sourceClass) {
    if (target == objectType || isUntyped(target) || isUntyped(source) || target == source)
        return true;
    // Each class lists only its own interfaces, so they are gathered anew at every level. Without
    // a `sourceClass` only the test above counts.
    for (const Class_def* def = sourceClass; def; def = def->superclass) {
        const auto interfaces = def->allInterfaces();
        chargeLookUp(target.name, {interfaces.size()});
        // Going through `typeFromName` lets a class that extends String fit a target of the
        // primitive kind String.
        if (typeFromName(def->typeName) == target || interfaces.contains(target.name))
            return true;
    }
    return false;
}

// With Boolean on the left and String on the right, And gives String and Or gives Boolean. An
// untyped left operand reverses the choice.
Type binaryResultType(Type left, Type right, ResultRule rule) {
    switch (rule) {
    case ResultRule::Boolean: return {TypeKind::Boolean};
    case ResultRule::And: return isUntyped(left) ? left : right;
    case ResultRule::Or: return isUntyped(left) ? right : left;
    case ResultRule::Sum: return sumType(left, right);
    case ResultRule::Number: break;
    }
    return {TypeKind::Number};
}

std::optional<ImplementationFault> checkImplementation(const Class_def& def, const Class_def* root) {
    const auto interfaces = def.allInterfaces();
    // Interfaces and their methods come in the order of their names, so that order decides which
    // fault is found first.
    for (const Class_def* implemented : std::views::values(interfaces)) {
        for (const auto& [name, required] : implemented->classScope.functions) {
            // A member without a method ends the check before its owner is used, since an empty
            // Member has none.
            const Member member = findImplementation(def, root, name);
            if (!member.method)
                return {{ErrorCode::MethodNotImplemented, name, implemented->name()}};
            // The declaration of an intrinsic method leaves out optional parameters and doubtful types.
            if (!member.owner->isIntrinsic && !haveSameSignature(*member.method, required))
                return {{ErrorCode::MethodMismatch, name}};
        }
    }
    return std::nullopt;
}

} // namespace lumetra::ASCompiler
