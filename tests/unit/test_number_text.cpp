/*
 * Fixes the text forms of numbers in both directions: floatToStrF and intToHex write, strToFloat,
 * strToFloatScientific and the two hex readers read, and trim strips the ends. Each function has a
 * table of named rows run through a parameterized fixture, with separate tests for range limits,
 * messages and the separator. Writer and readers must stay in step: 1.235E0004, for example,
 * stands in the writer's table and in the scientific reader's. The decimal separator is
 * process-wide state, so a test that changes it must restore it before the next one runs.
 */
#include "platform/core/Errors.h"
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

// Table rows print as their names in test output.
template <class Row>
requires requires(const Row& r) {
    // Limits the template to types with a name member; parameters without one keep GoogleTest's
    // own printing.
    r.name;
}
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

using platform::FloatFormat;

// Tests that change the process-wide separator put the default back.
class SeparatorScope {
public:
    // The destructor restores '.', not the separator found on entry, so these scopes do not nest:
    // the end of an inner one would also undo the outer one's choice. It runs on an early return
    // or an exception too.
    explicit SeparatorScope(char sep) { platform::setDecimalSeparator(sep); }
    ~SeparatorScope() { platform::setDecimalSeparator('.'); }
};

// The meaning of digits depends on format: in Fixed it is the number of decimals, in General the
// least number of exponent digits. With precision, the count of significant digits, 3.5 in Fixed
// 15, 2 gives 3.50, and 12345 in General 4, 4 gives 1.235E0004.
struct FormatCase {
    const char* name;
    double value;
    FloatFormat format;
    int precision;
    int digits;
    const char* expected;
};

class FloatToStrF : public testing::TestWithParam<FormatCase> {};

// No separator is passed, so the process-wide one is used; the expected texts hold only while it
// is the default '.'.
TEST_P(FloatToStrF, WritesTheDigitsRoundedHalfAwayFromZero) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(platform::floatToStrF(c.value, c.format, c.precision, c.digits), c.expected);
}

constexpr auto Fx = FloatFormat::Fixed;
constexpr auto Gn = FloatFormat::General;
const double kInf = std::numeric_limits<double>::infinity();

