#include "actionscript/class_loader.h"

#include "actionscript/parser/parser.h"

namespace lumetra::ASCompiler {
namespace {

Path inPackage(Path package, std::string_view name) {
    package.push_back(name);
    return package;
}

bool descendsFrom(const Class_def* def, const Class_def& ancestor) {
    while (def && def != &ancestor)
        def = def->superclass;
    return def != nullptr;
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

const Class_def* ClassLoader::find(std::string_view shortName) const {
    const auto entry = classTable_.find(shortName);
    return entry == classTable_.end() ? nullptr : &entry->second.def;
}

LoadedClass ClassLoader::resolve(const Path& name, const Imports& imports, Certainty certainty) {
    if (name.size() > 1)
        return declare(name, certainty);
    const std::string_view shortName = name.front();
    if (const auto imported = imports.importMap.find(shortName); imported != imports.importMap.end())
        return declare(imported->second, Certainty::Named);

    // A wildcard import does not hide one of the player's classes, unless its class is in use already.
    const Class_def* known = find(shortName);
    const bool isPlayers =
        (!known || known->packagePath().empty()) && compilation_.files.isIntrinsic(classFileName(name));
    std::vector<Path> packages = isPlayers ? std::vector<Path>() : imports.packages;
    if (!imports.ownPackage.empty())
        packages.push_back(imports.ownPackage);
    packages.emplace_back();
    for (Path& package : packages)
        if (LoadedClass loaded = declare(inPackage(std::move(package), shortName), certainty); loaded.def)
            return loaded;
    return {known};
}

LoadedClass ClassLoader::declare(const Path& path, Certainty certainty) {
    const Class_def* known = find(path.back());
    if (known && known->path == path)
        return {known};
    std::string fileName = classFileName(path);
    const auto text = compilation_.files.find(fileName);
    if (!text || (certainty == Certainty::Guess && !definesClass(fileName, *text)))
        return {};
    if (known)
        return {known, path};

    ClassFile& file = classTable_[path.back()];
    file.def.path = path;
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
    for (const Path& name : file.typePaths)
        load(name);
    if (!file.def.isIntrinsic)
        declare({objectType.name}, Certainty::Guess);
}

} // namespace lumetra::ASCompiler
