// Finds class files and compiles them on demand.
#pragma once

#include "actionscript/class_code.h"
#include "actionscript/tokens.h"
#include "platform/scoped_value.h"

#include <deque>
#include <set>

namespace lumetra::ASCompiler {

struct Compilation;

/// Where a source looks for a class that it names without its package.
struct Imports {
    std::map<std::string_view, Path> importMap;
    std::vector<Path> packages;
    Path ownPackage;
};

/// The main script or a class file, with what its passes hand on.
struct Source {
    std::string_view fileName;
    std::string_view text;
    Imports imports;
    /// The names that the top level and each function declare, in the order in which the functions begin.
    std::vector<std::vector<std::string_view>> localNames;
    std::vector<const Class_def*> uses;
};

/// A member that class code names.
struct MemberUse {
    /// The class in which to look for it; null when that is not known.
    const Class_def* holder;
    /// That of the class for its constructor, and empty for a member whose name is computed.
    std::string_view name;
    bool isInFunction;
};

struct ClassFile {
    Class_def def;
    Source source;

    // From the declaration pass.
    Position position;
    Path superclassPath;
    std::vector<Path> interfacePaths;
    std::vector<Path> typePaths;

    // From the code pass.
    ClassCode code;
    /// For each member with a body or an initialiser.
    std::map<std::string_view, std::vector<MemberUse>> memberUses;
};

/// A name in an expression is a Guess: a file that is called like it need not be a class.
enum class Certainty { Named, Guess };

struct LoadedClass {
    /// Null when there is no such class.
    const Class_def* def = nullptr;
    /// Not empty when this other class was meant, which has the same short name as `def`.
    Path rival;
};

/// A class file is read twice. The declaration pass loads nothing, and a code pass only starts once every class that
/// the declarations lead to is known, so classes may refer to each other in any way.
class ClassLoader {
public:
    explicit ClassLoader(Compilation& compilation) : compilation_(compilation) {}

    /// Makes the declarations of a class known. `name` is a short or a full one.
    LoadedClass loadClass(const Path& name, const Imports& imports, Certainty certainty);

    /// Runs the code pass of every class that has not had it.
    void compileLoadedClasses();

    /// A class goes by its short name, or by its full one where it would share that with a class of the player.
    std::string_view typeNameOf(const Path& path);

    /// The intrinsic folder has a file for that class.
    bool isPlayers(const Path& path);

    /// Among the classes that are loaded.
    const Class_def* find(std::string_view typeName) const;
    ClassFile& fileOf(const Class_def& def) { return classTable_.at(def.typeName); }

private:
    LoadedClass resolve(const Path& name, const Imports& imports, Certainty certainty);
    std::vector<Path> candidates(std::string_view shortName, const Imports& imports);
    LoadedClass declare(const Path& path, Certainty certainty);
    bool definesClass(const std::string& fileName, std::string_view text);
    void link(ClassFile& file);

    Compilation& compilation_;
    std::map<std::string_view, ClassFile> classTable_;
    /// `classesHeld` counts those of `classTable_` while this compilation lasts.
    ScopedValue<std::size_t> classesHeld_{classesHeld, 0};
    std::set<std::string> fullNames_;
    std::set<std::string> otherFiles_;
    std::deque<ClassFile*> unlinked_;
    std::deque<ClassFile*> uncompiled_;
};

/// The name of a class's file below a source folder.
std::string classFileName(const Path& path);

} // namespace lumetra::ASCompiler