// The choice between plain and scientific form is made after rounding. 999999999999999.9 has
// fifteen digits before the separator, but rounds to 10^15, which needs sixteen, so it becomes
// 1E15. In General, 9999.5 rounds to 10000, too long for four digits, and becomes 1E0004, while
// 0.000099996 rounds up to 0.0001 and stays plain. Ties are judged on the stored binary value:
// 0.125 is exact and gives 0.13, but the double nearest 1.005 lies slightly below it and gives
// 1.00.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatToStrF,
    testing::Values(
        // Fixed: exact decimals, ties away from zero on the exact binary value.
        FormatCase{"HalfUpNoDecimals", 2.5, Fx, 15, 0, "3"},
        FormatCase{"NegativeHalfAwayFromZero", -2.5, Fx, 15, 0, "-3"},
        FormatCase{"ExactTieInBinary", 0.125, Fx, 15, 2, "0.13"},
        FormatCase{"DoubleBelowTheTie", 1.005, Fx, 15, 2, "1.00"},
        FormatCase{"DoubleAboveTheTie", 12.345, Fx, 15, 2, "12.35"},
        FormatCase{"PadsWithZeros", 3, Fx, 15, 2, "3.00"},
        FormatCase{"SixDecimals", 0.1, Fx, 15, 6, "0.100000"},
        FormatCase{"CarryIntoNewDigit", 9.999, Fx, 15, 2, "10.00"},
        FormatCase{"CarryFromNothingKept", 0.006, Fx, 15, 2, "0.01"},
        FormatCase{"RoundsToZeroHasNoSign", -0.001, Fx, 15, 2, "0.00"},
        FormatCase{"NegativeZero", -0.0, Fx, 15, 2, "0.00"}, FormatCase{"Zero", 0, Fx, 15, 0, "0"},
        FormatCase{"Negative", -3.5, Fx, 15, 2, "-3.50"},
        FormatCase{"FifteenSignificantThenZeros", 123456789012.3456789, Fx, 15, 6,
                   "123456789012.346000"},
        FormatCase{"FifteenDigitsBeforeSeparator", 123456789012345.0, Fx, 15, 2,
                   "123456789012345.00"},
        FormatCase{"SixteenDigitsGoScientific", 1234567890123456.0, Fx, 15, 2,
                   "1.23456789012346E15"},
        FormatCase{"CarryPastFifteenDigits", 999999999999999.9, Fx, 15, 0, "1E15"},
        FormatCase{"LargeScientific", 1e20, Fx, 15, 2, "1E20"},
        // General with 4 significant digits and a 4-digit exponent.
        FormatCase{"Integer", 3, Gn, 4, 4, "3"},
        FormatCase{"FourSignificant", 3.14159, Gn, 4, 4, "3.142"},
        FormatCase{"NoTrailingZeros", 2.5, Gn, 4, 4, "2.5"},
        FormatCase{"FourDigitsBeforeSeparator", 1234, Gn, 4, 4, "1234"},
        FormatCase{"SmallestFixed", 0.0001234, Gn, 4, 4, "0.0001234"},
        FormatCase{"PositiveExponent", 12345, Gn, 4, 4, "1.235E0004"},
        FormatCase{"NegativeExponent", 0.00001234, Gn, 4, 4, "1.234E-0005"},
        FormatCase{"CarryIntoFifthDigit", 9999.5, Gn, 4, 4, "1E0004"},
        FormatCase{"CarryUpToFixed", 0.000099996, Gn, 4, 4, "0.0001"},
        FormatCase{"NegativeScientific", -12345, Gn, 4, 4, "-1.235E0004"},
        FormatCase{"GeneralZero", 0, Gn, 4, 4, "0"},
        FormatCase{"HugeExponent", 1.5e300, Gn, 4, 4, "1.5E0300"},
        FormatCase{"SubnormalExponent", 5e-324, Gn, 4, 4, "4.941E-0324"},
        // Not numbers: no digit in them, so they read back as no number.
        FormatCase{"NaN", std::nan(""), Fx, 15, 2, "NAN"},
        FormatCase{"Infinity", kInf, Gn, 4, 4, "INF"},
        FormatCase{"NegativeInfinity", -kInf, Fx, 15, 2, "-INF"}),
    [](const auto& info) { return std::string(info.param.name); });

// The separator must change in all three layouts: fixed, scientific mantissa and small plain
// fraction.
TEST(FloatToStrFSeparator, WritesTheCurrentSeparator) {
    SeparatorScope comma(',');
    EXPECT_EQ(platform::floatToStrF(3.5, Fx, 15, 2), "3,50");
    EXPECT_EQ(platform::floatToStrF(12345, Gn, 4, 4), "1,235E0004");
    EXPECT_EQ(platform::floatToStrF(0.0001234, Gn, 4, 4), "0,0001234");
}

struct ParseCase {
    const char* name;
    const char* text;
    char separator;
    double expected;
};

class StrToFloat : public testing::TestWithParam<ParseCase> {};

// The comparison is exact, with no tolerance, so the reader must return the very double the
// compiler picks for the same literal.
TEST_P(StrToFloat, ReadsTheStrictForm) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(platform::strToFloat(c.text, c.separator), c.expected);
}

