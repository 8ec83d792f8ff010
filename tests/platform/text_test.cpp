/*
 * Checks text conversion between UTF-16, UTF-8 and Windows-1252, and the reading of numbers from
 * the start of a string, mostly with malformed or extreme input.
 */
#include "platform/numbers.h"
#include "platform/text.h"

#include <gtest/gtest.h>

namespace lumetra {
namespace {

TEST(Text, Utf8KeepsEveryCharacter) {
    EXPECT_EQ(toUtf8(u"aé€𝄞"), "aé€𝄞");
    EXPECT_EQ(fromUtf8("aé€𝄞"), u"aé€𝄞");
}

TEST(Text, MalformedInputBecomesTheReplacementCharacter) {
    EXPECT_EQ(toUtf8(std::u16string{0xD800, u'a', 0xDC00}), "\uFFFDa\uFFFD");
    // A stray continuation byte, a sequence cut short, an overlong form, a surrogate and a value
    // above U+10FFFF. Each gives one replacement character, not one per byte.
    for (const char* malformed : {"\x80", "\xE2\x82", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
        EXPECT_EQ(fromUtf8(malformed), u"\uFFFD");
}

TEST(Text, AnsiIsWindows1252) {
    // The last character is a surrogate pair in UTF-16 but gives a single question mark.
    EXPECT_EQ(toAnsi(u"a€éЖ𝄞"), "a\x80\xE9??");
    EXPECT_EQ(fromAnsi("a\x80\xE9\x81"), u"a€é\x81");
}

TEST(Numbers, ReadTheLeadingDecimalPrefix) {
    const std::pair<const char*, double> numbers[] = {
        {"", 0},    {" +1.5px", 1.5}, {"-.5", -0.5}, {"1-2", 1},    {"1e2", 100},
        {"nan", 0}, {"0x10", 0},      {"--1", 0},    {"1e-999", 0}, {"1e999", HUGE_VAL},
    };
    for (const auto& [text, value] : numbers)
        EXPECT_EQ(leadingNumber(text), value) << text;
    EXPECT_EQ(leadingInteger("-12.9"), -12);
    EXPECT_EQ(leadingInteger("99999999999999999999"), INT32_MAX);
}

} // namespace
} // namespace lumetra
