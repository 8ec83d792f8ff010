#include "actionscript/symbols.h"

#include "platform/budget.h"

namespace lumetra::ASCompiler {
namespace {

// Measured at up to 1 µs a class where each has hundreds of members, which is mostly the misses of the cache on the way
// down its maps, and at 1.4 ns more a byte of a name that shares a long beginning with the names that it meets.
constexpr double classLookUpCost = 2500;
constexpr double nameByteLookUpCost = 4;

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

void chargeLookUp(std::string_view name) {
    spendWork(classLookUpCost + nameByteLookUpCost * name.size());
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
        chargeLookUp(memberName);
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
        chargeLookUp(propertyName);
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
        chargeLookUp(def->typeName);
        if (found.emplace(def->typeName, def).second)
            waiting.insert(waiting.end(), def->interfaces.begin(), def->interfaces.end());
    }
    return found;
}

} // namespace lumetra::ASCompiler
