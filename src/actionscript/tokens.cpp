/*
 * Classifies tokens through tables of spellings and through small predicates that build on one
 * another. The keyword and operator tables are sorted and indexed at compile time; `wordType` and
 * `leadingOperator` use them to go from text to type, while `tokenName` searches them from type
 * back to text. `startsDirective` rests on `startsStatement` and `startsDefinition`, and these on
 * `startsExpression` and `isAttribute`, so a change to an inner predicate spreads to the outer
 * ones.
 */
#include "actionscript/tokens.h"

#include <algorithm>
#include <array>
#include <climits>
#include <span>

namespace lumetra::ASCompiler {
namespace {

using enum TokenType;

/// Spellings in the order of their texts, indexed by their first character.
template <std::size_t size> class SpellingTable {
public:
    constexpr SpellingTable(const Spelling (&spellings)[size]) : entries_(std::to_array(spellings)) {
        std::ranges::sort(entries_, {}, &Spelling::text);
        // Counts the entries whose first character is below `c`, which in the sorted array is the
        // index where those of `c` begin. The counts are kept in bytes, so a table may hold at
        // most 255 entries.
        for (std::size_t c = 0; c < starts_.size(); ++c)
            starts_[c] =
                std::ranges::count_if(entries_, [c](const Spelling& entry) { return initial(entry.text) < c; });
    }

    std::span<const Spelling> all() const { return entries_; }

    /// The entries that begin with the same character as `text`.
    std::span<const Spelling> candidates(std::string_view text) const {
        // Two neighbouring starts bound the range, which is empty when no entry begins with that
        // character. The first character is read unchecked, so `text` must not be empty.
        return {entries_.begin() + starts_[initial(text)], entries_.begin() + starts_[initial(text) + 1]};
    }

private:
    static constexpr std::size_t initial(std::string_view text) { return static_cast<unsigned char>(text.front()); }

    std::array<Spelling, size> entries_;
    // One place for each of the 256 character values and one more, so that the last of them has an
    // end too: `starts_[256]` is the number of entries.
    std::array<std::uint8_t, UCHAR_MAX + 2> starts_{};
};

constexpr Spelling describedTokens[] = {
    {End, "EOF"},         {Identifier, "identifier"}, {String, "string"}, {Decimal, "number"},
    {Float, "NUM_FLOAT"}, {Hex, "NUM_HEX"},           {Octal, "NUM_OCT"}, {Dot, "DOT"},
};

constexpr SpellingTable keywords({
    {Get, "get"},
    {Set, "set"},
    {Infinity, "Infinity"},
    {Null, "null"},
    {True, "true"},
    {False, "false"},
    {Undefined, "undefined"},
    {Public, "public"},
    {Private, "private"},
    {Function, "function"},
    {Super, "super"},
    {This, "this"},
    {New, "new"},
    {Delete, "delete"},
    {Void, "void"},
    {Typeof, "typeof"},
    {Instanceof, "instanceof"},
    {If, "if"},
    {Else, "else"},
    {Switch, "switch"},
    {Case, "case"},
    {Default, "default"},
    {Do, "do"},
    {While, "while"},
    {For, "for"},
    {In, "in"},
    {Var, "var"},
    {With, "with"},
    {Continue, "continue"},
    {Break, "break"},
    {Return, "return"},
    {Throw, "throw"},
    {Try, "try"},
    {Finally, "finally"},
    {Catch, "catch"},
    {Static, "static"},
    {Import, "import"},
    {Dynamic, "dynamic"},
    {Intrinsic, "intrinsic"},
    {Class, "class"},
    {Extends, "extends"},
    {Implements, "implements"},
    {Interface, "interface"},
});

constexpr SpellingTable operators({
    {LeftParen, "("},
    {RightParen, ")"},
    {LeftBrace, "{"},
    {RightBrace, "}"},
    {LeftBracket, "["},
    {RightBracket, "]"},
    {Comma, ","},
    {Colon, ":"},
    {Semicolon, ";"},
    {Question, "?"},
    {PlusPlus, "++"},
    {MinusMinus, "--"},
    {Plus, "+"},
    {Minus, "-"},
    {Tilde, "~"},
    {Bang, "!"},
    {Star, "*"},
    {Slash, "/"},
    {Percent, "%"},
    {ShiftLeft, "<<"},
    {ShiftRight, ">>"},
    {ShiftRightUnsigned, ">>>"},
    {Less, "<"},
    {Greater, ">"},
    {LessEqual, "<="},
    {GreaterEqual, ">="},
    {Equal, "=="},
    {StrictEqual, "==="},
    {NotEqual, "!="},
    {LessGreater, "<>"},
    {StrictNotEqual, "!=="},
    {Ampersand, "&"},
    {Caret, "^"},
    {Bar, "|"},
    {AndAnd, "&&"},
    {OrOr, "||"},
    {Assign, "="},
    {StarAssign, "*="},
    {SlashAssign, "/="},
    {PercentAssign, "%="},
    {PlusAssign, "+="},
    {MinusAssign, "-="},
    {ShiftLeftAssign, "<<="},
    {ShiftRightAssign, ">>="},
    {ShiftRightUnsignedAssign, ">>>="},
    {AmpersandAssign, "&="},
    {CaretAssign, "^="},
    {BarAssign, "|="},
});

// An empty result means that the table lacks the type; `tokenName` relies on this to tell the
// tables apart.
std::string spellingOf(std::span<const Spelling> table, TokenType type) {
    const auto entry = std::ranges::find(table, type, &Spelling::type);
    return std::string(entry == table.end() ? "" : entry->text);
}

} // namespace

// `word` must not be empty. Case counts: "class" is a keyword, but "Class" is an identifier.
TokenType wordType(std::string_view word) {
    for (const Spelling& keyword : keywords.candidates(word))
        if (keyword.text == word)
            return keyword.type;
    return Identifier;
}

std::optional<Spelling> leadingOperator(std::string_view text) {
    // An operator sorts after those that it begins with, so the last match is the longest.
    std::optional<Spelling> longest;
    // For ">>=5" the candidates come as >, >=, >>, >>=, >>> and >>>=. Of these >, >> and >>=
    // match, and the last one stays. A single character needs no comparison, since the candidates
    // already share it. A dot is not in this table, so text that begins with one gives nothing.
    for (const Spelling& candidate : operators.candidates(text))
        if (candidate.text.size() == 1 || text.starts_with(candidate.text))
            longest = candidate;
    return longest;
}

std::string tokenName(TokenType type) {
    if (const std::string keyword = spellingOf(keywords.all(), type); !keyword.empty())
        return '"' + keyword + '"';
    // A type that gets here is in just one of these two tables, so the other half adds nothing:
    // End gives EOF, and Plus gives + without quotes.
    return spellingOf(describedTokens, type) + spellingOf(operators.all(), type);
}

// `wordType` reports "get" and "set" as keywords wherever they stand, so a test for a name has to
// come here instead of comparing with Identifier.
bool isName(TokenType type) {
    return isOneOf(type, Identifier, Get, Set);
}

// Infinity is spelled as a keyword but counts as a number.
bool isNumber(TokenType type) {
    return isOneOf(type, Decimal, Float, Hex, Octal, Infinity);
}

bool isAttribute(TokenType type) {
    return isOneOf(type, Public, Private, Static);
}

bool startsExpression(TokenType type) {
    return isName(type) || isNumber(type) ||
           isOneOf(type, String, Null, True, False, Undefined, LeftParen, LeftBracket, LeftBrace, Function, Super, This,
                   New, PlusPlus, MinusMinus, Delete, Void, Typeof, Plus, Minus, Tilde, Bang);
}

// `function` is left out because at the start of a directive it begins a definition. A left brace
// gets in through `startsExpression`.
bool startsStatement(TokenType type) {
    return (startsExpression(type) && type != Function) ||
           isOneOf(type, If, Switch, Do, While, For, With, Continue, Break, Return, Throw, Try);
}

bool startsDefinition(TokenType type) {
    return isAttribute(type) || isOneOf(type, Function, Var, Import);
}

bool startsDirective(TokenType type) {
    return type == Semicolon || startsStatement(type) || startsDefinition(type);
}

// `startsDirective` accepts none of these, so a class definition has to be tested for on its own.
bool startsClassDefinition(TokenType type) {
    return isOneOf(type, Dynamic, Intrinsic, Class, Interface);
}

} // namespace lumetra::ASCompiler
