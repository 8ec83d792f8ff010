// Code pages, letter case and message formatting, none of which depends on the host's locale.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace lumetra {

/// What cannot be converted (a lone surrogate, a malformed sequence) becomes U+FFFD.
std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);
void appendUtf8(std::string& text, char32_t character);

/// The ANSI code page is Windows-1252; a character that it lacks becomes '?'.
std::string toAnsi(std::u16string_view text);
std::u16string fromAnsi(std::string_view text);

/// The character of a byte in Mac OS Roman, the code page of the Macintosh maps that fonts carry beside their Unicode
/// map.
char16_t fromMacRoman(unsigned char byte);

template <class Char> constexpr Char lowerAscii(Char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

inline bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, lowerAscii<char>, lowerAscii<char>);
}

inline bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return std::ranges::equal(a, b, {}, lowerAscii<char16_t>, lowerAscii<char16_t>);
}

inline bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

/// printf into a string, for texts and integers (floating-point conversions would follow the locale).
[[gnu::format(printf, 1, 2)]] std::string formatText(const char* format, ...);

} // namespace lumetra
