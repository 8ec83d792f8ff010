#include "actionscript/symbols.h"

namespace lumetra::ASCompiler {
namespace {

/// A class may override one half of a property and inherit the other.
Property findProperty(const Class_def& nearest, std::string_view name) {
    Property property;
    for (const Class_def* def = &nearest; def; def = def->superclass) {
        const auto entry = def->accessors.find(name);
        if (entry == def->accessors.end())
            continue;
        if (!property.getter)
            property.getter = entry->second.getter;
        if (!property.setter)
            property.setter = entry->second.setter;
    }
    return property;
}

} // namespace

std::string joinPath(std::span<const std::string_view> names, char separator) {
    std::string joined;
    for (const std::string_view name : names) {
        if (!joined.empty())
            joined += separator;
        joined += name;
    }
    return joined;
}

Member findSymbol(const Symbols& symbols, std::string_view name) {
    if (const auto entry = symbols.variables.find(name); entry != symbols.variables.end())
        return {.variable = &entry->second, .isStatic = entry->second.isStatic};
    if (const auto entry = symbols.functions.find(name); entry != symbols.functions.end())
        return {.method = &entry->second, .isStatic = entry->second.isStatic};
    return {};
}

Member Class_def::findMember(std::string_view memberName) const {
    for (const Class_def* def = this; def; def = def->superclass) {
        if (Member member = findSymbol(def->classScope, memberName); member.variable || member.method) {
            member.owner = def;
            return member;
        }
        if (const auto entry = def->accessors.find(memberName); entry != def->accessors.end()) {
            const auto& [getter, setter] = entry->second;
            return {.owner = def,
                    .property = findProperty(*def, memberName),
                    .isStatic = (setter ? setter : getter).function->isStatic};
        }
    }
    return {};
}

std::map<std::string_view, const Class_def*> Class_def::allInterfaces() const {
    std::map<std::string_view, const Class_def*> found;
    std::vector<const Class_def*> waiting = interfaces;
    while (!waiting.empty()) {
        const Class_def* def = waiting.back();
        waiting.pop_back();
        if (found.emplace(def->name(), def).second)
            waiting.insert(waiting.end(), def->interfaces.begin(), def->interfaces.end());
    }
    return found;
}

} // namespace lumetra::ASCompiler
