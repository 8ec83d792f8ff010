/*
 * Cuts the text of a script into tokens and puts the text of included files in the place of their
 * directives. nextToken() skips separators and has scan() read one piece; a scan that fails stops
 * at the offending character, which is then reported and stepped over. An include puts the current
 * input on a stack, and the end of the included text takes it off again. Token text is a view into
 * a source, except for strings, whose decoded form is handed to files_. Work is charged as text
 * comes in and as tokens go out.
 */
#include "actionscript/lexer.h"

#include "platform/budget.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/size_limits.h"
#include "platform/text.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace lumetra::ASCompiler {
namespace {

// Negative, so that it differs from every byte and fails isText: comments and strings stop at it.
constexpr int endOfInput = -1;
constexpr int tabWidth = 8;
constexpr int nextLineCharacter = 0x85;
constexpr int noBreakSpace = 0xA0;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr int octal = 8;
constexpr int hexadecimal = 16;

// A binary file has a fault in nearly every byte. After this many, the input is taken to end.
constexpr std::size_t maxErrors = 1000;

// A few files that each include the next one twice would otherwise expand without bound.
constexpr std::size_t maxIncludedBytes = std::size_t{16} << 20;
// Makes empty files count too: 16 MiB at 256 bytes each allow 65536 includes.
constexpr std::size_t leastBytesPerInclude = 256;

constexpr std::pair<char, char16_t> simpleEscapes[] = {{'"', '"'},  {'\'', '\''}, {'\\', '\\'},
                                                       {'b', '\b'}, {'f', '\f'},  {'n', '\n'},
                                                       {'r', '\r'}, {'t', '\t'},  {'v', '\v'}};

constexpr double byteCost = 4;
constexpr double tokenCost = 200;
constexpr double tokenBytes = 200;
constexpr int tokensPerBatch = 64;
constexpr int charactersPerToken = 16; ///< A long name or string counts as several.
/// A string, a comment or a space may be as long as the document, and its token is paid for only once it is read: at up
/// to 3.4 ns a byte, 64 KiB take no more than a quarter of a millisecond.
constexpr std::size_t bytesPerTimeCheck = std::size_t{1} << 16;

/// The bytes 0 to 2 belong nowhere, not even in a comment.
bool isText(int c) {
    return c > 2;
}

bool isLineBreak(int c) {
    return c == '\n' || c == '\r';
}

bool isLineText(int c) {
    return isText(c) && !isLineBreak(c);
}

bool isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == nextLineCharacter || c == noBreakSpace;
}

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

bool isWordCharacter(int c) {
    return (lowerAscii(c) >= 'a' && lowerAscii(c) <= 'z') || isDigit(c) || c == '_' || c == '$';
}

/// Too large for any base when `c` is no digit.
int digitValue(int c) {
    if (isDigit(c))
        return c - '0';
    // 'F' gives 15, and 'g' gives 16, which no base here accepts.
    return lowerAscii(c) >= 'a' ? lowerAscii(c) - 'a' + 10 : hexadecimal;
}

template <int base> bool isDigitOf(int c) {
    return digitValue(c) < base;
}

bool isQuote(int c) {
    return c == '"' || c == '\'';
}

double integerValue(std::string_view digits, int base) {
    double value = 0;
    for (const char digit : digits)
        value = value * base + digitValue(digit);
    return value;
}

} // namespace

double numberValue(const Token& token) {
    switch (token.type) {
    case TokenType::Infinity: return std::numeric_limits<double>::infinity();
    case TokenType::Hex: return integerValue(token.text.substr(2), hexadecimal);
    // The leading 0 may stay, as it adds nothing: 017 gives 15.
    case TokenType::Octal: return integerValue(token.text, octal);
    default: return leadingNumber(token.text);
    }
}

ASLexer::ASLexer(std::string_view text, std::string_view fileName, SourceFiles& files,
                 std::vector<CompileError>& errors)
    : files_(files), errors_(errors), input_{text, 0, {.fileName = fileName}} {
    spendWork(byteCost * text.size());
}

/// For all that the parser makes of it; in batches, since this is the compiler's innermost loop.
void ASLexer::charge(const Token& token) {
    // A name of 40 characters costs 1 + 40 / 16 = 3 tokens. A string of 10000 costs 626, which may
    // take ten batches of 64, hence the loop.
    prepaidTokens_ -= 1 + std::ssize(token.text) / charactersPerToken;
    while (prepaidTokens_ < 0) {
        spendWork(tokenCost * tokensPerBatch);
        memory_.add(tokenBytes * tokensPerBatch);
        prepaidTokens_ += tokensPerBatch;
    }
}

Token ASLexer::nextToken() {
    for (;;) {
        skipWhile(isSpace);
        // Made after the spaces are skipped, so that its position is that of the token. The type
        // stays End if scan meets only a separator, and the loop then goes on.
        Token token{TokenType::End, atLineStart_, input_.position};
        if (errors_.size() >= maxErrors)
            return token;
        if (peek() == endOfInput) {
            if (includers_.empty())
                return token;
            input_ = includers_.back();
            includers_.pop_back();
            atLineStart_ = true;
        } else if (!scan(token)) {
            skipUnexpectedCharacter();
        } else if (token.type != TokenType::End) {
            atLineStart_ = false;
            charge(token);
            return token;
        }
    }
}

