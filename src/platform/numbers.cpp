#include "platform/numbers.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

#include <locale.h>

namespace lumetra {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Drops white space and a sign from the front of `text` and returns the sign.
int takeSign(std::string_view& text) {
    while (!text.empty() && (text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r')))
        text.remove_prefix(1);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    return negative ? -1 : 1;
}

} // namespace

double leadingNumber(std::string_view text) {
    const int sign = takeSign(text);
    if (text.empty() || !(isDigit(text.front()) || text.front() == '.'))
        return 0;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // from_chars does not say whether the number was too large or too small.
        static const locale_t plainLocale = newlocale(LC_ALL_MASK, "C", nullptr);
        value = strtod_l(std::string(text.data(), end).c_str(), nullptr, plainLocale);
    }
    return sign * value;
}

std::int32_t leadingInteger(std::string_view text) {
    const int sign = takeSign(text);
    double value = 0;
    for (std::size_t i = 0; i < text.size() && isDigit(text[i]); ++i)
        value = value * 10 + (text[i] - '0');
    return truncateToInt(sign * value);
}

} // namespace lumetra