// A separator with no digits reads as 0, and digits may be absent on either side of it. The
// largest Double is written out in full because this form takes no exponent; its 17 leading digits
// are enough to land on the maximum.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrToFloat,
    testing::Values(ParseCase{"Integer", "3", '.', 3}, ParseCase{"Negative", "-2.5", '.', -2.5},
                    ParseCase{"LeadingSeparator", ".5", '.', 0.5},
                    ParseCase{"TrailingSeparator", "5.", '.', 5},
                    ParseCase{"SeparatorAlone", ".", '.', 0},
                    ParseCase{"NegativeLeadingSeparator", "-.5", '.', -0.5},
                    ParseCase{"Comma", "3,5", ',', 3.5}, ParseCase{"LeadingZeros", "007", '.', 7},
                    ParseCase{"NearestDouble", "0.1", '.', 0.1},
                    ParseCase{"LargestDouble",
                              "179769313486231570000000000000000000000000000000000"
                              "000000000000000000000000000000000000000000000000000"
                              "000000000000000000000000000000000000000000000000000"
                              "000000000000000000000000000000000000000000000000000"
                              "000000000000000000000000000000000000000000000000000"
                              "000000000000000000000000000000000000000000000000000"
                              "000",
                              '.', std::numeric_limits<double>::max()}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    const char* text;
    char separator;
};

// These texts are malformed rather than out of range, so the error is EConvertError; a well-formed
// number that is too large raises EOverflow instead.
class StrToFloatRefuses : public testing::TestWithParam<BadCase> {};

TEST_P(StrToFloatRefuses, RaisesTheConversionError) {
    const BadCase& c = GetParam();
    EXPECT_THROW(platform::strToFloat(c.text, c.separator), platform::EConvertError);
}