int ASLexer::peek(std::size_t ahead) const {
    const std::size_t offset = input_.offset + ahead;
    // Without the cast, a byte of 0xFF could become -1 and pass for the end of the input.
    return offset < input_.text.size() ? static_cast<unsigned char>(input_.text[offset]) : endOfInput;
}

void ASLexer::advance() {
    if (input_.offset % bytesPerTimeCheck == 0)
        checkProcessorTime();
    const char c = input_.text[input_.offset++];
    std::int32_t& column = input_.position.column;
    // A carriage return before a line feed does not count, so that the pair is one line break.
    if (c == '\n' || (c == '\r' && peek() != '\n')) {
        ++input_.position.line;
        column = 1;
        atLineStart_ = true;
    } else if (column < std::numeric_limits<std::int32_t>::max() - tabWidth) {
        // A tab goes to the next stop: from column 4 it adds 8 - 3 = 5, which gives 9.
        column += c == '\t' ? tabWidth - (column - 1) % tabWidth : 1;
    }
}

/// For text that holds no tab and no line break.
void ASLexer::advanceInLine(std::size_t length) {
    input_.offset += length;
    input_.position.column = saturate(input_.position.column + static_cast<std::int64_t>(length));
}

bool ASLexer::accept(std::string_view text) {
    // Takes all of `text` or nothing, whereas skipExactly alone keeps what matched before the
    // difference. `text` must not be empty.
    return peek() == text.front() && input_.text.substr(input_.offset).starts_with(text) && skipExactly(text);
}

/// Tells whether there was anything to skip.
bool ASLexer::skipWhile(bool (*matches)(int)) {
    const std::size_t start = input_.offset;
    // `matches` has to reject endOfInput, or advance would read past the text.
    while (matches(peek()))
        advance();
    return input_.offset != start;
}

/// Leaves `token` as it is for text that only separates tokens.
bool ASLexer::scan(Token& token) {
    const std::string_view rest = input_.text.substr(input_.offset);
    const auto scanned = [&, start = input_.offset] { return rest.substr(0, input_.offset - start); };
    const int c = peek();
    // Comes before the words, since a digit is a word character too. A lone dot is also left to
    // scanNumber.
    if (isDigit(c) || c == '.') {
        const bool complete = scanNumber(token);
        token.text = scanned();
        return complete;
    }
    if (isWordCharacter(c)) {
        const auto end = std::ranges::find_if_not(rest, [](unsigned char next) { return isWordCharacter(next); });
        token.text = {rest.begin(), end};
        token.type = wordType(token.text);
        advanceInLine(token.text.size());
        return true;
    }
    if (skipWhile(isLineBreak))
        return true;
    if (isQuote(c))
        return scanString(token);
    if (c == '#')
        return scanInclude();
    if (c == '/' && (peek(1) == '/' || peek(1) == '*'))
        return accept("/*") ? skipBlockComment() : skipLineComment();
    if (const auto spelling = leadingOperator(rest)) {
        token.type = spelling->type;
        token.text = spelling->text;
        advanceInLine(token.text.size());
        return true;
    }
    return skipExactly(byteOrderMark);
}

bool ASLexer::scanString(Token& token) {
    const int quote = peek();
    std::string text;
    // The first round takes the opening quote. Each round then decodes the escapes that follow, so
    // an escaped quote is gone before the test for the closing one. The token text keeps its
    // quotes around the decoded characters.
    do {
        text += static_cast<char>(peek());
        advance();
        if (!scanEscapes(text) || !isLineText(peek()))
            return false;
    } while (peek() != quote);
    advance();
    text += static_cast<char>(quote);
    // A raw 0 byte fails isLineText, so only an escape can bring one here. The token is delivered
    // all the same.
    if (text.find('\0') != text.npos)
        errors_.emplace_back(ErrorCode::Other, std::string(token.position.fileName), token.position.line,
                             token.position.column, "A string cannot hold the character 0.");
    token.type = TokenType::String;
    token.text = files_.keep(std::move(text));
    return true;
}

/// Takes a whole run of escapes, since two of them may be the halves of one character.
bool ASLexer::scanEscapes(std::string& text) {
    std::u16string units;
    while (accept("\\"))
        if (!scanEscape(units))
            return false;
    if (!units.empty())
        text += toUtf8(units);
    return true;
}

bool ASLexer::scanEscape(std::u16string& units) {
    for (const auto& [letter, character] : simpleEscapes)
        if (accept({&letter, 1})) {
            units += character;
            return true;
        }
    if (accept("u"))
        return scanCharacterCode(hexadecimal, 4, 4, units);
    if (accept("x"))
        return scanCharacterCode(hexadecimal, 2, 2, units);
    // Three digits only where the first is at most 3, so that the value fits a byte: \377 gives
    // 255, while \400 is \40 and the digit 0. Any other letter, as in \q, yields no digit and
    // fails.
    return scanCharacterCode(octal, 1, peek() <= '3' ? 3 : 2, units);
}

