// The ActionScript 2 compiler.
#pragma once

#include "actionscript/compile_result.h"

#include <string_view>
#include <vector>

namespace lumetra::ASCompiler {

/// Compiles a UTF-8 script and the classes that it uses, which are looked for as class_folders.h says. Either fills
/// `result`, or leaves it alone and has at least one diagnostic in `errors`.
void compileSource(std::string_view source, AsCompiler& result, std::vector<CompileError>& errors);

} // namespace lumetra::ASCompiler
