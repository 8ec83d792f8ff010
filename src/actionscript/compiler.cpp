#include "actionscript/compiler.h"

#include "actionscript/class_blocks.h"
#include "actionscript/parser/parser.h"

namespace lumetra::ASCompiler {
namespace {

Bytes compileScript(Compilation& compilation, Source& script) {
    ASParser parser(compilation, script);
    Bytes code = parser.program();
    if (!parser.hasMistakenLocals() || !compilation.errors.empty())
        return code;
    script.uses.clear();
    return ASParser(compilation, script).program();
}

} // namespace

void compileSource(std::string_view source, AsCompiler& result, std::vector<CompileError>& errors) {
    Compilation compilation(errors);
    Source script{"main_script", source};
    AsCompiler compiled;
    try {
        compiled.main.code = compileScript(compilation, script);
        if (errors.empty())
            compiled.classBlocks = assembleNamedBlocks(compilation, script);
    } catch (const CompilationEnded&) {
        return;
    }
    if (errors.empty())
        result = std::move(compiled);
}

} // namespace lumetra::ASCompiler
