#include "actionscript/class_loader.h"

#include "actionscript/class_folders.h"
#include "actionscript/parser/parser.h"
#include "platform/budget.h"

#include <algorithm>

namespace lumetra::ASCompiler {
namespace {

/// Scripts take these for granted, so a wildcard import hides them only by a class that is in use already.
constexpr std::string_view coreClasses[] = {"Object",    "Array",  "Date",      "Error", "Math",
                                            "MovieClip", "Button", "TextField", "Sound"};

Path inPackage(Path package, std::string_view name) {
    package.push_back(name);
    return package;
}

/// A step is too cheap to charge on its own, so the walk is paid for once it is done. Its length is at most the number
/// of classes loaded, each of which cost far more.
bool descendsFrom(const Class_def* def, const Class_def& ancestor) {
    constexpr double stepCost = 25; // measured at 9 ns
    double steps = 0;
    for (; def && def != &ancestor; def = def->superclass)
        ++steps;
    spendWork(stepCost * steps);
    return def != nullptr;
}

/// In one pass, since a class may name as many types as it has members.
void renameTypes(Symbols& symbols, const std::map<std::string_view, std::string_view>& renames) {
    const auto rename = [&](Type& type) {
        if (const auto entry = renames.find(type.name); entry != renames.end())
            type.name = entry->second;
    };
    for (auto& [name, variable] : symbols.variables)
        rename(variable.type);
    for (auto& [name, function] : symbols.functions) {
        rename(function.returnType);
        for (TypedId& param : function.params)
            rename(param.type);
    }
}

ClassFile& takeFirst(std::deque<ClassFile*>& queue) {
    ClassFile& file = *queue.front();
    queue.pop_front();
    return file;
}

} // namespace

std::string classFileName(const Path& path) {
    return joinPath(path, '\\') + ".as";
}

LoadedClass ClassLoader::loadClass(const Path& name, const Imports& imports, Certainty certainty) {
    LoadedClass loaded = resolve(name, imports, certainty);
    while (!unlinked_.empty())
        link(takeFirst(unlinked_));
    return loaded;
}

void ClassLoader::compileLoadedClasses() {
    while (!uncompiled_.empty())
        ASParser(compilation_, takeFirst(uncompiled_), Pass::Code).classFile();
}

std::string_view ClassLoader::typeNameOf(const Path& path) {
    if (path.size() == 1 || (!isPlayers(path) && !isPlayers({path.back()})))
        return path.back();
    return *fullNames_.insert(joinPath(path, '.')).first;
}

const Class_def* ClassLoader::find(std::string_view typeName) const {
    const auto entry = classTable_.find(typeName);
    return entry == classTable_.end() ? nullptr : &entry->second.def;
}

LoadedClass ClassLoader::resolve(const Path& name, const Imports& imports, Certainty certainty) {
    if (name.size() > 1)
        return declare(name, certainty);
    const std::string_view shortName = name.front();
    if (const auto imported = imports.importMap.find(shortName); imported != imports.importMap.end())
        return declare(imported->second, Certainty::Named);
    for (const Path& path : candidates(shortName, imports))
        if (LoadedClass loaded = declare(path, certainty); loaded.def)
            return loaded;
    return {find(shortName)};
}

/// The classes that a short name may stand for, the likeliest first. The player's give way to the script's own.
std::vector<Path> ClassLoader::candidates(std::string_view shortName, const Imports& imports) {
    const bool isCore = std::ranges::count(coreClasses, shortName) > 0 && isPlayers({shortName});
    std::vector<Path> paths;
    for (const Path& package : imports.packages)
        if (Path path = inPackage(package, shortName); !isCore || find(typeNameOf(path)))
            paths.push_back(std::move(path));
    if (!imports.ownPackage.empty())
        paths.push_back(inPackage(imports.ownPackage, shortName));
    paths.push_back({shortName});
    std::ranges::stable_partition(paths, [&](const Path& path) { return !isPlayers(path); });
    return paths;
}

bool ClassLoader::isPlayers(const Path& path) {
    return !intrinsicDir.empty() && compilation_.files.isIntrinsic(classFileName(path));
}

LoadedClass ClassLoader::declare(const Path& path, Certainty certainty) {
    const std::string_view typeName = typeNameOf(path);
    const Class_def* known = find(typeName);
    if (known && known->path == path)
        return {known};
    std::string fileName = classFileName(path);
    const auto text = compilation_.files.find(fileName);
    if (!text || (certainty == Certainty::Guess && !definesClass(fileName, *text)))
        return {};
    if (known)
        return {known, path};

    ClassFile& file = classTable_[typeName];
    classesHeld = classTable_.size();
    file.def = {.path = path, .typeName = typeName, .isPlayers = isPlayers(path)};
    file.source = {compilation_.files.keep(std::move(fileName)), *text};
    file.source.imports.importMap[path.back()] = path;
    file.source.imports.ownPackage.assign(path.begin(), path.end() - 1);
    const std::size_t errorCount = compilation_.errors.size();
    ASParser(compilation_, file, Pass::Declarations).classFile();
    if (compilation_.errors.size() > errorCount)
        throw CompilationEnded{};
    unlinked_.push_back(&file);
    uncompiled_.push_back(&file);
    return {&file.def};
}

bool ClassLoader::definesClass(const std::string& fileName, std::string_view text) {
    if (otherFiles_.contains(fileName))
        return false;
    std::vector<CompileError> ignored;
    ASLexer lexer(text, fileName, compilation_.files, ignored);
    for (Token token = lexer.nextToken(); token.type != TokenType::End; token = lexer.nextToken())
        if (startsClassDefinition(token.type))
            return true;
    otherFiles_.insert(fileName);
    return false;
}

/// Leaves out whatever is wrong; the code pass reports it where it stands.
void ClassLoader::link(ClassFile& file) {
    const auto load = [&](const Path& name) { return resolve(name, file.source.imports, Certainty::Named).def; };
    if (!file.superclassPath.empty()) {
        const Class_def* superclass = load(file.superclassPath);
        if (!descendsFrom(superclass, file.def))
            file.def.superclass = superclass;
    }
    for (const Path& name : file.interfacePaths)
        if (const Class_def* implemented = load(name))
            file.def.interfaces.push_back(implemented);
    // The declarations gave each type its short name, before it was known which class that name stands for.
    std::map<std::string_view, std::string_view> renames;
    for (const Path& name : file.typePaths)
        if (const Class_def* def = load(name); def && name.size() == 1 && def->typeName != name.front())
            renames.try_emplace(name.front(), def->typeName);
    renameTypes(file.def.classScope, renames);
    if (!file.def.isIntrinsic)
        declare({objectType.name}, Certainty::Guess);
}

} // namespace lumetra::ASCompiler
