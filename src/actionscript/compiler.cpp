#include "actionscript/compiler.h"

#include "actionscript/class_blocks.h"
#include "actionscript/parser/parser.h"

namespace lumetra::ASCompiler {
namespace {

/// Fills in the names that the script declares. What is wrong with it is left to the code pass.
void findLocalNames(Compilation& compilation, Source& script) {
    Source reading = script;
    const auto errorCount = std::ssize(compilation.errors);
    try {
        ASParser(compilation, reading, Pass::Declarations).program();
    } catch (const CompilationEnded&) {
    }
    script.localNames = std::move(reading.localNames);
    compilation.errors.erase(compilation.errors.begin() + errorCount, compilation.errors.end());
}

/// Gives nothing when there is a diagnostic, or when a name was mistaken for want of looking ahead.
std::optional<AsCompiler> compileScript(std::string_view text, std::vector<CompileError>& errors, bool looksAhead) try {
    Compilation compilation(errors);
    Source script{mainScriptName, text};
    if (looksAhead)
        findLocalNames(compilation, script);
    ASParser parser(compilation, script, Pass::Code);
    AsCompiler compiled{{parser.program()}};
    if (!errors.empty() || (parser.hasMistakenLocals() && !looksAhead))
        return std::nullopt;
    compiled.classBlocks = assembleNamedBlocks(compilation, script);
    return errors.empty() ? std::optional(std::move(compiled)) : std::nullopt;
} catch (const CompilationEnded&) {
    return std::nullopt;
}

} // namespace

void compileSource(std::string_view source, AsCompiler& result, std::vector<CompileError>& errors) {
    // Most scripts need only one reading. But a name that is declared after its use may have been taken for a class or
    // a built-in, and a diagnostic may be no more than the result of that.
    std::vector<CompileError> doubtful;
    std::optional<AsCompiler> compiled = compileScript(source, doubtful, false);
    if (!compiled)
        compiled = compileScript(source, errors, true);
    if (compiled)
        result = std::move(*compiled);
}

} // namespace lumetra::ASCompiler
