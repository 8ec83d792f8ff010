// Compiles scripts against the shipped intrinsic classes and a folder of the test's own class files.
#pragma once

#include "actionscript/class_folders.h"
#include "actionscript/compiler.h"
#include "platform/scoped_value.h"
#include "platform/text.h"
#include "support/scratch_folder.h"

#include <gmock/gmock.h>

#include <map>

namespace lumetra::ASCompiler {

/// The texts of files by their names.
using Files = std::map<std::string, std::string>;

struct Compiled {
    AsCompiler result;
    std::vector<CompileError> errors;

    /// A line for each diagnostic: "file:line:column code message".
    std::string diagnostics() const {
        std::string text;
        for (const CompileError& error : errors)
            text += formatText("%s%s:%d:%d %d %s", text.empty() ? "" : "\n", error.fileName.c_str(), error.line,
                               error.column, static_cast<int>(error.code), error.message.c_str());
        return text;
    }
};

inline Compiled compile(std::string_view script, const Files& files = {}) {
    const ScratchFolder folder;
    for (const auto& [name, text] : files)
        folder.write(name, text);
    const ScopedValue keepSourceDirs(sourceDirs, {});
    const ScopedValue keepIntrinsicDir(intrinsicDir, {});
    setIntrinsicDir(LUMETRA_SOURCE_DIR "/share/classes/FP8");
    addSourceDir(folder.path());

    Compiled compiled;
    compileSource(script, compiled.result, compiled.errors);
    EXPECT_THAT(sourceDirs, testing::ElementsAre(folder.path() + '\\'));
    if (!compiled.errors.empty()) {
        EXPECT_TRUE(compiled.result.main.code.empty() && compiled.result.classBlocks.empty());
    }
    return compiled;
}

} // namespace lumetra::ASCompiler
