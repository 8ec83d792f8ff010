#include "platform/text.h"

#include "platform/handle.h"

#include <array>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include <iconv.h>

namespace lumetra {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;
constexpr char32_t firstSupplementary = 0x10000;

bool isSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

char32_t takeCharacter(std::u16string_view& text) {
    const char32_t first = text.front();
    text.remove_prefix(1);
    if (!isSurrogate(first))
        return first;
    if (first >= 0xDC00 || text.empty() || text.front() < 0xDC00 || text.front() > 0xDFFF)
        return replacementCharacter;
    const char32_t second = text.front();
    text.remove_prefix(1);
    return firstSupplementary + ((first - 0xD800) << 10) + (second - 0xDC00);
}

char32_t takeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80)
        return lead;
    if (lead < 0xC2 || lead > 0xF4)
        return replacementCharacter;

    const int trailing = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t character = lead & (0x3F >> trailing);
    for (int i = 0; i < trailing; ++i) {
        if (text.empty() || (text.front() & 0xC0) != 0x80)
            return replacementCharacter;
        character = character << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    constexpr char32_t smallest[] = {0, 0x80, 0x800, firstSupplementary};
    const bool valid = character >= smallest[trailing] && character <= 0x10FFFF && !isSurrogate(character);
    return valid ? character : replacementCharacter;
}

using CodePage = std::array<char16_t, 256>;

CodePage loadAnsiCodePage() {
    const iconv_t opened = iconv_open("UTF-16LE", "WINDOWS-1252");
    if (reinterpret_cast<std::intptr_t>(opened) == -1)
        throw std::runtime_error("The code page Windows-1252 is not installed.");
    const Handle<void, iconv_close> converter(opened);

    CodePage page;
    for (std::size_t code = 0; code < page.size(); ++code) {
        auto byte = static_cast<char>(code);
        // The five unassigned bytes keep their own value, as they do on Windows.
        unsigned char unit[2] = {static_cast<unsigned char>(code), 0};
        char* in = &byte;
        char* out = reinterpret_cast<char*>(unit);
        std::size_t inLeft = 1, outLeft = sizeof unit;
        iconv(converter.get(), &in, &inLeft, &out, &outLeft);
        page[code] = static_cast<char16_t>(unit[1] << 8 | unit[0]);
    }
    return page;
}

const CodePage& ansiCodePage() {
    static const CodePage page = loadAnsiCodePage();
    return page;
}

char ansiByte(char32_t character) {
    if (character < 0x80)
        return static_cast<char>(character);
    const CodePage& page = ansiCodePage();
    const auto found = std::find(page.begin(), page.end(), character);
    return found == page.end() ? '?' : static_cast<char>(found - page.begin());
}

} // namespace

void appendUtf8(std::string& text, char32_t character) {
    if (character < 0x80) {
        text += static_cast<char>(character);
        return;
    }
    const int trailing = character < 0x800 ? 1 : character < firstSupplementary ? 2 : 3;
    text += static_cast<char>(0xFF80 >> trailing | character >> 6 * trailing);
    for (int i = trailing - 1; i >= 0; --i)
        text += static_cast<char>(0x80 | (character >> 6 * i & 0x3F));
}

std::string toUtf8(std::u16string_view text) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty())
        appendUtf8(result, takeCharacter(text));
    return result;
}

std::u16string fromUtf8(std::string_view text) {
    std::u16string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const char32_t character = takeCharacter(text);
        if (character < firstSupplementary) {
            result += static_cast<char16_t>(character);
        } else {
            result += static_cast<char16_t>(0xD800 + ((character - firstSupplementary) >> 10));
            result += static_cast<char16_t>(0xDC00 + (character & 0x3FF));
        }
    }
    return result;
}

std::string toAnsi(std::u16string_view text) {
    std::string result;
    while (!text.empty())
        result += ansiByte(takeCharacter(text));
    return result;
}

std::u16string fromAnsi(std::string_view text) {
    std::u16string result;
    for (const unsigned char byte : text)
        result += byte < 0x80 ? char16_t{byte} : ansiCodePage()[byte];
    return result;
}

std::string formatText(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);

    std::string text(std::max(length, 0), '\0');
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}

} // namespace lumetra
