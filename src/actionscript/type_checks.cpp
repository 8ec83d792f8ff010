#include "actionscript/type_checks.h"

#include <algorithm>
#include <utility>

namespace lumetra::ASCompiler {
namespace {

constexpr std::pair<std::string_view, TypeKind> builtInTypes[] = {
    {"Number", TypeKind::Number},     {"String", TypeKind::String}, {"Boolean", TypeKind::Boolean},
    {"Function", TypeKind::Function}, {"Void", TypeKind::Void},
};

bool isUntyped(Type type) {
    return type.kind == TypeKind::Undefined || type.kind == TypeKind::Null;
}

bool haveSameSignature(const Function_def& a, const Function_def& b) {
    return a.returnType == b.returnType && std::ranges::equal(a.params, b.params, {}, &TypedId::type, &TypedId::type);
}

} // namespace

Type typeFromName(std::string_view name) {
    for (const auto& [builtInName, kind] : builtInTypes)
        if (name == builtInName)
            return {kind};
    return {TypeKind::Class, name};
}

bool isAssignable(Type target, Type source, const Class_def* sourceClass) {
    if (target == objectType || isUntyped(target) || isUntyped(source) || target == source)
        return true;
    if (target.kind != TypeKind::Class || !sourceClass)
        return false;
    return (sourceClass->superclass && sourceClass->superclass->name() == target.name) ||
           sourceClass->allInterfaces().contains(target.name);
}

Type binaryResultType(Type left, Type right, ResultRule rule) {
    switch (rule) {
    case ResultRule::Boolean: return {TypeKind::Boolean};
    case ResultRule::And: return isUntyped(left) ? left : right;
    case ResultRule::Or: return isUntyped(left) ? right : left;
    case ResultRule::Sum:
        if (left.kind == TypeKind::String || right.kind == TypeKind::String)
            return {TypeKind::String};
        break;
    case ResultRule::Number: break;
    }
    return {TypeKind::Number};
}

std::optional<ImplementationFault> checkImplementation(const Class_def& def) {
    for (const auto& [interfaceName, implemented] : def.allInterfaces()) {
        for (const auto& [name, required] : implemented->classScope.functions) {
            const auto method = def.classScope.functions.find(name);
            if (method == def.classScope.functions.end())
                return {{ErrorCode::MethodNotImplemented, name, interfaceName}};
            if (!haveSameSignature(method->second, required))
                return {{ErrorCode::MethodMismatch, name}};
        }
    }
    return std::nullopt;
}

} // namespace lumetra::ASCompiler
