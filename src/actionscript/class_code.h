// The code that builds a class or an interface when the movie runs.
#pragma once

#include "actionscript/instructions.h"
#include "actionscript/symbols.h"

namespace lumetra::ASCompiler {

struct Initialiser {
    std::string_view name;
    Code code;
};

struct ClassCode {
    /// Goes straight to `end`, which is in `ending`, when the class exists already.
    Code definition;
    Label end;
    /// The member initialisers from the first that may depend on a class. They can be moved to the block of another.
    std::vector<Initialiser> dependentInitialisers;
    /// Goes before any of them that follows the code of another class.
    Code registerLoading;
    Code ending;
};

struct CompiledFunction {
    Function_def def;
    Code body;
};

void emitDefineFunction(Code& code, std::string_view name, CompiledFunction&& function, Labels& labels);

/// Collects the code of a class's members while its body is read.
class ClassBuilder {
public:
    ClassBuilder(const Class_def& def, Labels& labels) : def_(def), labels_(labels), end_(labels.newLabel()) {}

    void emitConstructor(CompiledFunction&& constructor);
    void emitMethod(CompiledFunction&& method);
    void emitInitialiser(std::string_view name, bool isStatic, Code&& value, bool usesClasses);

    ClassCode emitClassRegistration();
    ClassCode emitInterfaceRegistration();

private:
    void loadRegisters(Code& code) const;
    void emitPackageObjects(Code& code);
    void emitImplements(Code& code) const;
    void emitAccessor(Code& code, Accessor accessor, bool isStatic);
    void emitClassProperties(Code& code);

    const Class_def& def_;
    Labels& labels_;
    Label end_;
    Code constructorCode_;
    Code methods_;
    Code initialisers_;
    std::vector<Initialiser> dependentInitialisers_;
};

/// What a constructor that does not call `super(...)` begins with.
void emitImplicitSuperCall(Code& code, const Class_def& def);

/// The name under which the player knows the block of a class.
std::string classPackagesName(const Class_def& def);

} // namespace lumetra::ASCompiler
