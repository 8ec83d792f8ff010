// What is known of the function being compiled, or of the top level of a source.
#pragma once

#include "actionscript/control_flow.h"
#include "actionscript/symbols.h"

namespace lumetra::ASCompiler {

/// The names that a function declares. They hold in all of it, also before the declaration.
class Locals {
public:
    /// `declared` is what an earlier pass over the same function has found.
    Locals(const Locals* outer, std::span<const std::string_view> declared);

    /// The definitions that are made while it lives may be skipped when the script runs.
    class [[nodiscard]] Branch {
    public:
        explicit Branch(Locals& locals) : locals_(locals), start_(locals.definitions_.size()) {}
        Branch(const Branch&) = delete;
        Branch& operator=(const Branch&) = delete;
        ~Branch();

    private:
        Locals& locals_;
        std::size_t start_;
    };

    /// A parameter or a named function, which is there from the start.
    void declareFixed(std::string_view name);
    void declareVariable(std::string_view name);

    /// The variable exists from here to the end of the Branch. That of a catch clause is defined but never declared, so
    /// that it hides a member of its name for no longer than that.
    void define(std::string_view name);

    bool isFixed(std::string_view name) const { return locals_.contains(name) && locals_.at(name).isFixed; }

    /// Returns the `ownerOf` the name.
    const Locals* noteUse(std::string_view name);

    /// Takes over the names that an inner function leaves to this one. A named function can run before any `var`.
    void noteUsesOf(const Locals& inner, bool isNamed);

    // These look in the enclosing functions too.
    bool contains(std::string_view name) const { return ownerOf(name) != nullptr; }
    const Locals* ownerOf(std::string_view name) const;

    std::vector<std::string_view> declaredNames() const;

    /// Defines the variables that may be used before their `var` has run, which would reach outside the function.
    Code earlyDefinitions() const;

private:
    struct Local {
        bool isDeclared = false;
        bool isFixed = false;
        bool isDefined = false;
        bool isUsedEarly = false;

        bool exists() const { return isDeclared || isDefined; }
    };

    const Locals* outer_;
    std::map<std::string_view, Local> locals_;
    std::vector<Local*> definitions_;
};

struct Scope {
    Locals locals;
    ControlFlow flow;
    bool inFunction = false;
    /// The function is made inside a `with`, whose object its names may still find.
    bool isMadeInWith = false;
    /// Its place in Source::localNames.
    std::size_t number = 0;
    Symbols symbols;
    /// The named functions, which are defined before the first statement runs.
    Code hoistedFunctions;
    /// The variable whose initialiser is being read.
    std::string_view initialisedVariable;
    Type returnType;
    bool returnSeen = false;
    bool callsSuper = false;

    /// The initialiser of the first `var` of that name is being read, and no parameter is called so.
    bool hasNoValueYet(std::string_view name) const {
        return name == initialisedVariable && !symbols.variables.contains(name) && !locals.isFixed(name);
    }
};

} // namespace lumetra::ASCompiler
