/*
 * Turns an error code, its context and a detail into the one message that an `SWFException`
 * carries, and holds the per-thread switch and list with which `throwUnlessIgnored` keeps failures
 * instead of throwing them.
 */
#include "movie/exception.h"

#include "actionscript/compile_result.h"

namespace lumetra {
namespace {

// Indexed by `SWFError`, so order and number must follow the enum; a text missing here would shift
// the compiler's codes by one.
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
    // Codes past the own texts index the compiler's table: with 12 own texts, code 14 takes its
    // entry 2. `at` throws for a code beyond both.
    std::string message(index < ownTexts ? errorTexts[index] : ASCompiler::compilerErrorMessages.at(index - ownTexts));
    if (!context.objectId.empty())
        message += " Object id: " + quotable(context.objectId) + '.';
    if (!context.fileName.empty())
        message += " File name: " + quotable(shownPath(context.fileName)) + '.';
    if (!detail.empty())
        message += ' ' + quotable(detail);
    return message;
}

} // namespace

thread_local bool ignoreErrors = false;
thread_local std::vector<std::exception_ptr> ignoredFailures;

std::string quotable(std::string_view text) {
    // Counted in bytes: a text of exactly 32768 stays whole, and one byte more brings the cut and
    // the dots.
    constexpr std::size_t longest = 32768;
    return text.size() <= longest ? std::string(text) : std::string(text.substr(0, longest)) + "...";
}

SWFException::SWFException(SWFError code, const ErrorContext& context, std::string_view detail)
    : std::runtime_error(messageOf(code, context, detail)), code(code) {}

SWFException writeFailure(FileStatus status, std::string_view fileName) {
    return SWFException(status == FileStatus::CannotOpen ? SWFError::OpeningForWriting : SWFError::Writing,
                        {.fileName = std::string(fileName)});
}

} // namespace lumetra
