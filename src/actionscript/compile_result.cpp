#include "actionscript/compile_result.h"

#include "platform/files.h"

#include <utility>

namespace lumetra::ASCompiler {

CompileError::CompileError(ErrorCode code, std::string fileName, std::int32_t line, std::int32_t column,
                           std::string_view first, std::string_view second)
    : fileName(shownPath(fileName)), message(compilerErrorMessages[static_cast<std::size_t>(code)]), code(code),
      line(line), column(column) {
    constexpr std::string_view placeholder = "%x";
    for (const std::string_view argument : {first, second}) {
        const std::size_t position = message.find(placeholder);
        if (argument.empty() || position == message.npos)
            break;
        message.replace(position, placeholder.size(), argument);
    }
}

} // namespace lumetra::ASCompiler
