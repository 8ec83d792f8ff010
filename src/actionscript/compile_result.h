// What a compilation gives back: blocks of SWF actions, or diagnostics.
#pragma once

#include "platform/bytes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumetra::ASCompiler {

struct CompiledBlock {
    /// Whole action records, without the zero byte that ends a list of actions.
    Bytes code;
    /// "__Packages." and the dotted name of a class; empty for the main script.
    std::string name;
};

struct AsCompiler {
    CompiledBlock main;
    /// In the order in which they must run.
    std::vector<CompiledBlock> classBlocks;
};

/// A diagnostic's number, which is also its index in `compilerErrorMessages`.
enum class ErrorCode : std::int32_t {
    NotAssignable = 0,
    NotIncrementable = 1,
    AccessorMisused = 2,
    Syntax = 3,
    MissingTerminator = 4,
    SecondDefault = 5,
    AttributeMisused = 6,
    AccessorOutsideClass = 7,
    SecondDynamic = 8,
    StatementInClass = 9,
    StatementInInterface = 10,
    InterfaceMethodNotPublic = 11,
    BodyInInterface = 12,
    ClassExtendsItself = 13,
    InterfaceExtendsItself = 14,
    NoSuchInterface = 15,
    ClassExtendsInterface = 16,
    InterfaceExtendsClass = 17,
    NoSuchClass = 18,
    ClassImplementsClass = 19,
    ReturnOutsideFunction = 20,
    ReturnTypeMismatch = 21,
    ReturnRequired = 22,
    AttributeOutsideClass = 23,
    VoidReturnsValue = 24,
    SetterParameters = 25,
    GetterParameters = 26,
    ConstructorReturnsValue = 27,
    ConstructorReturnType = 28,
    ConstructorAttributes = 29,
    NoSuchProperty = 30,
    NotStatic = 31,
    ArgumentTypeMismatch = 32,
    AssignmentTypeMismatch = 33,
    ClassNotLoaded = 34,
    MethodNotImplemented = 35,
    MethodMismatch = 36,
    WrongClassFile = 37,
    CannotOpenFile = 38,
    IncludeNotFound = 39,
    Lexical = 40,
    Other = 41,
};

/// Each "%x" is a placeholder.
inline constexpr auto compilerErrorMessages = std::to_array<std::string_view>({
    "Left side of assignment operator must be variable or property.",
    "Left side of '++' or '--' must be variable or property.",
    "A get/set function was used incorrectly.",
    "Syntax error.",
    "Syntax error, ';' or new line expected.",
    "Default case redefinition.",
    "A member attribute was used incorrectly.",
    "Attribute used outside class.",
    "Multiple occurrences of the 'dynamic' attribute were found.",
    "This statement is not permitted in a class definition.",
    "This statement is not permitted in an interface definition.",
    "Only the public attribute is allowed for interface methods.",
    "Function bodies are not permitted in interfaces.",
    "A class may not extend itself.",
    "An interface may not extend itself.",
    "There is no interface defined with this name.",
    "A class may not extend an interface.",
    "An interface may not extend a class.",
    "There is no class with this name.",
    "A class may not implement a class, only interfaces.",
    "Return statement allowed only for functions",
    "The expression returned must match the function's return type.",
    "A return statement is required in this function.",
    "Attribute used outside class.",
    "A function with return type Void may not return a value.",
    "A set function requires exactly one parameter.",
    "A get function requires no parameters.",
    "A constructor may not return a value.",
    "A constructor may not specify a return type.",
    "The only attributes allowed for constructor functions are public and private.",
    "There is no property with the name '%x'",
    "The property being referenced does not have the static attribute.",
    "Type mismatch in function parameters.",
    "Type mismatch in assignment statement.",
    "The class or interface '%x' could not be loaded.",
    "The class must implement method '%x' from interface '%x'.",
    "The implementation of the interface method '%x' doesn't match its definition.",
    "The class '%x' needs to be defined in a file whose relative path is '%x'.",
    "Can't open file %x",
    "Error opening include file %x",
    "Lexical error - %x",
    "%x",
});
static_assert(compilerErrorMessages.size() == static_cast<std::size_t>(ErrorCode::Other) + 1);

/// The file name of a diagnostic in the script itself, rather than in a class or an included file.
inline constexpr std::string_view mainScriptName = "main_script";

struct CompileError {
    /// `first` and `second` fill the message's placeholders; an empty one leaves its placeholder and any later one.
    CompileError(ErrorCode code, std::string fileName, std::int32_t line, std::int32_t column,
                 std::string_view first = {}, std::string_view second = {});

    std::string fileName; ///< As a message shows it.
    std::string message;
    ErrorCode code;
    std::int32_t line;
    std::int32_t column;
};

} // namespace lumetra::ASCompiler
