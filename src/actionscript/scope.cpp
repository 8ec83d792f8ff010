/*
 * Tracks which names a function declares, which are defined at the point reached in reading, and
 * which are used before that. Lookups climb through the enclosing functions, while noteUsesOf()
 * passes the open uses of an inner function outwards. earlyDefinitions() is complete only once all
 * uses in the body have been noted.
 */
#include "actionscript/scope.h"

#include <utility>

namespace lumetra::ASCompiler {

Locals::Locals(const Locals* outer, std::span<const std::string_view> declared) : outer_(outer) {
    for (const std::string_view name : declared)
        declareVariable(name);
}

Locals::Branch::~Branch() {
    // Unwinding to the recorded size requires branches to end in the reverse of the order in which
    // they began.
    for (auto& definitions = locals_.definitions_; definitions.size() > start_; definitions.pop_back())
        definitions.back()->isDefined = false;
}

void Locals::declareFixed(std::string_view name) {
    Local& local = locals_[name];
    local.isDeclared = local.isFixed = true;
}

void Locals::declareVariable(std::string_view name) {
    locals_[name].isDeclared = true;
}

void Locals::define(std::string_view name) {
    Local& local = locals_[name];
    // A name that is already defined is not listed again, so the end of an inner branch cannot
    // undo an outer definition.
    if (!std::exchange(local.isDefined, true))
        definitions_.push_back(&local);
}

const Locals* Locals::noteUse(std::string_view name) {
    Local& local = locals_[name];
    local.isUsedEarly |= !local.isDefined;
    if (local.exists())
        return this;
    return outer_ ? outer_->ownerOf(name) : nullptr;
}

void Locals::noteUsesOf(const Locals& inner, bool isNamed) {
    for (const auto& [name, used] : inner.locals_) {
        if (used.isDeclared || !used.isUsedEarly)
            continue;
        Local& local = locals_[name];
        // After `var x`, an unnamed function that uses x leaves it unmarked, but a named one marks
        // it regardless.
        local.isUsedEarly |= isNamed || !local.isDefined;
    }
}

const Locals* Locals::ownerOf(std::string_view name) const {
    for (const Locals* function = this; function; function = function->outer_) {
        const auto entry = function->locals_.find(name);
        if (entry != function->locals_.end() && entry->second.exists())
            return function;
    }
    return nullptr;
}

std::vector<std::string_view> Locals::declaredNames() const {
    std::vector<std::string_view> names;
    for (const auto& [name, local] : locals_)
        if (local.isDeclared)
            names.push_back(name);
    return names;
}

Code Locals::earlyDefinitions() const {
    Code code;
    for (const auto& [name, local] : locals_)
        if (local.isDeclared && local.isUsedEarly && !local.isFixed)
            code.pushString(name).emit(InstrKind::DefineLocal2);
    return code;
}

} // namespace lumetra::ASCompiler
