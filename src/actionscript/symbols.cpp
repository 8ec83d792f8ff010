#include "actionscript/symbols.h"

namespace lumetra::ASCompiler {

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
        if (def->accessors.contains(memberName))
            return def->findProperty(memberName);
    }
    return {};
}

Member Class_def::findProperty(std::string_view propertyName) const {
    Property found;
    for (const Class_def* def = this; def; def = def->superclass) {
        const auto entry = def->accessors.find(propertyName);
        if (entry == def->accessors.end())
            continue;
        if (!found.getter)
            found.getter = entry->second.getter;
        if (!found.setter)
            found.setter = entry->second.setter;
    }
    return {
        .owner = this, .property = found, .isStatic = (found.setter ? found.setter : found.getter).function->isStatic};
}

std::map<std::string_view, const Class_def*> Class_def::allInterfaces() const {
    std::map<std::string_view, const Class_def*> found;
    std::vector<const Class_def*> waiting = interfaces;
    while (!waiting.empty()) {
        const Class_def* def = waiting.back();
        waiting.pop_back();
        if (found.emplace(def->typeName, def).second)
            waiting.insert(waiting.end(), def->interfaces.begin(), def->interfaces.end());
    }
    return found;
}

} // namespace lumetra::ASCompiler
