/*
 * Writes the actions of frames and button events as SWF action records. Most append straight to
 * the target's action list, with text encoded for its SWF version. A script is compiled first; its
 * classes then go to the top-level definitions, while its main code joins the action list.
 */
#include "movie/model/actions.h"

#include "actionscript/compiler.h"
#include "movie/model/text_encoding.h"
#include "swf/timeline_tags.h"

namespace lumetra {
namespace {

using namespace SwfLib;

std::string listDiagnostics(const std::vector<ASCompiler::CompileError>& errors) {
    std::string text;
    for (const auto& error : errors) {
        // A line of a class or an included file counts from the start of that file.
        if (error.fileName != ASCompiler::mainScriptName)
            text += error.fileName + ", ";
        text += formatText("Line: %d, Col: %d: %s\r\n", error.line, error.column, error.message.c_str());
    }
    return text;
}

// Counts the bytecode alone, main and classes, which is what a script charges to the held memory.
std::size_t sizeOf(const ASCompiler::AsCompiler& compiled) {
    std::size_t size = compiled.main.code.size();
    for (const auto& block : compiled.classBlocks)
        size += block.code.size();
    return size;
}

/// A class is the initialisation of an empty, exported sprite, which the player runs once and before any frame script.
void defineClass(SwfTags& definitions, ASCompiler::CompiledBlock block) {
    // This reference is still used after the next tag is added to `definitions`, so adding must
    // not move earlier tags.
    auto& sprite = definitions.add<SwfTagDefineSprite>();
    sprite.tags.add<SwfTagEnd>();
    definitions.add<SwfTagExportAssets>(SwfAsset{sprite.characterId, std::move(block.name)});
    SwfActions& actions = definitions.add<SwfTagDoInitAction>(sprite.characterId).actions;
    actions.add<SwfActionCompiled>(std::move(block.code));
    actions.add(ActionCode::End);
}

} // namespace

void SWFActionGoToFrame::write(const ActionTarget& target) {
    target.actions.add<SwfActionGotoFrame>(index);
}

void SWFActionGetURL::write(const ActionTarget& target) {
    target.actions.add<SwfActionGetURL>(encodeText(url, target.swfVersion), encodeText(window, target.swfVersion));
}

void SWFActionSetTarget::write(const ActionTarget& target) {
    target.actions.add<SwfActionSetTarget>(encodeText(path, target.swfVersion));
}

void SWFActionCallFunction::write(const ActionTarget& target) {
    // The call takes the name from the top of the stack, then the count, then the arguments with
    // the first one uppermost, so they are pushed in reverse: f(1, 2) pushes 2, 1, 2, "f".
    SwfValues values(parameters_.rbegin(), parameters_.rend());
    values.push_back(SwfValueInteger{static_cast<std::int32_t>(parameters_.size())});
    values.push_back(SwfValueString{name_});
    for (SwfValue& value : values) {
        if (auto* text = std::get_if<SwfValueString>(&value))
            text->value = encodeText(text->value, target.swfVersion);
    }
    target.actions.add<SwfActionPush>(std::move(values));
    target.actions.add(ActionCode::CallFunction);
    // Drops the function's result, which would otherwise stay on the stack.
    target.actions.add(ActionCode::Pop);
}

void SWFActionScript::write(const ActionTarget& target) {
    source.use([&](ByteView text) {
        if (text.empty())
            return;
        ASCompiler::AsCompiler result;
        std::vector<ASCompiler::CompileError> errors;
        ASCompiler::compileSource(asText(text), result, errors);
        // Leaves before anything is written, so a faulty script adds neither classes nor code to
        // the movie.
        if (!errors.empty())
            return source.fail(SWFError::ActionScript, listDiagnostics(errors));

        result.main.code.shrink_to_fit(); // It was given room by the length of its source.
        target.memory.addContent(sizeOf(result));
        for (auto& block : result.classBlocks)
            defineClass(target.definitions, std::move(block));
        target.actions.add<SwfActionCompiled>(std::move(result.main.code));
    });
}

} // namespace lumetra
