#include "movie/exception.h"

#include "actionscript/compile_result.h"
#include "platform/text.h"

namespace lumetra {
namespace {

constexpr std::string_view errorTexts[] = {
    badAllocationText,
    "Unknown Tessaril error.",
    "Error opening file for reading.",
    "Error opening file for writing.",
    "Error reading file.",
    "Error writing file.",
    "Object has invalid content.",
    "Item not exists in the collection.",
    "Error encoding sound.",
    "Error decoding sound.",
    "Motion tweening is impossible.",
    "ActionScript error.",
};

std::string messageOf(SWFError code, const ErrorContext& context, std::string_view detail) {
    const auto index = static_cast<std::size_t>(code);
    constexpr std::size_t ownTexts = std::size(errorTexts);
    std::string message(index < ownTexts ? errorTexts[index] : ASCompiler::compilerErrorMessages.at(index - ownTexts));
    if (!context.objectId.empty())
        message += formatText(" Object id: %s.", context.objectId.c_str());
    if (!context.fileName.empty())
        message += formatText(" File name: %s.", context.fileName.c_str());
    if (!detail.empty())
        message.append(" ").append(detail);
    return message;
}

} // namespace

thread_local bool ignoreErrors = false;
thread_local std::vector<std::exception_ptr> ignoredFailures;

SWFException::SWFException(SWFError code, const ErrorContext& context, std::string_view detail)
    : std::runtime_error(messageOf(code, context, detail)), code(code) {}

SWFException writeFailure(FileStatus status, std::string_view fileName) {
    return SWFException(status == FileStatus::CannotOpen ? SWFError::OpeningForWriting : SWFError::Writing,
                        {.fileName = std::string(fileName)});
}

} // namespace lumetra
