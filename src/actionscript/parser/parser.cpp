/*
 * Sets up the parser for a script or class file and compiles a script directive by directive, with
 * hoisted functions and statements in separate buffers that are joined at the end. Scopes are
 * numbered as they open, and closeScope stores the declared names in the source under that number,
 * where newScope looks for them. A parser that reads the same source again must therefore open its
 * scopes in the same order.
 */
#include "actionscript/parser/parser.h"

#include "platform/size_limits.h"
#include "platform/text.h"

namespace lumetra::ASCompiler {

ASParser::ASParser(Compilation& compilation, Source& script, Pass pass)
    : compilation_(compilation), source_(script),
      tokens_(script.text, script.fileName, compilation.files, compilation.errors), pass_(pass),
      topLevel_(newScope(nullptr)) {}

ASParser::ASParser(Compilation& compilation, ClassFile& file, Pass pass) : ASParser(compilation, file.source, pass) {
    file_ = &file;
    builder_.emplace(file.def, compilation.labels);
}

Bytes ASParser::program() {
    // Actions take about one and a half times the room of their source.
    Bytes functions = reservedBytes(2 * source_.text.size());
    Bytes statements;
    // No branch leads from one directive to another, so the instructions of a long script need never be held at once.
    for (;;) {
        const Position start = tokens_.peek().position;
        Code code;
        if (!nextDirective(code))
            break;
        compilation_.classes.compileLoadedClasses();
        // Functions end up ahead of all statements, so a script can call one above its definition.
        // The exchange empties the list, or the next directive would emit them again.
        compilation_.assemble(std::exchange(topLevel_.hoistedFunctions, {}), functions, start);
        compilation_.assemble(code, statements, start);
    }
    try {
        tokens_.expect(TokenType::End);
    } catch (const RecognitionError&) {
        throw CompilationEnded{};
    }
    closeScope();
    append(functions, statements);
    return functions;
}

// The caller must keep the result in a variable, as the count drops back when it is destroyed.
ScopedValue<int> ASParser::nest() {
    if (compilation_.nesting >= maxNesting) {
        tokens_.report(ErrorCode::Other, tokens_.peek().position,
                       formatText("The script is nested more than %d deep.", maxNesting));
        throw CompilationEnded{};
    }
    return {compilation_.nesting, compilation_.nesting + 1};
}

Scope ASParser::newScope(const Scope* outer) {
    const std::size_t number = scopeCount_++;
    if (number == source_.localNames.size())
        source_.localNames.emplace_back();
    return {.locals = Locals(outer ? &outer->locals : nullptr, source_.localNames[number]),
            .flow = ControlFlow(compilation_.labels),
            .inFunction = outer != nullptr,
            .number = number};
}

void ASParser::closeScope() {
    source_.localNames[scope_->number] = scope_->locals.declaredNames();
}

void ASParser::noteDeclaration(std::string_view name) {
    // Stays set once a name was first taken for a global and then declared.
    hasMistakenLocals_ |= assumedGlobals_.contains(name);
}

const Symbols& ASParser::currentSymbols() const {
    return inClassBody() ? file_->def.classScope : scope_->symbols;
}

} // namespace lumetra::ASCompiler