bool ASLexer::scanCharacterCode(int base, int fewestDigits, int mostDigits, std::u16string& units) {
    int code = 0;
    int digits = 0;
    for (; digits < mostDigits && digitValue(peek()) < base; ++digits) {
        code = code * base + digitValue(peek());
        advance();
    }
    // Four hexadecimal digits at most keep the code within 16 bits. After too few digits the unit
    // is discarded with the string.
    units += static_cast<char16_t>(code);
    return digits >= fewestDigits;
}

bool ASLexer::scanNumber(Token& token) {
    if (accept("0x") || accept("0X")) {
        token.type = TokenType::Hex;
        return skipWhile(isDigitOf<hexadecimal>);
    }
    if (accept("0")) {
        token.type = TokenType::Octal;
        // 017 is octal. A 0 without octal digits behind it goes on as a decimal, so that 0.5 can
        // become a Float.
        if (skipWhile(isDigitOf<octal>))
            return true;
    } else if (!skipWhile(isDigit) && !isDigit(peek(1))) {
        // Nothing was skipped, so the next character is a dot, and no digit follows it. Text such
        // as .5 goes on below.
        token.type = TokenType::Dot;
        return accept(".");
    }
    token.type = TokenType::Decimal;
    if (accept(".")) {
        token.type = TokenType::Float;
        skipWhile(isDigit);
    }
    return lowerAscii(peek()) != 'e' || scanExponent(token);
}

bool ASLexer::scanExponent(Token& token) {
    token.type = TokenType::Float;
    advance();
    if (peek() == '+' || peek() == '-')
        advance();
    return skipWhile(isDigit);
}

bool ASLexer::skipLineComment() {
    skipWhile(isLineText);
    // The comment ends its line even where the input lacks the line break.
    if (peek() == endOfInput)
        input_.position = {input_.position.line + 1, 1, input_.position.fileName};
    return true;
}

bool ASLexer::skipBlockComment() {
    while (!accept("*/")) {
        // Covers the end of the input as well, so an unclosed comment is reported there.
        if (!isText(peek()))
            return false;
        advance();
    }
    return true;
}

bool ASLexer::skipExactly(std::string_view text) {
    for (const unsigned char c : text) {
        if (peek() != c)
            return false;
        advance();
    }
    return true;
}

bool ASLexer::scanInclude() {
    if (!skipExactly("#include"))
        return false;
    skipWhile(isSpace);
    Token name{.position = input_.position};
    if (!isQuote(peek()) || !scanString(name))
        return false;
    // nextToken does not return this token, so it is charged here.
    charge(name);
    skipWhile(isSpace);
    include(name.unquoted());
    // True even if the include failed: that is reported already, and false would report and skip a
    // character besides.
    return true;
}

void ASLexer::include(std::string_view name) {
    // Too much text is reported once, and then no more files are looked up.
    if (includedBytes_ > maxIncludedBytes)
        return;
    const auto text = files_.findInclude(std::string(name));
    if (!text)
        return report(ErrorCode::IncludeNotFound, shownPath(name));
    const auto fileName = [](const Input& input) { return input.position.fileName; };
    // Names are compared as written. A circle that spells them differently ends at one of the
    // limits below.
    if (name == fileName(input_) || std::ranges::count(includers_, name, fileName) > 0)
        return report(ErrorCode::Other, "The file " + shownPath(name) + " includes itself.");
    if (std::ssize(includers_) >= maxNesting)
        return report(ErrorCode::Other, formatText("Includes are nested more than %d deep.", maxNesting));
    includedBytes_ += std::max(text->size(), leastBytesPerInclude);
    if (includedBytes_ > maxIncludedBytes)
        return report(ErrorCode::Other, formatText("More than %zu MiB of text is included.", maxIncludedBytes >> 20));
    spendWork(byteCost * text->size());
    // The stored input already stands behind the directive, where nextToken takes it up again.
    includers_.push_back(std::exchange(input_, {*text, 0, {.fileName = name}}));
    atLineStart_ = true;
}

void ASLexer::report(ErrorCode code, std::string_view argument) {
    errors_.emplace_back(code, std::string(input_.position.fileName), input_.position.line, input_.position.column,
                         argument);
}

void ASLexer::skipUnexpectedCharacter() {
    const int c = peek();
    // There is nothing to step over; nextToken deals with the end on its next round.
    if (c == endOfInput)
        return report(ErrorCode::Lexical, "unexpected char: 'EOF'");
    const bool printable = c >= ' ' && c <= '~';
    report(ErrorCode::Lexical, formatText(printable ? "unexpected char: '%c'" : "unexpected char: '\\x%02X'", c));
    // Without this step nextToken would meet the same character again until maxErrors is reached.
    advance();
}

} // namespace lumetra::ASCompiler
