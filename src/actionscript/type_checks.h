// The rules by which types are named, compared and combined.
#pragma once

#include "actionscript/compile_result.h"
#include "actionscript/symbols.h"

#include <optional>

namespace lumetra::ASCompiler {

/// Any name but those of the built-in types is taken for a class.
Type typeFromName(std::string_view name);

struct PrimitiveType {
    TypeKind kind;
    std::string_view className;
    std::string_view typeOf;
};

/// Null for any other type.
const PrimitiveType* findPrimitive(Type type);

/// `sourceClass` is the class that `source` names, where that is known.
bool isAssignable(Type target, Type source, const Class_def* sourceClass);

/// How the type of a two-operand expression follows from those of its operands.
enum class ResultRule { Number, Boolean, Sum, And, Or };

Type binaryResultType(Type left, Type right, ResultRule rule);

struct ImplementationFault {
    ErrorCode code;
    std::string_view method;
    std::string_view interfaceName;
};

/// The first method of its interfaces that the class lacks or has with other types. `root` is Object, if declared.
std::optional<ImplementationFault> checkImplementation(const Class_def& def, const Class_def* root);

} // namespace lumetra::ASCompiler
