#include "actionscript/class_folders.h"

#include <utility>

namespace lumetra::ASCompiler {
namespace {

std::string withBackslash(std::string folder) {
    // A lone backslash would name the root, which an empty name does not mean.
    if (!folder.empty() && !folder.ends_with('\\'))
        folder += '\\';
    return folder;
}

} // namespace

thread_local std::vector<std::string> sourceDirs;
thread_local std::string intrinsicDir;

void addSourceDir(std::string folder) {
    sourceDirs.push_back(withBackslash(std::move(folder)));
}

void setIntrinsicDir(std::string folder) {
    intrinsicDir = withBackslash(std::move(folder));
}

} // namespace lumetra::ASCompiler
