#include "actionscript/symbols.h"

#include "platform/budget.h"

#include <bit>

namespace lumetra::ASCompiler {
namespace {

// Measured at 7 to 20 ns a class of up to one member, in compilations of up to 25,000 classes; at up to 20 ns more for
// each level of a map's tree; and at up to 0.8 ns more a level for each byte of a name that shares a long beginning
// with the names that it meets. Past that many classes they no longer stay in the processor's caches: among 100,000,
// each took 110 ns, which the price of a class held pays for.
constexpr double classLookUpCost = 30;
constexpr double levelLookUpCost = 40;
constexpr double nameByteLookUpCost = 1;
constexpr double classesInCache = 16384;

} // namespace

thread_local std::size_t classesHeld = 0;

std::string joinPath(std::span<const std::string_view> names, char separator) {
    std::string joined;
    for (const std::string_view name : names) {
        if (!joined.empty())
            joined += separator;
        joined += name;
    }
    return joined;
}

void chargeLookUp(std::string_view name, std::initializer_list<std::size_t> mapSizes) {
    // A search goes down one level of a balanced tree for each bit of its size.
    double levels = 0;
    for (const std::size_t size : mapSizes)
        levels += std::bit_width(size);
    const double outOfCache = 1 + static_cast<double>(classesHeld) / classesInCache;
    spendWork(outOfCache * (classLookUpCost + levels * (levelLookUpCost + nameByteLookUpCost * name.size())));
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
        chargeLookUp(memberName,
                     {def->classScope.variables.size(), def->classScope.functions.size(), def->accessors.size()});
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
        chargeLookUp(propertyName, {def->accessors.size()});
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
        chargeLookUp(def->typeName, {found.size()});
        if (found.emplace(def->typeName, def).second)
            waiting.insert(waiting.end(), def->interfaces.begin(), def->interfaces.end());
    }
    return found;
}

} // namespace lumetra::ASCompiler