// OtherSeparator shows that '.' is no fallback once ',' is asked for. Blank shows that the reader
// does not trim: surrounding blanks must be removed before the call.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrToFloatRefuses,
    testing::Values(BadCase{"Empty", "", '.'}, BadCase{"LoneMinus", "-", '.'},
                    BadCase{"MinusAfterDigit", "1-2", '.'}, BadCase{"DoubleMinus", "--1", '.'},
                    BadCase{"TwoSeparators", "1.2.3", '.'}, BadCase{"OtherSeparator", "3.5", ','},
                    BadCase{"Plus", "+1", '.'}, BadCase{"Exponent", "1e5", '.'},
                    BadCase{"Blank", " 1", '.'}, BadCase{"Letters", "abc", '.'},
                    BadCase{"NonAscii", "1\xC2\xB5", '.'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StrToFloatLimits, BeyondADoubleOverflows) {
    // A 1 with 400 zeros is 10^400, well formed but far beyond the largest Double, about 1.8 *
    // 10^308.
    const std::string huge = "1" + std::string(400, '0');
    EXPECT_THROW(platform::strToFloat(huge, '.'), platform::EOverflow);
    EXPECT_THROW(platform::strToFloat("-" + huge, '.'), platform::EOverflow);
}

TEST(StrToFloatLimits, BelowTheSmallestDoubleIsSilent) {
    EXPECT_EQ(platform::strToFloat("0." + std::string(400, '0') + "1", '.'), 0.0);
    // A subnormal keeps its value.
    const double sub = platform::strToFloat("0." + std::string(320, '0') + "1", '.');
    // The value is 10^-321: below the smallest normal Double, about 2.2 * 10^-308, yet above the
    // smallest subnormal, about 4.9 * 10^-324. A reader that flushed subnormals to zero would fail
    // here.
    EXPECT_GT(sub, 0.0);
    EXPECT_LT(sub, std::numeric_limits<double>::min());
}

TEST(StrToFloatLimits, ConversionErrorNamesTheText) {
    // EXPECT_THROW checks the type alone, so the exception is caught by hand to read its message.
    try {
        platform::strToFloat("1.2.3", '.');
        // Reached only when the call returns without throwing, which must fail the test.
        FAIL();
    } catch (const platform::EConvertError& e) {
        EXPECT_STREQ(e.what(), "'1.2.3' is not a valid floating point value");
    }
}

TEST(StrToFloatLimits, DefaultReadsTheCurrentSeparator) {
    SeparatorScope comma(',');
    // With the argument left out, the separator set above applies at the time of the call, and '.'
    // is refused in turn.
    EXPECT_EQ(platform::strToFloat("3,5"), 3.5);
    EXPECT_THROW(platform::strToFloat("3.5"), platform::EConvertError);
}

// The scientific notation floatToStrF writes, read back: each text gives the number it shows.
struct ScientificCase {
    const char* name;
    // A std::string, unlike the other tables' pointers, because one row builds its text by
    // concatenation and the row must own the result.
    std::string text;
    char separator;
    double expected;
};

class StrToFloatScientific : public testing::TestWithParam<ScientificCase> {};

TEST_P(StrToFloatScientific, ReadsTheWrittenExponent) {
    const ScientificCase& c = GetParam();
    const double got = platform::strToFloatScientific(c.text, c.separator);
    EXPECT_EQ(got, c.expected);
    // -0.0 equals 0.0, so the comparison above cannot see a lost sign; the NegativeZero row
    // depends on this check.
    EXPECT_EQ(std::signbit(got), std::signbit(c.expected));
}

const double kMax = std::numeric_limits<double>::max();

// Mantissa and exponent must be combined before the range is judged: 10^400 with E-0400 is 1,
// though the mantissa alone would overflow. Exponents may be longer than an int holds, and a zero
// mantissa gives 0 whatever the exponent. A text slightly above the maximum reads as the maximum
// if rounding could have produced it: 1.798E0308 less half a unit of its last digit is 1.7975E308,
// which is within range.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrToFloatScientific,
    testing::Values(
        ScientificCase{"General", "1.235E0004", '.', 12350},
        ScientificCase{"GeneralNegative", "-1.235E0004", '.', -12350},
        ScientificCase{"NegativeExponent", "1.234E-0005", '.', 1.234e-5},
        ScientificCase{"Comma", "1,5E-0005", ',', 1.5e-5},
        ScientificCase{"FixedPastFifteenDigits", "1.23456789012346E15", '.', 1.23456789012346e15},
        ScientificCase{"NoMantissaFraction", "1E16", '.', 1e16},
        ScientificCase{"Subnormal", "4.941E-0324", '.', 5e-324},
        ScientificCase{"Underflow", "1E-0400", '.', 0},
        ScientificCase{"NegativeZero", "-0E5", '.', -0.0},
        ScientificCase{"SeparatorAloneIsZero", ".E7", '.', 0},
        ScientificCase{"LongExponent", "1E00000000000000000004", '.', 1e4},
        ScientificCase{"HugeExponentOfZero", "0E99999999999", '.', 0},
        ScientificCase{"HugeNegativeExponent", "1E-99999999999", '.', 0},
        ScientificCase{"MantissaBeyondADoubleBroughtBack", "1" + std::string(400, '0') + "E-0400",
                       '.', 1},
        // The largest Double as the writer rounds it lies just beyond it: it reads as the largest.
        ScientificCase{"LargestInGeneral", "1.798E0308", '.', kMax},
        ScientificCase{"LargestInFixed", "1.79769313486232E308", '.', kMax},
        ScientificCase{"NegativeLargest", "-1.798E0308", '.', -kMax},
        ScientificCase{"LargestToSixteenDigits", "1.797693134862316E308", '.', kMax},
        ScientificCase{"LargestToOneDigit", "2E0308", '.', kMax}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScientificBadCase {
    const char* name;
    const char* text;
};

class StrToFloatScientificRefuses : public testing::TestWithParam<ScientificBadCase> {};

TEST_P(StrToFloatScientificRefuses, RaisesTheConversionError) {
    EXPECT_THROW(platform::strToFloatScientific(GetParam().text, '.'), platform::EConvertError);
}

// The exponent is compulsory, its letter is upper case and a plus sign is refused, so a plain 12
// belongs to strToFloat. E5 has no mantissa at all and fails, whereas .E7 in the table above
// passes, since a lone separator counts as zero.
INSTANTIATE_TEST_SUITE_P(Cases, StrToFloatScientificRefuses,
                         testing::Values(ScientificBadCase{"NoExponent", "12"},
                                         ScientificBadCase{"LowerCase", "1e5"},
                                         ScientificBadCase{"NoMantissa", "E5"},
                                         ScientificBadCase{"NoExponentDigits", "1E"},
                                         ScientificBadCase{"MinusOnly", "1E-"},
                                         ScientificBadCase{"PlusSign", "1E+5"},
                                         ScientificBadCase{"TrailingLetter", "1E5x"},
                                         ScientificBadCase{"TwoSeparators", "1.2.3E4"},
                                         ScientificBadCase{"BlankInMantissa", "1 2E4"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StrToFloatScientificLimits, BeyondTheLargestByMoreThanItsRoundingOverflows) {
    // 2.5E308 less half a unit of its last digit is still beyond a Double.
    EXPECT_THROW(platform::strToFloatScientific("3E0308", '.'), platform::EOverflow);
    // Less half a unit this is still 1.75E309, so the allowance for rounding does not rescue it.
    EXPECT_THROW(platform::strToFloatScientific("1.8E0309", '.'), platform::EOverflow);
    EXPECT_THROW(platform::strToFloatScientific("-1E999", '.'), platform::EOverflow);
    // The tightest case: less half a unit it is 1.7976931348623165E308, still above the maximum of
    // about 1.7976931348623157E308. One less in the last digit, as in LargestToSixteenDigits,
    // falls below it and is accepted.
    EXPECT_THROW(platform::strToFloatScientific("1.797693134862317E308", '.'), platform::EOverflow);
}

struct HexRunCase {
    const char* name;
    const char* text;
    // Empty when the leading run of hex digits is not exactly sixteen long, which keeps a refusal
    // distinct from a real 0.
    std::optional<std::int64_t> expected;
};

class HexRunToInt64 : public testing::TestWithParam<HexRunCase> {};

TEST_P(HexRunToInt64, ReadsWhatTheWriterWritesOutsideThe32BitRange) {
    EXPECT_EQ(platform::hexRunToInt64(GetParam().text), GetParam().expected);
}

// Sixteen digits are taken as the 64 bits of a two's complement number, so FFFFFFFFFFFFFFFE is -2.
// The run ends at the first character that is no hex digit, which lets a unit follow. Seventeen
// digits are refused, not cut to sixteen. Leading zeros count toward the length here, unlike in
// hexPrefixToInt32.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexRunToInt64,
    testing::Values(
        HexRunCase{"MinusTwo", "FFFFFFFFFFFFFFFE", -2},
        HexRunCase{"MinusOne", "FFFFFFFFFFFFFFFF", -1},
        HexRunCase{"MostNegative", "8000000000000000", std::numeric_limits<std::int64_t>::min()},
        HexRunCase{"LowerCase", "fffffffffffffff0", -16},
        HexRunCase{"ThenUnit", "FFFFFFFFFFFFFFFE mm", -2},
        HexRunCase{"Largest", "7FFFFFFFFFFFFFFF", std::numeric_limits<std::int64_t>::max()},
        HexRunCase{"TwoToThe31", "0000000080000000", 0x80000000LL},
        HexRunCase{"LeadingZeros", "0000000000000012", 0x12},
        HexRunCase{"EightDigits", "FFFFFFFF", std::nullopt},
        HexRunCase{"FifteenDigits", "FFFFFFFFFFFFFFF", std::nullopt},
        HexRunCase{"SeventeenDigits", "FFFFFFFFFFFFFFFFF", std::nullopt},
        HexRunCase{"Empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct HexCase {
    const char* name;
    long long value;
    int digits;
    const char* expected;
};

class IntToHex : public testing::TestWithParam<HexCase> {};

TEST_P(IntToHex, WritesUpperCaseWithPadding) {
    const HexCase& c = GetParam();
    EXPECT_EQ(platform::intToHex(c.value, c.digits), c.expected);
}

// The digit count is a minimum width: longer values are not cut, and zero or a negative count
// means no padding. Negative values show all 64 bits, so -1 gives sixteen F's even at two digits,
// the form hexRunToInt64 reads back.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntToHex,
    testing::Values(
        HexCase{"TwoDigits", 255, 2, "FF"}, HexCase{"Padded", 10, 2, "0A"},
        HexCase{"NoPaddingAtZeroDigits", 10, 0, "A"}, HexCase{"NoPaddingAtMinusOne", 10, -1, "A"},
        HexCase{"Zero", 0, 0, "0"}, HexCase{"LongerThanDigits", 0x12345, 2, "12345"},
        HexCase{"SixDigits", 255, 6, "0000FF"}, HexCase{"MinusOne", -1, 2, "FFFFFFFFFFFFFFFF"},
        HexCase{"MostNegative", std::numeric_limits<long long>::min(), 0, "8000000000000000"},
        HexCase{"MostPositive", std::numeric_limits<long long>::max(), 0, "7FFFFFFFFFFFFFFF"}),
    [](const auto& info) { return std::string(info.param.name); });

struct HexReadCase {
    const char* name;
    const char* text;
    int expected;
};

class HexPrefixToInt32 : public testing::TestWithParam<HexReadCase> {};

TEST_P(HexPrefixToInt32, ReadsLeadingDigitsWithin32Bits) {
    const HexReadCase& c = GetParam();
    EXPECT_EQ(platform::hexPrefixToInt32(c.text), c.expected);
}

// At most eight significant digits are taken, so 1FFFFFFFF reads as 1FFFFFFF, 536870911, and the
// ninth is left. Leading zeros do not use up that limit. Eight digits fill the sign bit as well,
// which makes FFFFFFFF -1. Text without a leading hex digit gives 0, the same as a written zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexPrefixToInt32,
    testing::Values(HexReadCase{"Lower", "ff", 255}, HexReadCase{"UpperThenUnit", "FF mm", 255},
                    HexReadCase{"NoLeadingDigit", "G1", 0}, HexReadCase{"Empty", "", 0},
                    HexReadCase{"LeadingBlank", " 1", 0}, HexReadCase{"Minus", "-1", 0},
                    HexReadCase{"AllBitsIsMinusOne", "FFFFFFFF", -1},
                    HexReadCase{"MostNegative", "80000000", std::numeric_limits<int>::min()},
                    HexReadCase{"NinthDigitNotTaken", "1FFFFFFFF", 536870911},
                    HexReadCase{"LeadingZerosDoNotCarry", "0000000000FF", 255},
                    HexReadCase{"StopsAtSeparator", "12.50", 0x12}),
    [](const auto& info) { return std::string(info.param.name); });

struct TrimCase {
    const char* name;
    // A std::string, since a plain pointer would end the NulByte row's text at its first byte.
    std::string text;
    const char* expected;
};

class Trim : public testing::TestWithParam<TrimCase> {};

TEST_P(Trim, DropsCodesUpTo32AtBothEnds) {
    const TrimCase& c = GetParam();
    EXPECT_EQ(platform::trim(c.text), c.expected);
}

// In NulByte the literal is split because \03 would be read as one octal escape, and the length 2
// keeps the zero byte in the text. NonAsciiStays guards the comparison: bytes such as C2 are
// negative in a signed char and would count as below 32 unless treated as unsigned. Code 127 lies
// above the limit, so it stays.
INSTANTIATE_TEST_SUITE_P(Cases, Trim,
                         testing::Values(TrimCase{"Blanks", "  3.5  ", "3.5"},
                                         TrimCase{"ControlCharacters", "\t\r\n3\x01\x1f", "3"},
                                         TrimCase{"NulByte",
                                                  std::string("\0"
                                                              "3",
                                                              2),
                                                  "3"},
                                         TrimCase{"InnerBlanksStay", " 1 2 ", "1 2"},
                                         TrimCase{"AllBlank", " \t ", ""},
                                         TrimCase{"NonAsciiStays", "\xC2\xB5 ", "\xC2\xB5"},
                                         TrimCase{"DeleteStays", "\x7f", "\x7f"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
