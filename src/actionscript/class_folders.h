// The folders in which the compiler looks for class files and included files.
#pragma once

#include <string>
#include <vector>

namespace lumetra::ASCompiler {

/// Searched front to back, after the intrinsic folder and the current folder. Each entry ends in a backslash.
extern thread_local std::vector<std::string> sourceDirs;

/// Holds the declarations of the player's own classes. Ends in a backslash, or is empty when there is none.
extern thread_local std::string intrinsicDir;

void addSourceDir(std::string folder);
void setIntrinsicDir(std::string folder);

} // namespace lumetra::ASCompiler
