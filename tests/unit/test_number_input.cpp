// The locale's own characters in what the user enters, brought to the ones the number texts read.

#include "platform/core/NumberInput.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct DigitsCase {
    const char* name;
    char32_t zero;
    const char* text;
    const char* expected;
};

void PrintTo(const DigitsCase& c, std::ostream* os) {
    *os << c.name;
}

class WithAsciiDigits : public testing::TestWithParam<DigitsCase> {};

TEST_P(WithAsciiDigits, WritesTheLocalesDigitsAsAscii) {
    EXPECT_EQ(platform::withAsciiDigits(GetParam().text, GetParam().zero), GetParam().expected);
}

// UTF-8 of the digits: Arabic-Indic U+0660.., Extended Arabic-Indic (Persian) U+06F0..,
// Devanagari U+0966.., Mathematical Bold U+1D7CE.. (four bytes each).
INSTANTIATE_TEST_SUITE_P(
    Cases, WithAsciiDigits,
    testing::Values(
        DigitsCase{"ArabicIndic", U'\u0660', "\xD9\xA1\xD9\xA2\xD9\xA3", "123"},
        DigitsCase{
            "AllTen", U'\u0660',
            "\xD9\xA0\xD9\xA1\xD9\xA2\xD9\xA3\xD9\xA4\xD9\xA5\xD9\xA6\xD9\xA7\xD9\xA8\xD9\xA9",
            "0123456789"},
        DigitsCase{"AmongSignAndSeparator", U'\u0660', "-\xD9\xA1.\xD9\xA5", "-1.5"},
        DigitsCase{"AsciiDigitsStay", U'\u0660', "12\xD9\xA3", "123"},
        // The Arabic decimal separator U+066B is no digit: it stays, and typing refuses it.
        DigitsCase{"OtherCharactersStay", U'\u0660', "\xD9\xA1\xD9\xAB\xD9\xA2",
                   "1\xD9\xAB"
                   "2"},
        DigitsCase{"Persian", U'\u06F0', "\xDB\xB1\xDB\xB2", "12"},
        // Only the locale's own numbering system is taken.
        DigitsCase{"OtherSystemStays", U'\u0660', "\xDB\xB1", "\xDB\xB1"},
        DigitsCase{"Devanagari", U'\u0966', "\xE0\xA5\xA7\xE0\xA5\xA6", "10"},
        DigitsCase{"FourBytes", U'\U0001D7CE', "\xF0\x9D\x9F\x8F", "1"},
        DigitsCase{"AsciiZero", U'0', "12", "12"},
        DigitsCase{"ZeroWithoutTenDigits", char32_t{0x10FFFF}, "12", "12"},
        DigitsCase{"ZeroAmongSurrogates", char32_t{0xD7FA}, "12", "12"},
        DigitsCase{"Empty", U'\u0660', "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
