#include "actionscript/class_code.h"

namespace lumetra::ASCompiler {
namespace {

using enum InstrKind;

constexpr int hideFromEnumeration = 1;

Register holderOf(bool isStatic) {
    return isStatic ? Register::Constructor : Register::Prototype;
}

Code& getGlobal(Code& code, std::span<const std::string_view> path) {
    return code.getVariable("_global").getMembers(path);
}

Code& getClass(Code& code, const Class_def& def) {
    return def.isInGlobal() ? getGlobal(code, def.path) : code.getPath(def.path);
}

} // namespace

void emitDefineFunction(Code& code, std::string_view name, CompiledFunction&& function, Labels& labels) {
    FunctionHeader header{.name = name, .end = labels.newLabel()};
    for (const TypedId& param : function.def.params)
        header.params.push_back(param.name);
    code.defineFunction(std::move(header), std::move(function.body));
}

void ClassBuilder::emitConstructor(CompiledFunction&& constructor) {
    getGlobal(constructorCode_, def_.packagePath()).pushString(def_.name());
    emitDefineFunction(constructorCode_, "", std::move(constructor), labels_);
    constructorCode_.store(Register::Constructor).emit(SetMember);
    if (def_.superclass)
        getClass(getClass(constructorCode_, def_), *def_.superclass).emit(Extends);
    constructorCode_.pushRegister(Register::Constructor).getMember("prototype").popInto(Register::Prototype);
}

void ClassBuilder::emitMethod(CompiledFunction&& method) {
    methods_.emit(Relay, end_).pushRegister(holderOf(method.def.isStatic)).pushString(method.def.name);
    emitDefineFunction(methods_, "", std::move(method), labels_);
    methods_.emit(SetMember);
}

void ClassBuilder::emitInitialiser(std::string_view name, bool isStatic, Code&& value, bool usesClasses) {
    const bool isPure = value.isPure();
    const bool inherits = def_.superclass && !def_.superclass->isIntrinsic;
    // The initialisers of a superclass may have prepared any variable.
    const bool isDependent = usesClasses || (isStatic && inherits && !isPure) || !dependentInitialisers_.empty();
    Code& code =
        isDependent ? dependentInitialisers_.emplace_back(Initialiser{name}).code : initialisers_.emit(Relay, end_);
    code.pushRegister(holderOf(isStatic)).pushString(name).append(std::move(value)).emit(SetMember);
    // A setter, like any script that the value runs, may leave other values in the registers.
    const bool runsSetter = inherits && def_.superclass->findMember(name).property.setter;
    if (!isPure || runsSetter)
        loadRegisters(code);
}

ClassCode ClassBuilder::emitClassRegistration() {
    if (constructorCode_.empty()) {
        CompiledFunction constructor;
        emitImplicitSuperCall(constructor.body, def_);
        emitConstructor(std::move(constructor));
    }
    ClassCode code{.end = end_, .dependentInitialisers = std::move(dependentInitialisers_)};
    if (!code.dependentInitialisers.empty())
        loadRegisters(code.registerLoading);
    emitPackageObjects(code.definition);
    emitImplements(code.definition.append(std::move(constructorCode_)));
    // The dependent initialisers come after the properties, which they may use.
    emitClassProperties(code.definition.append(std::move(methods_)).append(std::move(initialisers_)));

    getClass(code.ending.pushInt(hideFromEnumeration).push(NullValue{}), def_).getMember("prototype");
    code.ending.pushInt(3).pushString("ASSetPropFlags").emit(CallFunction).label(end_).pop();
    return code;
}

ClassCode ClassBuilder::emitInterfaceRegistration() {
    ClassCode code{.end = end_};
    emitPackageObjects(code.definition);
    emitDefineFunction(getGlobal(code.definition, def_.packagePath()).pushString(def_.name()), "", {}, labels_);
    emitImplements(code.definition.emit(SetMember));
    code.ending.label(end_).pop();
    return code;
}

void ClassBuilder::loadRegisters(Code& code) const {
    getGlobal(code, def_.path).store(Register::Constructor).getMember("prototype").popInto(Register::Prototype);
}

void ClassBuilder::emitPackageObjects(Code& code) {
    const auto packages = def_.packagePath();
    for (std::size_t level = 0; level < packages.size(); ++level) {
        const Label exists = labels_.newLabel();
        getGlobal(code, packages.first(level + 1)).jumpIf(exists);
        getGlobal(code, packages.first(level)).pushString(packages[level]);
        code.pushInt(0).emit(InitObject).emit(SetMember).label(exists);
    }
    getGlobal(code, def_.path).jumpIf(end_);
}

void ClassBuilder::emitImplements(Code& code) const {
    if (def_.interfaces.empty())
        return;
    for (const Class_def* implemented : def_.interfaces)
        getGlobal(code, implemented->path);
    getGlobal(code.pushInt(std::ssize(def_.interfaces)), def_.path).emit(ImplementsOp);
}

void ClassBuilder::emitAccessor(Code& code, Accessor accessor, bool isStatic) {
    if (!accessor)
        emitDefineFunction(code, "", {}, labels_);
    else if (isStatic && accessor.owner != &def_)
        getGlobal(code, accessor.owner->path).getMember(accessor.function->name);
    else
        code.pushRegister(holderOf(isStatic)).getMember(accessor.function->name);
}

void ClassBuilder::emitClassProperties(Code& code) {
    for (const auto& [name, own] : def_.accessors) {
        const Member member = def_.findProperty(name);
        code.emit(Relay, end_);
        emitAccessor(code, member.property.setter, member.isStatic);
        emitAccessor(code, member.property.getter, member.isStatic);
        code.pushString(name)
            .pushInt(3)
            .pushRegister(holderOf(member.isStatic))
            .pushString("addProperty")
            .emit(CallMethod);
    }
}

void emitImplicitSuperCall(Code& code, const Class_def& def) {
    if (def.superclass)
        code.pushInt(0).pushString("super").emit(CallFunction).pop();
}

std::string classPackagesName(const Class_def& def) {
    return "__Packages." + joinPath(def.path, '.');
}

} // namespace lumetra::ASCompiler
