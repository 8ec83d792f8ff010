// The tokens of ActionScript and their spellings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumetra::ASCompiler {

// clang-format off
enum class TokenType : std::uint8_t {
    End, Identifier, String, Decimal, Float, Hex, Octal, Dot,

    Get, Set, Infinity, Null, True, False, Undefined, Public, Private, Function, Super, This, New, Delete, Void, Typeof,
    Instanceof, If, Else, Switch, Case, Default, Do, While, For, In, Var, With, Continue, Break, Return, Throw, Try,
    Finally, Catch, Static, Import, Dynamic, Intrinsic, Class, Extends, Implements, Interface,

    LeftParen, RightParen, LeftBrace, RightBrace, LeftBracket, RightBracket, Comma, Colon, Semicolon, Question,
    PlusPlus, MinusMinus, Plus, Minus, Tilde, Bang, Star, Slash, Percent, ShiftLeft, ShiftRight, ShiftRightUnsigned,
    Less, Greater, LessEqual, GreaterEqual, Equal, StrictEqual, NotEqual, LessGreater, StrictNotEqual, Ampersand, Caret,
    Bar, AndAnd, OrOr, Assign, StarAssign, SlashAssign, PercentAssign, PlusAssign, MinusAssign, ShiftLeftAssign,
    ShiftRightAssign, ShiftRightUnsignedAssign, AmpersandAssign, CaretAssign, BarAssign,
};
// clang-format on

struct Position {
    std::int32_t line = 1;
    std::int32_t column = 1;
    /// What the line counts in: the script, a class file or an included file.
    std::string_view fileName;
};

struct Token {
    TokenType type = TokenType::End;
    /// No token comes before this one on its line.
    bool startsLine = true;
    Position position;
    /// As it is written, but for a string, whose escapes are decoded between its quotes.
    std::string_view text;

    std::string_view unquoted() const { return text.substr(1, text.size() - 2); }
};

struct Spelling {
    TokenType type;
    std::string_view text;
};

/// The keyword that `word` is, or else Identifier.
TokenType wordType(std::string_view word);

/// The longest operator or punctuation mark that a non-empty `text` begins with.
std::optional<Spelling> leadingOperator(std::string_view text);

/// What messages call a type of token.
std::string tokenName(TokenType type);

/// "get" and "set" are keywords only after "function".
bool isName(TokenType type);
bool isNumber(TokenType type);
bool isAttribute(TokenType type);
bool startsExpression(TokenType type);
bool startsStatement(TokenType type);
bool startsDefinition(TokenType type);
bool startsDirective(TokenType type);
bool startsClassDefinition(TokenType type);

template <class... Types> constexpr bool isOneOf(TokenType type, Types... types) {
    return ((type == types) || ...);
}

} // namespace lumetra::ASCompiler
