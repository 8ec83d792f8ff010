// What the main script and the class files of one compilation share.
#pragma once

#include "actionscript/assembler.h"
#include "actionscript/class_loader.h"
#include "actionscript/compile_result.h"
#include "actionscript/source_files.h"

namespace lumetra::ASCompiler {

struct Compilation {
    explicit Compilation(std::vector<CompileError>& errors) : errors(errors) {}

    void report(Position position, std::string_view message) {
        errors.emplace_back(ErrorCode::Other, std::string(position.fileName), position.line, position.column, message);
    }

    /// Does nothing once there is a diagnostic. Code that SWF cannot hold is reported at `position`.
    void assemble(const Code& code, Bytes& output, Position position) {
        try {
            if (errors.empty())
                assembler.assembleBlock(code, output);
        } catch (const FieldOverflow& overflow) {
            report(position, overflow.message);
        }
    }

    std::vector<CompileError>& errors;
    SourceFiles files;
    Labels labels;
    ActionAssembler assembler;
    ClassLoader classes{*this};
    /// Of all the parsers together, since a class file is read in the middle of the source that names it.
    int nesting = 0;
};

} // namespace lumetra::ASCompiler
