// The parser's place in the tokens: looking ahead, matching, reporting errors and recovering from them.
#pragma once

#include "actionscript/lexer.h"

#include <array>

namespace lumetra::ASCompiler {

/// Abandons the directive that is being read. Its diagnostic has been recorded.
struct RecognitionError {};

/// Ends the whole compilation. At least one diagnostic has been recorded.
struct CompilationEnded {};

class TokenCursor {
public:
    TokenCursor(std::string_view text, std::string_view fileName, SourceFiles& files,
                std::vector<CompileError>& errors);

    /// Reads no further than it is asked to, so that text after a class is never looked at.
    const Token& peek(std::size_t ahead = 0) {
        while (read_ <= taken_ + ahead)
            ring_[read_++ % ring_.size()] = lexer_.nextToken();
        return ring_[(taken_ + ahead) % ring_.size()];
    }
    TokenType next(std::size_t ahead = 0) { return peek(ahead).type; }
    bool at(TokenType type) { return next() == type; }
    const Token& previous() const { return ring_[(taken_ - 1) % ring_.size()]; }

    const Token& take() {
        peek();
        return ring_[taken_++ % ring_.size()];
    }
    bool accept(TokenType type) {
        const bool matches = at(type);
        taken_ += matches;
        return matches;
    }
    void expect(TokenType type);
    /// Like `expect`, but leaves the token to be taken.
    void require(TokenType type);

    void report(ErrorCode code, Position position, std::string_view first = {}, std::string_view second = {});

    /// An error at the token that was taken last.
    [[noreturn]] void semanticError(ErrorCode code, std::string_view first = {}, std::string_view second = {});
    [[noreturn]] void unexpectedToken();

    /// Skips one token and the line of the token after it.
    void recover();

private:
    [[noreturn]] void syntaxError(const std::string& before, std::string_view after);

    ASLexer lexer_;
    std::vector<CompileError>& errors_;
    /// The token taken last and up to three after it.
    std::array<Token, 4> ring_;
    std::size_t read_ = 0;
    std::size_t taken_ = 0;
};

} // namespace lumetra::ASCompiler
