/*
 * Checks the coming token against what the grammar wants and turns a mismatch into a recorded
 * error and an exception. Errors are stored before anything is thrown, so a handler needs only to
 * call `recover` and read on.
 */
#include "actionscript/token_cursor.h"

namespace lumetra::ASCompiler {

TokenCursor::TokenCursor(std::string_view text, std::string_view fileName, SourceFiles& files,
                         std::vector<CompileError>& errors)
    : lexer_(text, fileName, files, errors), errors_(errors) {}

void TokenCursor::expect(TokenType type) {
    require(type);
    take();
}

void TokenCursor::require(TokenType type) {
    if (!at(type))
        syntaxError("expecting " + tokenName(type) + ", found '", "'");
}

void TokenCursor::report(ErrorCode code, Position position, std::string_view first, std::string_view second) {
    errors_.emplace_back(code, std::string(position.fileName), position.line, position.column, first, second);
}

// Takes its position from `previous`, so a token must have been taken before.
void TokenCursor::semanticError(ErrorCode code, std::string_view first, std::string_view second) {
    report(code, previous().position, first, second);
    throw RecognitionError{};
}

void TokenCursor::unexpectedToken() {
    syntaxError("unexpected token: ", "");
}

void TokenCursor::syntaxError(const std::string& before, std::string_view after) {
    const std::string found = at(TokenType::End) ? tokenName(TokenType::End) : std::string(peek().text);
    report(ErrorCode::Other, peek().position, before + found + std::string(after));
    throw RecognitionError{};
}

void TokenCursor::recover() {
    take();
    do
        take();
    while (!peek().startsLine && !at(TokenType::End));
    // Whatever else could be said at the end of the input would only follow from the error.
    if (at(TokenType::End))
        throw CompilationEnded{};
}

} // namespace lumetra::ASCompiler
