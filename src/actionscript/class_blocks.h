// Puts the code of the classes that a script uses into blocks, in an order in which they can run.
#pragma once

#include "actionscript/compilation.h"

namespace lumetra::ASCompiler {

/// A class comes after the classes that it uses. Where classes use each other, each comes after its superclass and its
/// interfaces, and the initialisers that use classes wait until the last of them is defined.
std::vector<CompiledBlock> assembleNamedBlocks(Compilation& compilation, const Source& script);

} // namespace lumetra::ASCompiler
