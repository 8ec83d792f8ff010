/*
 * Converts text between UTF-16, UTF-8, Windows-1252 and Mac OS Roman, and formats messages. The
 * two `takeCharacter` overloads decode one character from the front of a view and shorten it, and
 * the converters call them until the view is empty. Each call removes at least one unit, even from
 * malformed text, so these loops end. Windows-1252 goes through a table that iconv fills once and
 * both directions share, while Mac OS Roman has a constant table.
 */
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

// The text must not be empty. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
char32_t takeCharacter(std::u16string_view& text) {
    const char32_t first = text.front();
    text.remove_prefix(1);
    if (!isSurrogate(first))
        return first;
    // Only the first unit has been taken here, so whatever follows a lone surrogate is decoded on
    // its own by the next call.
    if (first >= 0xDC00 || text.empty() || text.front() < 0xDC00 || text.front() > 0xDFFF)
        return replacementCharacter;
    const char32_t second = text.front();
    text.remove_prefix(1);
    return firstSupplementary + ((first - 0xD800) << 10) + (second - 0xDC00);
}

// The text must not be empty. E2 82 AC has two trailing bytes: the lead leaves 0x2, the next byte
// makes it 0x82, and the last makes it 0x20AC, the euro sign.
char32_t takeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80)
        return lead;
    // 0x80 to 0xBF are trailing bytes without a lead, 0xC0 and 0xC1 could only begin overlong
    // forms of ASCII, and leads above 0xF4 would pass U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4)
        return replacementCharacter;

    const int trailing = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // The mask keeps the payload of the lead: 0x1F, 0x0F or 0x07 for one, two or three trailing
    // bytes.
    char32_t character = lead & (0x3F >> trailing);
    for (int i = 0; i < trailing; ++i) {
        // The byte that does not fit stays in the text, so E2 41 gives U+FFFD and then "A".
        if (text.empty() || (text.front() & 0xC0) != 0x80)
            return replacementCharacter;
        character = character << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    // Indexed by the number of trailing bytes, which is at least 1 here. A smaller character was
    // written in more bytes than it needs, such as E0 80 80, and is refused.
    constexpr char32_t smallest[] = {0, 0x80, 0x800, firstSupplementary};
    const bool valid = character >= smallest[trailing] && character <= 0x10FFFF && !isSurrogate(character);
    return valid ? character : replacementCharacter;
}

/// The characters of bytes 0x80 to 0xFF in Mac OS Roman, as Apple maps them; the bytes below are ASCII.
constexpr char16_t macRomanUpperHalf[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

using CodePage = std::array<char16_t, 256>;

CodePage loadAnsiCodePage() {
    const iconv_t opened = iconv_open("UTF-16LE", "WINDOWS-1252");
    // `iconv_open` reports failure as -1, not null, so this test must come before the handle takes
    // ownership.
    if (reinterpret_cast<std::intptr_t>(opened) == -1)
        throw std::runtime_error("The code page Windows-1252 is not installed.");
    const Handle<void, iconv_close> converter(opened);

    CodePage page;
    for (std::size_t code = 0; code < page.size(); ++code) {
        auto byte = static_cast<char>(code);
        // The five unassigned bytes keep their own value, as they do on Windows.
        unsigned char unit[2] = {static_cast<unsigned char>(code), 0};
        // `iconv` moves the pointers and lowers the counts, so they are set afresh for each byte.
        char* in = &byte;
        char* out = reinterpret_cast<char*>(unit);
        std::size_t inLeft = 1, outLeft = sizeof unit;
        // The result can be ignored: a byte that has no character writes nothing, and `unit` keeps
        // its initial value.
        iconv(converter.get(), &in, &inLeft, &out, &outLeft);
        // UTF-16LE puts the low byte first: 0x80 becomes AC 20, read here as 0x20AC.
        page[code] = static_cast<char16_t>(unit[1] << 8 | unit[0]);
    }
    return page;
}

const CodePage& ansiCodePage() {
    // Filled on first use, even if several threads arrive together. If loading throws, the next
    // call tries again.
    static const CodePage page = loadAnsiCodePage();
    return page;
}

char ansiByte(char32_t character) {
    if (character < 0x80)
        return static_cast<char>(character);
    const CodePage& page = ansiCodePage();
    // The position in the table is the byte: U+20AC is found at 0x80.
    const auto found = std::find(page.begin(), page.end(), character);
    return found == page.end() ? '?' : static_cast<char>(found - page.begin());
}

} // namespace

// Does not validate: the caller must pass neither a surrogate nor a value above U+10FFFF. What
// `takeCharacter` returns meets this.
void appendUtf8(std::string& text, char32_t character) {
    if (character < 0x80) {
        text += static_cast<char>(character);
        return;
    }
    const int trailing = character < 0x800 ? 1 : character < firstSupplementary ? 2 : 3;
    // The cast keeps the low byte of the shifted mask, which is 0xC0, 0xE0 or 0xF0. U+00E9 gives
    // 0xC0 | 3 = C3, and the loop adds A9.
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
    // Enough for any input, as no UTF-8 sequence gives more UTF-16 units than it has bytes.
    result.reserve(text.size());
    while (!text.empty()) {
        const char32_t character = takeCharacter(text);
        if (character < firstSupplementary) {
            result += static_cast<char16_t>(character);
        } else {
            result += static_cast<char16_t>(0xD800 + ((character - firstSupplementary) >> 10));
            // Subtracting 0x10000 would not change the low ten bits. U+1F600 becomes D83D DE00.
            result += static_cast<char16_t>(0xDC00 + (character & 0x3FF));
        }
    }
    return result;
}

std::string toAnsi(std::u16string_view text) {
    std::string result;
    // A surrogate pair is taken as one character and so gives a single "?".
    while (!text.empty())
        result += ansiByte(takeCharacter(text));
    return result;
}

std::u16string fromAnsi(std::string_view text) {
    std::u16string result;
    // The byte must be unsigned, or those from 0x80 up could be negative and index outside the
    // table.
    for (const unsigned char byte : text)
        result += byte < 0x80 ? char16_t{byte} : ansiCodePage()[byte];
    return result;
}

char16_t fromMacRoman(unsigned char byte) {
    return byte < 0x80 ? char16_t{byte} : macRomanUpperHalf[byte - 0x80];
}

// Formats twice, first to measure and then to write. A `va_list` that was used cannot be read
// again, hence the second `va_start`.
std::string formatText(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);

    // A negative length reports a formatting error.
    std::string text(std::max(length, 0), '\0');
    va_start(arguments, format);
    // The extra byte is the string's own terminator, which `vsnprintf` overwrites with another
    // zero.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}

} // namespace lumetra
