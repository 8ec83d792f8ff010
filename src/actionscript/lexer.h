// Turns a source text, with the files that it includes, into tokens.
#pragma once

#include "actionscript/compile_result.h"
#include "actionscript/source_files.h"
#include "actionscript/tokens.h"

namespace lumetra::ASCompiler {

/// The value of a token for which `isNumber` holds.
double numberValue(const Token& token);

class ASLexer {
public:
    ASLexer(std::string_view text, std::string_view fileName, SourceFiles& files, std::vector<CompileError>& errors);

    /// Text that makes no token is reported and passed over.
    Token nextToken();

private:
    struct Input {
        std::string_view text;
        std::size_t offset = 0;
        Position position;
    };

    int peek(std::size_t ahead = 0) const;
    void advance();
    void advanceInLine(std::size_t length);
    bool accept(std::string_view text);
    bool skipWhile(bool (*matches)(int));

    // These return false when they stop at a character that does not fit.
    bool scan(Token& token);
    bool scanString(Token& token);
    bool scanEscapes(std::string& text);
    bool scanEscape(std::u16string& units);
    bool scanCharacterCode(int base, int fewestDigits, int mostDigits, std::u16string& units);
    bool scanNumber(Token& token);
    bool scanExponent(Token& token);
    bool skipLineComment();
    bool skipBlockComment();
    bool skipExactly(std::string_view text);
    bool scanInclude();

    void charge(const Token& token);
    void include(std::string_view name);
    void report(ErrorCode code, std::string_view argument);
    void skipUnexpectedCharacter();

    SourceFiles& files_;
    std::vector<CompileError>& errors_;
    Input input_;
    std::vector<Input> includers_;
    std::size_t includedBytes_ = 0;
    bool atLineStart_ = true;
    std::ptrdiff_t prepaidTokens_ = 0;
    HeldMemory memory_;
};

} // namespace lumetra::ASCompiler
