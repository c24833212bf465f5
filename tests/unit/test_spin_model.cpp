#include "SpinFake.h"

#include "platform/core/Errors.h"
#include "platform/core/NumberInput.h"
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using spintest::Spin;

// Table rows print as their names in test output.
template <class Row>
requires requires(const Row& r) {
    // Asks just that r.name compiles, so the row structs need no common base, and types without
    // that member keep GoogleTest's own printing.
    r.name;
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the row structs. Without it, a failing row would be printed as a dump of its bytes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// NaN compares unequal even to itself, so a row that expects it as a number needs std::isnan
// instead of EXPECT_EQ; ClampValue branches for that.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The settings a row applies, in an order that leaves the range as asked: MaxValue before
// MinValue, so a minimum above the default maximum of 100 still ends above the maximum.
struct Settings {
    // Rows set these members with designated initializers, which C++ accepts only in declaration
    // order. Reordering the members breaks rows that name several of them, such as {.precision =
    // -1, .unit = "mm", .max = 1e6}.
    bool hex = false;
    // In decimal, 0 to 6 is the number of decimals and -1 selects the general format. In
    // hexadecimal the same number is the least count of digits: 10 gives "0A" at 2 and "A" at -1.
    int precision = 2;
    // Written after the number with one blank between them, so 3.5 with "mm" becomes "3.50 mm".
    const char* unit = "";
    char separator = '.';
    double min = 0;
    double max = 100;
};

// GoogleTest builds a new fixture for each test and each row, so spin starts as constructed and
// nothing in the model carries over from one row to the next.
class SpinTest : public testing::Test {
protected:
    // The separator outlives the fixture, so a test that set a comma would change how later tests
    // in the process read and write numbers. Restoring it in the destructor also covers tests that
    // end early on a failed ASSERT.
    ~SpinTest() override { platform::setDecimalSeparator('.'); }
    // The format settings go in before the bounds, so a text that a bound rewrites already has the
    // row's format. The separator is set for every row, including those that keep the default.
    void apply(const Settings& s) {
        platform::setDecimalSeparator(s.separator);
        spin.model.setHexaDecimal(s.hex);
        spin.model.setPrecision(s.precision);
        spin.model.setValueUnit(s.unit);
        spin.model.setMaxValue(s.max);
        spin.model.setMinValue(s.min);
        // The setters above may have written and notified; clearing the counters last leaves the
        // test with the effects of its own action.
        spin.control.resetCounts();
    }
    Spin spin;
};

// The rows need no bounds, because formatting does not apply the range: 12345 and 1e30 are written
// in full although the maximum here is 100.
struct FormatCase {
    const char* name;
    Settings settings;
    double value;
    const char* expected;
};

// SpinTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in testing::Test a second time. A fixture class per table keeps each
// table's rows with its own test body.
class FormatValue : public SpinTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(FormatValue, WritesTheTextForAValue) {
    apply(GetParam().settings);
    EXPECT_EQ(spin.model.formatValue(GetParam().value), GetParam().expected);
}

// Fixed format rounds a half away from zero, so 2.5 without decimals is "3". The general format
// keeps four significant digits and pads the exponent to four: 12345 becomes 1.235E0004.
// Hexadecimal truncates toward zero before writing 64-bit two's complement, so -1.5 becomes -1 and
// shows sixteen F digits. Values past 64 bits stop at the largest or smallest such integer, and
// NaN counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatValue,
    testing::Values(
        FormatCase{"FixedTwoDecimals", {}, 3.5, "3.50"},
        FormatCase{"FixedNoDecimals", {.precision = 0}, 2.5, "3"},
        FormatCase{"FixedSixDecimals", {.precision = 6}, 1.0 / 3, "0.333333"},
        FormatCase{"UnitSuffix", {.unit = "mm"}, 3.5, "3.50 mm"},
        FormatCase{"NonAsciiUnit", {.unit = "\xC2\xB5m"}, 3.5, "3.50 \xC2\xB5m"},
        FormatCase{"CommaSeparator", {.separator = ','}, 3.5, "3,50"},
        FormatCase{"General", {.precision = -1}, 3.14159, "3.142"},
        FormatCase{"GeneralExponent", {.precision = -1}, 12345, "1.235E0004"},
        FormatCase{"GeneralNegativeExponent", {.precision = -1}, 0.00001234, "1.234E-0005"},
        FormatCase{"HexPadded", {.hex = true}, 10, "0A"},
        FormatCase{"HexTwoDigits", {.hex = true}, 255, "FF"},
        FormatCase{"HexTruncates", {.hex = true}, 255.9, "FF"},
        FormatCase{"HexNegativeTwosComplement", {.hex = true}, -1.5, "FFFFFFFFFFFFFFFF"},
        FormatCase{"HexNoPaddingAtGeneral", {.hex = true, .precision = -1}, 10, "A"},
        FormatCase{"HexSixDigits", {.hex = true, .precision = 6}, 255, "0000FF"},
        FormatCase{"HexWithUnit", {.hex = true, .unit = "mm"}, 255, "FF mm"},
        FormatCase{"NaN", {}, kNaN, "NAN"},
        FormatCase{"InfinityWithUnit", {.unit = "mm"}, kInf, "INF mm"},
        FormatCase{"HexNaNIsZero", {.hex = true}, kNaN, "00"},
        FormatCase{"HexBeyond64BitsSaturates", {.hex = true}, 1e30, "7FFFFFFFFFFFFFFF"},
        FormatCase{"HexNegativeInfinitySaturates", {.hex = true}, -kInf, "8000000000000000"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExtractCase {
    const char* name;
    const char* unit;
    const char* text;
    const char* expected;
};

class ExtractNumber : public SpinTest, public testing::WithParamInterface<ExtractCase> {};

// The text is passed as an argument, so the control's own text plays no part; the unit is the one
// setting that matters here.
TEST_P(ExtractNumber, CutsTheNumberFromTheUnit) {
    apply({.unit = GetParam().unit});
    EXPECT_EQ(spin.model.extractNumber(GetParam().text), GetParam().expected);
}

// Where the unit stands decides the cut. Found from the third byte on, as in "3 mm", it ends the
// number, and blanks and control bytes around the rest are trimmed. Found earlier, as in "3mm x",
// or not at all, as in "3.5 cm", the text is cut at its first blank, giving "3mm" and "3.5". With
// a leading blank or no blank the text comes back unchanged. Positions are bytes, which matters
// for a unit with multibyte characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractNumber,
    testing::Values(ExtractCase{"NoUnitUnchanged", "", " 3.5 mm ", " 3.5 mm "},
                    ExtractCase{"UnitAfterBlank", "mm", "3.50 mm", "3.50"},
                    ExtractCase{"UnitWithoutBlank", "mm", "3.50mm", "3.50"},
                    ExtractCase{"TrimsBothEnds", "mm", "\t 3.5 \x01mm", "3.5"},
                    ExtractCase{"UnitAtThirdByte", "mm", "3 mm", "3"},
                    ExtractCase{"UnitAtSecondByteCutsAtBlank", "mm", "3mm x", "3mm"},
                    ExtractCase{"UnitFirstCutsAtBlank", "mm", "mm 3", "mm"},
                    ExtractCase{"BlankFirstUnchanged", "mm", " 3", " 3"},
                    ExtractCase{"NoUnitNoBlankUnchanged", "mm", "3.5", "3.5"},
                    ExtractCase{"OtherUnitCutsAtBlank", "mm", "3.5 cm", "3.5"},
                    ExtractCase{"FirstOccurrence", "m", "12 m m", "12"},
                    ExtractCase{"NonAsciiUnit", "\xC2\xB5m", "2.5 \xC2\xB5m", "2.5"},
                    ExtractCase{"NonAsciiUnitWithoutBlank", "\xC2\xB5m", "2.5\xC2\xB5m", "2.5"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReadCase {
    const char* name;
    Settings settings;
    // A std::string rather than a pointer, because the overflow row builds its text at run time
    // and the row has to own it.
    std::string text;
    double value;
    const char* textAfter; // nullptr: the text is left as it was
};

class ReadValue : public SpinTest, public testing::WithParamInterface<ReadCase> {};

// The prediction comes before the read on purpose: value() may rewrite the text, after which
// currentValue() would be looking at a corrected one. For "abc" the prediction is 0 with no write,
// then the read also gives 0 and leaves "0.00".
TEST_P(ReadValue, ParsesAndCorrectsTheText) {
    const ReadCase& c = GetParam();
    apply(c.settings);
    // Assigning current places the text without a notification. setText would run the change
    // handling, which with a unit can reformat the text before the read under test sees it.
    spin.control.current = c.text;
    // What the read will give, known without writing anything.
    EXPECT_EQ(spin.model.currentValue(), c.value);
    EXPECT_EQ(spin.control.writes, 0);
    EXPECT_EQ(spin.model.value(), c.value);
    EXPECT_EQ(spin.text(), c.textAfter ? std::string(c.textAfter) : c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Decimal, ReadValue,
    testing::Values(
        ReadCase{"EmptyGivesMinimum", {.precision = 0, .min = 1, .max = 8}, "", 1, "1"},
        ReadCase{"LettersGiveMinimum", {}, "abc", 0, "0.00"},
        ReadCase{"BlanksRemovedAnywhere", {}, " 2 5", 25, nullptr},
        ReadCase{"PlusRemoved", {}, "+7", 7, nullptr},
        ReadCase{"LeadingSeparator", {}, ".5", 0.5, nullptr},
        ReadCase{"TrailingSeparator", {}, "5.", 5, nullptr},
        ReadCase{"TwoSeparatorsFail", {}, "1.2.3", 0, "0.00"},
        ReadCase{"MinusAfterDigitFails", {}, "1-2", 0, "0.00"},
        ReadCase{"NegativeInRange", {.min = -10}, "-2.5", -2.5, nullptr},
        ReadCase{"OtherSeparatorDropped", {.separator = ','}, "3.5", 35, nullptr},
        ReadCase{"CommaSeparator", {.separator = ','}, "3,5", 3.5, nullptr},
        // The exponent form the general format writes reads as the number it shows (taking the
        // "E" for a letter to drop would read 1.2350004 and corrupt the value it stands for).
        ReadCase{
            "GeneralReadsItsExponent", {.precision = -1, .max = 1e6}, "1.235E0004", 12350, nullptr},
        ReadCase{"ExponentDigitsAboveMaximum", {}, "1e999", 100, "100.00"},
        ReadCase{"OverflowGivesMinimum", {}, "1" + std::string(400, '0'), 0, "0.00"},
        ReadCase{"NaNTextGivesMinimum", {.min = 1}, "NaN", 1, "1.00"},
        ReadCase{"InfinityTextGivesMinimum", {.min = 1}, "-INF", 1, "1.00"},
        ReadCase{"InfinityTextAboveTheMaximum", {}, "INF", 100, "100.00"},
        ReadCase{"InfinityTextInRange", {.max = kInf}, "INF", kInf, nullptr},
        ReadCase{"LowerCaseInfinityUnreadable", {.max = kInf}, "inf", 0, "0.00"},
        ReadCase{"NonAsciiBytesDropped", {}, "4\xC2\xB5", 4, nullptr},
        ReadCase{"BelowMinimum", {}, "-3", 0, "0.00"},
        ReadCase{"AboveMaximum", {}, "150", 100, "100.00"},
        ReadCase{"UnitCutOff", {.unit = "mm"}, "3.50 mm", 3.5, nullptr},
        ReadCase{"UnitWithoutBlank", {.unit = "mm"}, "3.50mm", 3.5, nullptr},
        ReadCase{"UnitFirstGivesMinimum", {.unit = "mm"}, "mm 3", 0, "0.00 mm"},
        ReadCase{"NonAsciiUnit", {.unit = "\xC2\xB5m"}, "2.5\xC2\xB5m", 2.5, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A lone '-' reads as 0 and a lone separator as "0.0" does, then the range step: in a range
// holding 0 the text stays (it is corrected when the user is done), below or above it the read
// gives the bound. A lone '+' is dropped by the filter, which leaves nothing to convert.
INSTANTIATE_TEST_SUITE_P(
    SignsAndSeparatorsAlone, ReadValue,
    testing::Values(
        ReadCase{"MinusIsZeroBeforeRange", {.precision = 0, .min = 1, .max = 8}, "-", 1, "1"},
        ReadCase{"MinusInRange", {.min = -10, .max = 10}, "-", 0, nullptr},
        ReadCase{"MinusAboveTheMaximum", {.min = -10, .max = -5}, "-", -5, "-5.00"},
        ReadCase{"SeparatorInRange", {.min = -10, .max = 10}, ".", 0, nullptr},
        ReadCase{"SeparatorBelowTheMinimum", {.min = 1}, ".", 1, "1.00"},
        ReadCase{"MinusSeparatorInRange", {.min = -10, .max = 10}, "-.", 0, nullptr},
        ReadCase{"MinusSeparatorBelowTheMinimum", {.min = 1}, "-.", 1, "1.00"},
        ReadCase{"CommaSeparatorAlone", {.separator = ',', .min = -10}, ",", 0, nullptr},
        ReadCase{"PlusAloneUnreadable", {.min = -5}, "+", -5, "-5.00"},
        ReadCase{"MinusWithUnitInRange", {.unit = "mm", .min = -10}, "- mm", 0, nullptr},
        ReadCase{"MinusWithUnitBelowTheMinimum",
                 {.precision = 0, .unit = "mm", .min = 1, .max = 8},
                 "- mm",
                 1,
                 "1 mm"},
        ReadCase{"SeparatorWithUnitInRange", {.unit = "mm", .min = -10}, ". mm", 0, nullptr},
        ReadCase{
            "SeparatorWithUnitBelowTheMinimum", {.unit = "mm", .min = 1}, ". mm", 1, "1.00 mm"},
        ReadCase{"MinusSeparatorWithUnitInRange", {.unit = "mm", .min = -10}, "-. mm", 0, nullptr},
        ReadCase{"MinusSeparatorWithUnitAboveTheMaximum",
                 {.unit = "mm", .min = -10, .max = -2},
                 "-. mm",
                 -2,
                 "-2.00 mm"},
        // The number part is blanks only: empty once trimmed, which reads as 0.
        ReadCase{"BlanksBeforeTheUnit", {.unit = "mm", .min = -10}, "\t mm", 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Hex, ReadValue,
    testing::Values(
        ReadCase{"LowerCase", {.hex = true, .max = 1000}, "ff", 255, nullptr},
        ReadCase{"UnitNotCutButStops", {.hex = true, .max = 1000}, "FF mm", 255, nullptr},
        ReadCase{"NoLeadingDigitIsZero", {.hex = true}, "G1", 0, nullptr},
        ReadCase{"AllBitsIsMinusOne", {.hex = true, .min = -10}, "FFFFFFFF", -1, nullptr},
        ReadCase{"NinthDigitNotTaken", {.hex = true, .max = 1e10}, "1FFFFFFFF", 536870911, nullptr},
        // A run of 16 digits is what the writer writes outside the 32-bit range: read as 64 bits.
        ReadCase{"SixteenDigitsAs64Bits",
                 {.hex = true, .max = 1e10},
                 "00000000FFFFFFFF",
                 4294967295.0,
                 nullptr},
        ReadCase{"SeventeenDigitsBy32BitRule",
                 {.hex = true, .max = 1e10},
                 "000000001FFFFFFFF",
                 536870911,
                 nullptr},
        ReadCase{"StopsAtSeparator", {.hex = true}, "12.50", 18, nullptr},
        ReadCase{"AboveMaximumRewrittenInHex", {.hex = true, .max = 1000}, "FFF", 1000, "3E8"},
        ReadCase{"EmptyGivesMinimumInHex", {.hex = true, .min = 10}, "", 10, "0A"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Bounds, ReadValue,
    testing::Values(
        ReadCase{"EqualBoundsReadAsThem", {.min = 5, .max = 5}, "7.00", 5, "5.00"},
        ReadCase{"ReversedBelowMinimum", {.min = 10, .max = 5}, "7", 5, "5.00"},
        ReadCase{"ReversedAtMinimumGivesMaximum", {.min = 10, .max = 5}, "10", 5, "5.00"},
        ReadCase{"ReversedAboveMinimumGivesMaximum", {.min = 10, .max = 5}, "12", 5, "5.00"}),
    [](const auto& info) { return std::string(info.param.name); });

// MinValue above MaxValue: ClampValue gives MaxValue for every value, and so does every read,
// however often a reader polls; the text shows MaxValue from the first read on.
struct ReversedCase {
    const char* name;
    Settings settings;
    const char* text;
    const char* textAfter;
};

class ReversedBounds : public SpinTest, public testing::WithParamInterface<ReversedCase> {};

TEST_P(ReversedBounds, EveryReadGivesTheMaximumAndTheTextShowsIt) {
    const ReversedCase& c = GetParam();
    apply(c.settings);
    spin.control.current = c.text;
    const double max = spin.model.maxValue();
    EXPECT_EQ(spin.model.currentValue(), max);
    EXPECT_EQ(spin.model.value(), max);
    EXPECT_EQ(spin.text(), c.textAfter);
    spin.control.resetCounts();
    for (int read = 0; read < 4; ++read) {
        EXPECT_EQ(spin.model.position(), static_cast<std::int32_t>(max));
        EXPECT_EQ(spin.model.value(), max);
    }
    EXPECT_EQ(spin.text(), c.textAfter);
    EXPECT_EQ(spin.control.writes, 0);
    spin.model.exitClamp();
    EXPECT_EQ(spin.text(), c.textAfter);
    EXPECT_FALSE(spin.control.runaway);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReversedBounds,
    testing::Values(ReversedCase{"BelowBoth", {.min = 10, .max = 5}, "3", "5.00"},
                    ReversedCase{"Between", {.min = 10, .max = 5}, "7", "5.00"},
                    ReversedCase{"AtTheMinimum", {.min = 10, .max = 5}, "10.00", "5.00"},
                    ReversedCase{"AboveBoth", {.min = 10, .max = 5}, "12", "5.00"},
                    ReversedCase{"MaximumAsTypedStays", {.min = 10, .max = 5}, "5", "5"},
                    ReversedCase{"Empty", {.min = 10, .max = 5}, "", "5.00"},
                    ReversedCase{"Unreadable", {.min = 10, .max = 5}, "abc", "5.00"},
                    ReversedCase{"NoDecimals", {.precision = 0, .min = 8, .max = 1}, "3", "1"},
                    ReversedCase{
                        "WithUnit", {.unit = "mm", .min = 10, .max = 5}, "7 mm", "5.00 mm"},
                    ReversedCase{"Hex", {.hex = true, .min = 16, .max = 5}, "FF", "05"},
                    ReversedCase{"Negative", {.min = -5, .max = -10}, "-7", "-10.00"}),
    [](const auto& info) { return std::string(info.param.name); });

// A value written, its text, and what that text reads back as: the value it shows.
struct RoundTripCase {
    const char* name;
    Settings settings;
    double value;
    const char* text;
    double read;
};

class RoundTrip : public SpinTest, public testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTrip, WrittenTextReadsBackAsTheValueItShows) {
    const RoundTripCase& c = GetParam();
    apply(c.settings);
    spin.model.setValue(c.value);
    EXPECT_EQ(spin.text(), c.text);
    EXPECT_EQ(spin.model.value(), c.read);
    EXPECT_EQ(spin.text(), c.text); // the read found nothing to correct
    EXPECT_FALSE(spin.control.runaway);
    // The user can edit on from every text the control writes.
    EXPECT_EQ(spin.model.validate(c.text), platform::InputState::Acceptable);
    EXPECT_EQ(spin.model.typedNumber(c.text), c.read);
}

const double kMax = std::numeric_limits<double>::max();
// lowest() and not min(), which for double is the smallest positive normal number rather than the
// most negative one.
const double kLowest = std::numeric_limits<double>::lowest();

INSTANTIATE_TEST_SUITE_P(
    Decimal, RoundTrip,
    testing::Values(
        RoundTripCase{"Fixed", {}, 3.456, "3.46", 3.46},
        RoundTripCase{"General", {.precision = -1}, 3.14159, "3.142", 3.142},
        RoundTripCase{"GeneralExponent", {.precision = -1, .max = 1e6}, 12345, "1.235E0004", 12350},
        RoundTripCase{
            "GeneralNegativeExponent", {.precision = -1}, 0.00001234, "1.234E-0005", 1.234e-5},
        RoundTripCase{
            "GeneralNegative", {.precision = -1, .min = -1e6}, -12345, "-1.235E0004", -12350},
        RoundTripCase{"GeneralCommaExponent",
                      {.precision = -1, .separator = ',', .max = 1e6},
                      12345,
                      "1,235E0004",
                      12350},
        // The reformat in Change finds the text already as it reads: nothing bounces.
        RoundTripCase{"GeneralExponentWithUnit",
                      {.precision = -1, .unit = "mm", .max = 1e6},
                      99999,
                      "1E0005 mm",
                      100000},
        RoundTripCase{"FixedPastFifteenDigits", {.max = 1e30}, 1e20, "1E20", 1e20},
        RoundTripCase{"FixedPastFifteenDigitsNegative", {.min = -1e30}, -1e16, "-1E16", -1e16},
        RoundTripCase{"LargestGeneral", {.precision = -1, .max = kMax}, kMax, "1.798E0308", kMax},
        RoundTripCase{"LargestFixed", {.max = kMax}, kMax, "1.79769313486232E308", kMax},
        RoundTripCase{
            "LowestGeneral", {.precision = -1, .min = kLowest}, kLowest, "-1.798E0308", kLowest},
        RoundTripCase{"Subnormal", {.precision = -1}, 5e-324, "4.941E-0324", 5e-324},
        // Units that also occur inside the number do not cut it short.
        RoundTripCase{
            "UnitOfAnE", {.precision = -1, .unit = "E", .max = 1e6}, 12345, "1.235E0004 E", 12350},
        RoundTripCase{"UnitOfADigit", {.unit = "5"}, 12.5, "12.50 5", 12.5},
        RoundTripCase{"UnitOfTheSeparator", {.unit = "."}, 12.5, "12.50 .", 12.5},
        RoundTripCase{
            "UnitOfTheCommaSeparator", {.unit = ",", .separator = ','}, 12.5, "12,50 ,", 12.5},
        RoundTripCase{"UnitOfAMinus", {.unit = "-", .min = -100}, -12.5, "-12.50 -", -12.5},
        RoundTripCase{"UnitHoldingADigit", {.unit = "m2"}, 3, "3.00 m2", 3},
        // The infinities are written as texts that read as themselves.
        RoundTripCase{"Infinity", {.min = -kInf, .max = kInf}, kInf, "INF", kInf},
        RoundTripCase{"NegativeInfinity", {.min = -kInf, .max = kInf}, -kInf, "-INF", -kInf},
        RoundTripCase{"InfinityGeneral", {.precision = -1, .max = kInf}, kInf, "INF", kInf},
        RoundTripCase{"InfinityWithUnit", {.unit = "mm", .max = kInf}, kInf, "INF mm", kInf},
        RoundTripCase{
            "NegativeInfinityWithUnit", {.unit = "mm", .min = -kInf}, -kInf, "-INF mm", -kInf}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Hex, RoundTrip,
    testing::Values(
        RoundTripCase{"Positive", {.hex = true, .max = 1000}, 255, "FF", 255},
        RoundTripCase{
            "Largest32Bit", {.hex = true, .max = 1e10}, 2147483647, "7FFFFFFF", 2147483647},
        RoundTripCase{"MinusOne", {.hex = true, .min = -10}, -1, "FFFFFFFFFFFFFFFF", -1},
        // Written as 64-bit two's complement, read as such: stepping below -1 no longer sticks.
        RoundTripCase{"MinusTwo", {.hex = true, .min = -10}, -2, "FFFFFFFFFFFFFFFE", -2},
        RoundTripCase{
            "TruncatesTowardZero", {.hex = true, .min = -10}, -2.9, "FFFFFFFFFFFFFFFE", -2},
        RoundTripCase{"Most32BitNegative",
                      {.hex = true, .min = -1e10},
                      -2147483649.0,
                      "FFFFFFFF7FFFFFFF",
                      -2147483649.0},
        RoundTripCase{
            "Most64BitNegative", {.hex = true, .min = -1e19}, -0x1p63, "8000000000000000", -0x1p63},
        RoundTripCase{"NegativeWithUnit",
                      {.hex = true, .unit = "mm", .min = -10},
                      -2,
                      "FFFFFFFFFFFFFFFE mm",
                      -2},
        // From 2^31 up: 16 digits, read as 64 bits (8 to 15 digits would be read by the 32-bit
        // rule: 3e9 written "B2D05E00" read as 0).
        RoundTripCase{"TwoToThe31", {.hex = true, .max = 1e19}, 0x1p31, "0000000080000000", 0x1p31},
        RoundTripCase{"ThreeBillion", {.hex = true, .max = 1e19}, 3e9, "00000000B2D05E00", 3e9},
        RoundTripCase{"AllOf32Bits",
                      {.hex = true, .max = 1e19},
                      4294967295.0,
                      "00000000FFFFFFFF",
                      4294967295.0},
        RoundTripCase{"TwoToThe32", {.hex = true, .max = 1e19}, 0x1p32, "0000000100000000", 0x1p32},
        RoundTripCase{"TwoToThe53", {.hex = true, .max = 1e19}, 0x1p53, "0020000000000000", 0x1p53},
        RoundTripCase{"TwoToThe62", {.hex = true, .max = 1e19}, 0x1p62, "4000000000000000", 0x1p62},
        RoundTripCase{"LargestBelowTwoToThe63",
                      {.hex = true, .max = 1e19},
                      0x1p63 - 1024,
                      "7FFFFFFFFFFFFC00",
                      0x1p63 - 1024},
        // 2^63 itself saturates to the largest 64-bit integer, which as a Double is 2^63 again.
        RoundTripCase{"TwoToThe63", {.hex = true, .max = 1e19}, 0x1p63, "7FFFFFFFFFFFFFFF", 0x1p63},
        RoundTripCase{"SixDigitsAskedFor",
                      {.hex = true, .precision = 6, .max = 1e19},
                      3e9,
                      "00000000B2D05E00",
                      3e9},
        RoundTripCase{"FromTwoToThe31WithUnit",
                      {.hex = true, .unit = "mm", .max = 1e19},
                      3e9,
                      "00000000B2D05E00 mm",
                      3e9}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the parse is guarded: an exception of the change handling that the rewrite runs leaves the
// read, and the text is the bound's all the same (not the minimum's, as for an unreadable text).
TEST_F(SpinTest, ReadRewritingTheTextLetsAHandlersExceptionThrough) {
    spin.control.current = "150";
    // Makes the control throw std::runtime_error out of its change notification, in the middle of
    // the rewrite that the read below triggers.
    spin.control.throwOnChange = true;
    EXPECT_THROW(spin.model.value(), std::runtime_error);
    // 150 is above the maximum of 100. The corrected text is in place before the notification
    // throws, so the exception does not undo it.
    EXPECT_EQ(spin.text(), "100.00");
    EXPECT_EQ(spin.control.changes, 1);
}

// 1e20 lies beyond the 64-bit integers, which end near 9.22e18. The range has to be widened first,
// or setValue would hold the value to 100. The ASSERT ends the test if the text is wrong, since
// the exception would then prove nothing.
TEST_F(SpinTest, PositionOfAValueBeyond64BitsRaisesOnceItReadsBack) {
    apply({.max = 1e30});
    spin.model.setValue(1e20);
    ASSERT_EQ(spin.text(), "1E20");
    EXPECT_THROW(spin.model.position(), platform::EInvalidOp);
}

// A bound the format cannot show exactly: a read that brings the text to it returns what its text
// reads as from then on, so that every read gives the same value.
struct BoundCase {
    const char* name;
    Settings settings;
    const char* text;
    const char* textAfter;
    double read;
};

class BoundRead : public SpinTest, public testing::WithParamInterface<BoundCase> {};

TEST_P(BoundRead, ReturnsWhatTheTextWillReadAs) {
    const BoundCase& c = GetParam();
    apply(c.settings);
    spin.control.current = c.text;
    EXPECT_EQ(spin.model.value(), c.read);
    EXPECT_EQ(spin.text(), c.textAfter);
    spin.control.resetCounts();
    EXPECT_EQ(spin.model.value(), c.read);
    EXPECT_EQ(spin.control.writes, 0);
}

// The correction is judged by its own text. An empty text with minimum 0.005 becomes "0.01", which
// reads as 0.01 within the range, so 0.01 is returned. With 0.25 and 0.4 and no decimals, "3"
// exceeds the maximum, 0.4 is written as "0", and 0 is below the minimum, hence 0.25. In
// hexadecimal -2.5 truncates to -2: inside the range when it is the minimum, outside when it is
// the maximum.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundRead,
    testing::Values(
        // Rounded into the range: the next read finds 0.01 there, so this one gives it too.
        BoundCase{"MinimumRoundedUpIntoTheRange", {.min = 0.005}, "", "0.01", 0.01},
        BoundCase{"MinimumRoundedUpFromBelow", {.min = 0.005}, "-3", "0.01", 0.01},
        BoundCase{"MaximumRoundedDownIntoTheRange", {.min = -1, .max = 0.014}, "7", "0.01", 0.01},
        // Rounded out of the range: the text stays outside, and every read gives the bound.
        BoundCase{"MinimumRoundedDownOutOfTheRange", {.min = 0.004}, "", "0.00", 0.004},
        BoundCase{"MaximumRoundedUpOutOfTheRange", {.max = 0.005}, "7", "0.01", 0.005},
        BoundCase{"EqualBoundsNotWritable", {.min = 0.005, .max = 0.005}, "", "0.01", 0.005},
        BoundCase{
            "HexTruncatesIntoTheRange", {.hex = true, .min = -2.5}, "", "FFFFFFFFFFFFFFFE", -2},
        BoundCase{"HexTruncatesOutOfTheRange",
                  {.hex = true, .min = -3, .max = -2.5},
                  "0",
                  "FFFFFFFFFFFFFFFE",
                  -2.5},
        // Both bounds within one rounding unit: MaxValue's text reads below MinValue, so the
        // next read takes MinValue, and this one gives it too instead of MaxValue.
        BoundCase{"MaximumTextReadsBelowTheMinimum",
                  {.precision = 0, .min = 0.25, .max = 0.4},
                  "3",
                  "0",
                  0.25},
        BoundCase{"HexMaximumTextReadsBelowTheMinimum",
                  {.hex = true, .min = 0.25, .max = 0.4},
                  "3",
                  "00",
                  0.25},
        BoundCase{"MinimumTextReadsAboveTheMaximum",
                  {.precision = 0, .min = 0.6, .max = 0.75},
                  "",
                  "1",
                  0.75},
        BoundCase{"ExactBoundUnchanged", {.precision = 0, .min = 1, .max = 8}, "", "1", 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClampCase {
    const char* name;
    double min;
    double max;
    double x;
    double expected;
};

class ClampValue : public SpinTest, public testing::WithParamInterface<ClampCase> {};

// This clamp differs from the correction made by a read. Equal bounds leave the value alone, so 7
// stays 7 where a read gives 5, and with reversed bounds the tested values all end at the maximum,
// where a read can give the minimum.
TEST_P(ClampValue, BringsAValueIntoTheRange) {
    const ClampCase& c = GetParam();
    apply({.min = c.min, .max = c.max});
    const double got = spin.model.clampValue(c.x);
    if (std::isnan(c.expected))
        EXPECT_TRUE(std::isnan(got));
    else
        EXPECT_EQ(got, c.expected);
}

// The reversed rows follow from raising to the minimum first and then holding to the maximum: with
// 10 and 5, a 3 goes up to 10 and then down to 5. NaN ends at the minimum unless the bounds are
// equal, in which case it passes through.
INSTANTIATE_TEST_SUITE_P(Cases, ClampValue,
                         testing::Values(ClampCase{"Inside", 0, 10, 5, 5},
                                         ClampCase{"Below", 0, 10, -1, 0},
                                         ClampCase{"Above", 0, 10, 11, 10},
                                         ClampCase{"NaNGivesMinimum", 0, 10, kNaN, 0},
                                         ClampCase{"InfinityGivesMaximum", 0, 10, kInf, 10},
                                         ClampCase{"EqualBoundsLeaveIt", 5, 5, 7, 7},
                                         ClampCase{"EqualBoundsLeaveNaN", 5, 5, kNaN, kNaN},
                                         ClampCase{"ReversedBelow", 10, 5, 3, 5},
                                         ClampCase{"ReversedBetween", 10, 5, 7, 5},
                                         ClampCase{"ReversedAbove", 10, 5, 12, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// OnChange and the other notifications of one action, from a spin edit reading 0 in 0..100.
struct NotifyCase {
    const char* name;
    // std::function lets lambdas of different types, and the shared kNothing, sit in the same
    // table column.
    std::function<void(Spin&)> setup;
    std::function<void(Spin&)> act;
    int changes;
    int syncs;
};

class Notifications : public SpinTest, public testing::WithParamInterface<NotifyCase> {};

// The counters are cleared between setup and act, so notifications caused by reaching the starting
// state are not charged to the action.
TEST_P(Notifications, CountOnChange) {
    const NotifyCase& c = GetParam();
    c.setup(spin);
    spin.control.resetCounts();
    c.act(spin);
    EXPECT_EQ(spin.control.changes, c.changes);
    EXPECT_EQ(spin.control.syncs, c.syncs);
    EXPECT_FALSE(spin.control.runaway);
}

const auto kNothing = [](Spin&) {};

// A written value can notify once for the text and once for the value, so 5 over 0 counts two. The
// requested value is compared before it is held to the range: 200 over 100 counts one although the
// text stays "100.00", and 100 over 100 counts none. With a unit, writing "3.456 mm" counts the
// outer change and the nested one from the reformat to "3.46 mm".
INSTANTIATE_TEST_SUITE_P(
    Cases, Notifications,
    testing::Values(
        NotifyCase{"NewTextAndValueNotifyTwice", kNothing, [](Spin& s) { s.model.setValue(5); }, 2,
                   0},
        NotifyCase{"SameValueNotifiesNothing", kNothing, [](Spin& s) { s.model.setValue(0); }, 0,
                   0},
        NotifyCase{"OutOfRangeDifferingNotifiesWithSameText",
                   [](Spin& s) { s.model.setValue(100); }, [](Spin& s) { s.model.setValue(200); },
                   1, 0},
        NotifyCase{"OutOfRangeSameAsOldNotifiesNothing", [](Spin& s) { s.model.setValue(100); },
                   [](Spin& s) { s.model.setValue(100); }, 0, 0},
        NotifyCase{"NothingWhileLoading", [](Spin& s) { s.control.loading = true; },
                   [](Spin& s) {
                       // Three sources of notifications in a row. The maximum comes last so that
                       // it finds a typed 7 above it and has something to correct.
                       s.model.setValue(5);
                       s.control.type("7");
                       s.model.setMaxValue(4);
                   },
                   0, 0},
        NotifyCase{"PopupVisibleSyncsTrackBar", [](Spin& s) { s.control.popupVisible = true; },
                   [](Spin& s) { s.model.setValue(5); }, 2, 1},
        NotifyCase{"PopupVisibleSyncsOnlyOnNewValue",
                   [](Spin& s) { s.control.popupVisible = true; },
                   [](Spin& s) { s.model.setValue(0); }, 0, 0},
        NotifyCase{"ReadThatRewritesNotifiesOnce", [](Spin& s) { s.control.current = "abc"; },
                   [](Spin& s) { s.model.value(); }, 1, 0},
        NotifyCase{"TypedTextNotifiesOnce", kNothing, [](Spin& s) { s.control.type("7"); }, 1, 0},
        NotifyCase{"WrittenWithUnitReformatNotifiesOuterAndNested",
                   [](Spin& s) { s.model.setValueUnit("mm"); },
                   [](Spin& s) { s.control.setText("3.456 mm"); }, 2, 0},
        // One edit of the user is one change, also when the unit is put back after it.
        NotifyCase{"TypedWithUnitNotifiesOnce", [](Spin& s) { s.model.setValueUnit("mm"); },
                   [](Spin& s) { s.control.type("3.456 mm"); }, 1, 0},
        NotifyCase{"TypedWithoutTheUnitNotifiesOnce", [](Spin& s) { s.model.setValueUnit("mm"); },
                   [](Spin& s) { s.control.type("5"); }, 1, 0},
        NotifyCase{"PrecisionReformatNotifiesFromChangeOnly", kNothing,
                   [](Spin& s) { s.model.setPrecision(0); }, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The other tests build on this starting text: the notification rows, for instance, count on 0
// being the value already shown.
TEST_F(SpinTest, ConstructionLeavesZeroWithTwoDecimals) {
    EXPECT_EQ(spin.text(), "0.00");
}

TEST_F(SpinTest, SettersWithoutEffectOnTheText) {
    // An unreadable text serves as a tripwire. A read of the value would replace it with "0.00",
    // so finding "abc" at the end shows that none of these setters caused one.
    spin.control.current = "abc";
    spin.model.setIncrement(0);
    EXPECT_EQ(spin.model.increment(), 0);
    spin.model.setIncrement(-2.5);
    EXPECT_EQ(spin.model.increment(), -2.5);
    spin.model.setEditorEnabled(false);
    EXPECT_FALSE(spin.model.editorEnabled());
    spin.model.setMinValue(0); // the minimum it already has: nothing is read
    spin.model.setMaxValue(100);
    EXPECT_EQ(spin.text(), "abc");
    EXPECT_EQ(spin.control.repaints, 0);
}

// Switching to hexadecimal leaves the text as it is and changes how it is understood: "12.50" is
// now hex 12, stopped at the separator, so its value is 18. The new form appears with the next
// write.
TEST_F(SpinTest, HexaDecimalAppliesFromTheNextParse) {
    spin.control.current = "12.50";
    spin.model.setHexaDecimal(true);
    EXPECT_EQ(spin.text(), "12.50");
    EXPECT_EQ(spin.model.value(), 18);
    spin.model.setValue(10);
    EXPECT_EQ(spin.text(), "0A");
}

// The accepted values run from -1 to 6, and anything beyond is moved to the nearer end. Placing
// "3.456" by hand tells a reformat from none: the unchanged precision keeps it, one decimal makes
// it "3.5".
TEST_F(SpinTest, PrecisionIsLimitedAndReformatsOnlyWhenItChanges) {
    spin.model.setPrecision(9);
    EXPECT_EQ(spin.model.precision(), 6);
    EXPECT_EQ(spin.text(), "0.000000");
    spin.model.setPrecision(-5);
    EXPECT_EQ(spin.model.precision(), -1);
    EXPECT_EQ(spin.text(), "0");
    spin.control.current = "3.456";
    spin.model.setPrecision(-1); // unchanged: the text stays as it is
    EXPECT_EQ(spin.text(), "3.456");
    spin.model.setPrecision(1);
    EXPECT_EQ(spin.text(), "3.5");
}

TEST_F(SpinTest, TrackBarWidthIsLimited) {
    // The first pair fixes the element type for the whole list, which is why the others can be
    // bare braces. Widths are held to 50..300, and the streamed number tells which one failed.
    for (const auto& [written, stored] : {std::pair{10, 50}, {400, 300}, {120, 120}}) {
        spin.model.setTrackBarWidth(written);
        EXPECT_EQ(spin.model.trackBarWidth(), stored) << written;
    }
}

// The gauge has bounds of its own, both 0 at the start, so the first two writes change nothing and
// must not repaint. The later ones repaint once each and leave the edit's text alone.
TEST_F(SpinTest, GaugeRangeRepaintsOnlyWhenItDiffers) {
    spin.model.setGaugeMaxValue(0);
    spin.model.setGaugeMinValue(0);
    EXPECT_EQ(spin.control.repaints, 0);
    spin.model.setGaugeMaxValue(50);
    spin.model.setGaugeMinValue(-50);
    EXPECT_EQ(spin.control.repaints, 2);
    EXPECT_EQ(spin.model.gaugeMaxValue(), 50);
    EXPECT_EQ(spin.model.gaugeMinValue(), -50);
    EXPECT_EQ(spin.text(), "0.00");
}

TEST_F(SpinTest, MaxValueRewritesATextAboveIt) {
    spin.control.current = "50";
    spin.model.setMaxValue(8);
    EXPECT_EQ(spin.text(), "8.00");
    EXPECT_EQ(spin.model.minValue(), 0); // the other bound is untouched
}

// A new minimum rewrites the text even when its value is in range: 3.456 is above 1 and still
// becomes "3.46". The second call then finds 3.46 below 5 and writes the bound.
TEST_F(SpinTest, MinValueRewritesATextBelowItAndReformatsOne) {
    spin.control.current = "3.456";
    spin.model.setMinValue(1);
    EXPECT_EQ(spin.text(), "3.46");
    spin.model.setMinValue(5);
    EXPECT_EQ(spin.text(), "5.00");
    EXPECT_GE(spin.control.repaints, 1);
    EXPECT_EQ(spin.model.maxValue(), 100);
}

// Each step starts from the text the previous one left, so the calls cannot be reordered. The
// number has to survive adding, dropping and replacing the unit.
TEST_F(SpinTest, ValueUnitReparsesTheOldText) {
    spin.model.setValueUnit("mm");
    EXPECT_EQ(spin.text(), "0.00 mm");
    spin.model.setValue(3);
    EXPECT_EQ(spin.text(), "3.00 mm");
    spin.model.setValueUnit("");
    EXPECT_EQ(spin.text(), "3.00");
    spin.model.setValueUnit("cm"); // no "cm" in "3.00": the whole text is the number
    EXPECT_EQ(spin.text(), "3.00 cm");
    spin.model.setValueUnit("mm"); // cut at the first blank
    EXPECT_EQ(spin.text(), "3.00 mm");
}

// The value is read under the unit the text was written with, then written under the new one:
// the digits of an old unit never join the number.
struct UnitChangeCase {
    const char* name;
    int precision;
    const char* oldUnit;
    const char* newUnit;
    const char* textAfter;
};

class ValueUnitChange : public SpinTest, public testing::WithParamInterface<UnitChangeCase> {};

// The value is written under the old unit first, so the text really contains it when the unit
// changes. 3 lies inside the default range, so no correction by a bound can hide a misread digit.
TEST_P(ValueUnitChange, KeepsTheValueReadUnderTheOldUnit) {
    const UnitChangeCase& c = GetParam();
    apply({.precision = c.precision, .unit = c.oldUnit});
    spin.model.setValue(3);
    spin.control.resetCounts();
    spin.model.setValueUnit(c.newUnit);
    EXPECT_EQ(spin.text(), c.textAfter);
    EXPECT_EQ(spin.model.value(), 3);
    EXPECT_EQ(spin.control.changes, 1); // the text's change; the value stayed
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueUnitChange,
    testing::Values(
        // Read under the new unit, "3 m2" would have given 32 (and "3.00 m2" 3.002).
        UnitChangeCase{"DigitOfTheOldUnitDropped", 0, "m2", "", "3"},
        UnitChangeCase{"DigitOfTheOldUnitDroppedWithDecimals", 2, "m2", "", "3.00"},
        UnitChangeCase{"ToAnotherUnitWithADigit", 0, "m2", "m3", "3 m3"},
        UnitChangeCase{"UnitWithoutDigitsDropped", 2, "mm", "", "3.00"},
        UnitChangeCase{"UnitWithoutDigitsReplaced", 2, "mm", "cm", "3.00 cm"},
        UnitChangeCase{"UnitAdded", 2, "", "mm", "3.00 mm"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the precision and the bounds, a unit equal to the current one still reformats. Typing
// leaves "3. mm" as entered, and the ASSERT makes sure of that, because an already formatted text
// would pass the last check without proving anything.
TEST_F(SpinTest, ValueUnitIsNotComparedWithTheOldOne) {
    spin.model.setValueUnit("mm");
    spin.control.type("3. mm");
    ASSERT_EQ(spin.text(), "3. mm");
    spin.model.setValueUnit("mm");
    EXPECT_EQ(spin.text(), "3.00 mm");
}

// A text with a unit as the program writes it and as the user leaves it. Written, Change formats
// a number ending in a digit anew. Typed, the number stays as the user left it (formatting it
// after every digit, as Change once did, put a separator typed next behind the decimals:
// "12..00 mm"), and only the unit is put back when the edit took it away; what typing leaves out
// of range or unreadable is corrected when the user is done.
struct TypedCase {
    const char* name;
    const char* text;
    int caret;
    const char* written;
    const char* typed;
};

class ChangeWithUnit : public SpinTest, public testing::WithParamInterface<TypedCase> {};

// Both halves run on the same spin edit, so the typed half starts from the text that the written
// half left. The caret must end where it was put even when the text around it is replaced.
TEST_P(ChangeWithUnit, FormatsAWrittenNumberAndKeepsATypedOne) {
    const TypedCase& c = GetParam();
    apply({.unit = "mm", .min = -100});
    // setText takes no caret, so it is placed beforehand; type receives it as an argument.
    spin.control.caret = c.caret;
    spin.control.setText(c.text);
    EXPECT_EQ(spin.text(), c.written);
    EXPECT_EQ(spin.control.caret, c.caret);
    // One repaint belongs to each level of change handling. "3. mm" is left alone and stays at one
    // level, while "3.456 mm" is rewritten from within its own change, which adds a second level
    // and a second repaint.
    EXPECT_EQ(spin.control.repaints, spin.control.maxDepth == 1 ? 1 : 2);

    spin.control.resetCounts();
    spin.control.type(c.text, c.caret);
    EXPECT_EQ(spin.text(), c.typed);
    EXPECT_EQ(spin.control.caret, c.caret);
    // Typing repaints once, even when the unit is put back, as for "42" becoming "42 mm".
    EXPECT_EQ(spin.control.repaints, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeWithUnit,
    testing::Values(TypedCase{"Reformatted", "3.456 mm", 3, "3.46 mm", "3.456 mm"},
                    TypedCase{"TrailingSeparatorLeft", "3. mm", 2, "3. mm", "3. mm"},
                    TypedCase{"LoneMinusLeft", "- mm", 1, "- mm", "- mm"},
                    TypedCase{"OutOfRange", "500 mm", 3, "100.00 mm", "500 mm"},
                    TypedCase{"UnitRemoved", "42", 2, "42.00 mm", "42 mm"},
                    TypedCase{"OneDigitOverTheText", "1", 1, "1.00 mm", "1 mm"},
                    TypedCase{"SeparatorWithoutTheUnit", "12.", 3, "12.", "12. mm"},
                    TypedCase{"BlankBeforeTheUnitTyped", "12 ", 3, "12.00 mm", "12 mm"},
                    TypedCase{"Emptied", "", 0, "", ""},
                    // What reaches the unit leaves the number, the unit written after it.
                    TypedCase{"DigitAfterTheUnit", "3.00 mm5", 8, "3.00 mm", "3.00 mm"},
                    TypedCase{"UnitLetterDeleted", "3.00 m", 6, "3.00 mm", "3.00 mm"},
                    TypedCase{"BlankDeleted", "3.00mm", 4, "3.00 mm", "3.00 mm"},
                    TypedCase{"PastedWithTheUnit", "12.5 mm mm", 7, "12.50 mm", "12.5 mm"},
                    TypedCase{"OnlyTheUnitLeft", " mm", 0, " mm", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Both bounds in one write: the text is corrected once, from the value read under both.
struct RangeCase {
    const char* name;
    double min;
    double max;
    const char* textAfter;
    int writes;
};

class SetRange : public SpinTest, public testing::WithParamInterface<RangeCase> {};

// Starting from 50, a range around it costs no write and one beside it costs a single write to the
// nearer bound. Setting the bounds one at a time could pass through a reversed pair, such as a
// minimum of 200 with the old maximum of 100.
TEST_P(SetRange, CorrectsTheTextOnceForBothBounds) {
    const RangeCase& c = GetParam();
    spin.model.setValue(50);
    spin.control.resetCounts();
    spin.model.setRange(c.min, c.max);
    EXPECT_EQ(spin.model.minValue(), c.min);
    EXPECT_EQ(spin.model.maxValue(), c.max);
    EXPECT_EQ(spin.text(), c.textAfter);
    EXPECT_EQ(spin.control.writes, c.writes);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetRange,
                         testing::Values(RangeCase{"Unchanged", 0, 100, "50.00", 0},
                                         RangeCase{"ValueInside", 10, 60, "50.00", 0},
                                         RangeCase{"AboveTheValue", 200, 300, "200.00", 1},
                                         RangeCase{"BelowTheValue", 0, 10, "10.00", 1},
                                         // Reversed bounds: the read and ClampValue both give
                                         // MaxValue, written once.
                                         RangeCase{"Reversed", 60, 40, "40.00", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpinTest, RestateWritesTheValueUnderTheNewSeparatorWithoutAChangeOfValue) {
    spin.model.setValue(3.5);
    spin.control.resetCounts();
    // Changing the separator does not touch the text, which still says "3.50". Read under a comma,
    // its point would be dropped, giving 350 and then the maximum of 100. That is why restate is
    // handed the value instead of reading it.
    platform::setDecimalSeparator(',');
    spin.model.restate(3.5);
    EXPECT_EQ(spin.text(), "3,50");
    EXPECT_EQ(spin.model.value(), 3.5);
    EXPECT_EQ(spin.control.changes, 1); // the text's change only
}

// With a unit and MinValue above MaxValue, every read rewrites the text to a bound whose own
// read gives the other bound; the reformat in Change must not chase that.
TEST_F(SpinTest, ReversedBoundsWithUnitEndAfterOneNestedLevel) {
    spin.model.setValueUnit("mm");
    spin.model.setMaxValue(5);
    spin.model.setMinValue(10);
    EXPECT_FALSE(spin.control.runaway);
    EXPECT_LE(spin.control.maxDepth, 2);
    EXPECT_EQ(spin.text(), "5.00 mm");

    // Typed, the text stays as the user left it; the program's read corrects it.
    spin.control.resetCounts();
    spin.control.type("7 mm");
    EXPECT_EQ(spin.text(), "7 mm");
    EXPECT_EQ(spin.model.value(), 5);
    EXPECT_FALSE(spin.control.runaway);
    EXPECT_LE(spin.control.maxDepth, 2);
    EXPECT_EQ(spin.text(), "5.00 mm");
}

TEST_F(SpinTest, LoadingAUnitWithARangeBelowZero) {
    spin.control.loading = true;
    // The literal is split because a hex escape swallows every hex digit that follows, and C is
    // one. The "\xC2\xB5m" used elsewhere needs no split, since m is not a hex digit.
    spin.model.setValueUnit("\xC2\xB0"
                            "C");
    // Until the minimum follows, the range is reversed: the minimum is still 0 and the maximum
    // already -10. The change handling has to cope with that state while loading, when formatting
    // still happens but nothing notifies.
    spin.model.setMaxValue(-10);
    spin.model.setMinValue(-40);
    spin.model.setValue(-20);
    EXPECT_FALSE(spin.control.runaway);
    EXPECT_LE(spin.control.maxDepth, 2);
    EXPECT_EQ(spin.text(), "-20.00 \xC2\xB0"
                           "C");
    EXPECT_EQ(spin.control.changes, 0);
}

// The main window's spin edit, its stored properties applied in order while loading.
TEST_F(SpinTest, StoredSequenceOfTheMainWindow) {
    // Loading stays on to the end, so none of the writes below may notify, which the last check
    // confirms.
    spin.control.loading = true;
    spin.control.setText("3");
    spin.model.setIncrement(1);
    spin.model.setMaxValue(8);
    spin.model.setMinValue(1);
    spin.model.setValue(3);
    EXPECT_EQ(spin.text(), "3.00");
    spin.model.setPosition(3);
    // The precision arrives after the value, so the text passes through "3.00" before it loses its
    // decimals.
    spin.model.setPrecision(0);
    EXPECT_EQ(spin.text(), "3");
    EXPECT_EQ(spin.model.minValue(), 1);
    EXPECT_EQ(spin.model.maxValue(), 8);
    EXPECT_EQ(spin.model.value(), 3);
    EXPECT_EQ(spin.control.changes, 0);
}

struct PositionCase {
    const char* name;
    const char* text;
    std::int32_t expected;
};

class ReadPosition : public SpinTest, public testing::WithParamInterface<PositionCase> {};

TEST_P(ReadPosition, TruncatesTowardZero) {
    // The bounds are far wider than any integer tested, so the result comes from the conversion
    // and not from a correction by the range.
    apply({.min = -1e300, .max = 1e300});
    spin.control.current = GetParam().text;
    EXPECT_EQ(spin.model.position(), GetParam().expected);
}

// The fraction is dropped before the 32-bit limits are checked, so 2147483647.9 still fits. The
// smallest value is spelled -2147483647 - 1 because 2147483648 on its own does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadPosition,
    testing::Values(PositionCase{"Positive", "2.9", 2}, PositionCase{"Negative", "-2.9", -2},
                    PositionCase{"LargestBelow2Pow31", "2147483647.9", 2147483647},
                    PositionCase{"MostNegative", "-2147483648.9", -2147483647 - 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Which error is raised depends on the size. One past either 32-bit limit still fits 64 bits and
// gives ERangeError; 10000000000000000000 exceeds 64 bits as well and gives EInvalidOp.
TEST_F(SpinTest, PositionBeyond32BitsRaisesTheTwoErrors) {
    apply({.min = -1e300, .max = 1e300});
    spin.control.current = "2147483648";
    EXPECT_THROW(spin.model.position(), platform::ERangeError);
    spin.control.current = "-2147483649";
    EXPECT_THROW(spin.model.position(), platform::ERangeError);
    spin.control.current = "10000000000000000000";
    EXPECT_THROW(spin.model.position(), platform::EInvalidOp);
}

// Counts two changes, as setValue does for a new value: one for the text and one for the value.
TEST_F(SpinTest, WritingPositionWritesItsValue) {
    spin.model.setPosition(7);
    EXPECT_EQ(spin.text(), "7.00");
    EXPECT_EQ(spin.control.changes, 2);
}

struct ExitCase {
    const char* name;
    double min;
    double max;
    const char* text;
    const char* textAfter;
};

class ExitClamp : public SpinTest, public testing::WithParamInterface<ExitCase> {};

// "3.456" keeps its third decimal because its value needs no correction; leaving the edit does not
// reformat.
TEST_P(ExitClamp, ReplacesOnlyWhatAReadCorrects) {
    const ExitCase& c = GetParam();
    apply({.min = c.min, .max = c.max});
    spin.control.current = c.text;
    spin.model.exitClamp();
    EXPECT_EQ(spin.text(), c.textAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExitClamp,
                         testing::Values(ExitCase{"Empty", 0, 100, "", "0.00"},
                                         ExitCase{"Unreadable", 0, 100, "x", "0.00"},
                                         ExitCase{"InRangeStaysAsTyped", 0, 100, "3.456", "3.456"},
                                         ExitCase{"AboveMaximum", 0, 100, "150", "100.00"},
                                         ExitCase{"EqualBounds", 5, 5, "7.00", "5.00"},
                                         ExitCase{"ReversedBetween", 10, 5, "7", "5.00"},
                                         ExitCase{"ReversedAbove", 10, 5, "12", "5.00"},
                                         // What typing left without a number is written as
                                         // the value it reads as.
                                         ExitCase{"LoneMinus", -10, 10, "-", "0.00"},
                                         ExitCase{"LoneSeparator", -10, 10, ".", "0.00"},
                                         ExitCase{"MinusSeparator", -10, 10, "-.", "0.00"},
                                         ExitCase{"LoneMinusBelowTheRange", 1, 8, "-", "1.00"},
                                         ExitCase{"LonePlus", -10, 10, "+", "-10.00"},
                                         ExitCase{"TrailingSeparatorStays", 0, 10, "5.", "5."}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StepCase {
    const char* name;
    const char* text;
    bool up;
    double increment;
    const char* textAfter;
    int changes;
};

class Step : public SpinTest, public testing::WithParamInterface<StepCase> {};

// Range 1..8 with one decimal: steps stop at the ends and never wrap.
TEST_P(Step, MovesByTheIncrementAndStopsAtTheEnds) {
    const StepCase& c = GetParam();
    apply({.precision = 1, .min = 1, .max = 8});
    // Placed after the settings, since applying them can rewrite the text, and before the counters
    // are cleared, so the step's own effects are what is counted.
    spin.control.current = c.text;
    spin.control.resetCounts();
    spin.model.step(c.up, c.increment);
    EXPECT_EQ(spin.text(), c.textAfter);
    EXPECT_EQ(spin.control.changes, c.changes);
}

// 7.5 plus 1 is 8.5, held to 8.0, and 1.5 minus 1 is 0.5, held to 1.0. At the end the target has
// to be held before it is written: setting 9 over 8 would notify once even with the text
// unchanged, yet the row expects none. "abc" counts three changes: one for the correction to
// "1.0", then two for the step to "2.0".
INSTANTIATE_TEST_SUITE_P(
    Cases, Step,
    testing::Values(
        StepCase{"UpInside", "3.0", true, 1, "4.0", 2},
        StepCase{"UpToTheEnd", "7.5", true, 1, "8.0", 2},
        // At the end: the text stays, and the value is not changed, so nothing notifies.
        StepCase{"UpAtTheEnd", "8.0", true, 1, "8.0", 0},
        StepCase{"DownToTheEnd", "1.5", false, 1, "1.0", 2},
        StepCase{"DownInside", "2.5", false, 1, "1.5", 2},
        StepCase{"DownAtTheEndNeverWraps", "1.0", false, 1, "1.0", 0},
        StepCase{"PageStep", "2.0", true, 10, "8.0", 2},
        // An unreadable text is read as the minimum first, then stepped from there.
        StepCase{"FromAnUnreadableText", "abc", true, 1, "2.0", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// What the text an edit would leave is, as a validator classifies it: a number, a text typing can
// still make one of, or one no typing at its end mends (whose edit is refused).
using platform::InputState;

struct ValidateCase {
    const char* name;
    Settings settings;
    std::string text;
    InputState expected;
};

class Validate : public SpinTest, public testing::WithParamInterface<ValidateCase> {};

TEST_P(Validate, ClassifiesTheTextAnEditLeaves) {
    apply(GetParam().settings);
    EXPECT_EQ(spin.model.validate(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Decimal, Validate,
    testing::Values(
        ValidateCase{"Empty", {}, "", InputState::Intermediate},
        ValidateCase{"LoneMinus", {}, "-", InputState::Intermediate},
        ValidateCase{"LonePlus", {}, "+", InputState::Intermediate},
        ValidateCase{"LoneSeparator", {}, ".", InputState::Intermediate},
        ValidateCase{"MinusSeparator", {}, "-.", InputState::Intermediate},
        ValidateCase{"Number", {}, "-7.5", InputState::Acceptable},
        ValidateCase{"PlusNumber", {}, "+7", InputState::Acceptable},
        ValidateCase{"TrailingSeparator", {}, "12.", InputState::Acceptable},
        ValidateCase{"LeadingSeparator", {}, ".5", InputState::Acceptable},
        // Out of the range is still a number: corrected when the user is done.
        ValidateCase{"OutOfRange", {}, "150", InputState::Acceptable},
        ValidateCase{"BlanksAround", {}, " 5 ", InputState::Acceptable},
        ValidateCase{"SecondSeparator", {}, "12..5", InputState::Invalid},
        ValidateCase{"SecondSeparatorApart", {}, "1.2.3", InputState::Invalid},
        ValidateCase{"SignAfterADigit", {}, "5-", InputState::Invalid},
        ValidateCase{"SignInside", {}, "1-2", InputState::Invalid},
        ValidateCase{"SecondSign", {}, "--5", InputState::Invalid},
        ValidateCase{"PlusThenMinus", {}, "+-5", InputState::Invalid},
        ValidateCase{"BlankInside", {}, "1 2", InputState::Invalid},
        ValidateCase{"Letter", {}, "5a", InputState::Invalid},
        ValidateCase{"OtherSeparator", {.separator = ','}, "3.5", InputState::Invalid},
        ValidateCase{"CommaSeparator", {.separator = ','}, "3,5", InputState::Acceptable},
        ValidateCase{"BeyondADouble", {}, "1" + std::string(400, '0'), InputState::Invalid},
        // The exponent forms the general format writes, and what editing them leaves.
        ValidateCase{"Exponent", {}, "1.235E0004", InputState::Acceptable},
        ValidateCase{"NegativeExponent", {}, "-1.234E-0005", InputState::Acceptable},
        ValidateCase{"ExponentCutShort", {}, "1.235E", InputState::Intermediate},
        ValidateCase{"ExponentSignOnly", {}, "1.235E-", InputState::Intermediate},
        ValidateCase{"ExponentWithoutMantissa", {}, "E5", InputState::Intermediate},
        ValidateCase{"SecondExponent", {}, "1E5E", InputState::Invalid},
        ValidateCase{"SeparatorInExponent", {}, "1E5.5", InputState::Invalid},
        ValidateCase{"LowerCaseExponent", {}, "1e5", InputState::Invalid},
        ValidateCase{"ExponentBeyondADouble", {}, "1E999", InputState::Invalid},
        ValidateCase{"Infinity", {}, "INF", InputState::Acceptable},
        ValidateCase{"NegativeInfinity", {}, "-INF", InputState::Acceptable},
        ValidateCase{"InfinityCutShort", {}, "IN", InputState::Intermediate},
        ValidateCase{"NegativeInfinityCutShort", {}, "-I", InputState::Intermediate},
        ValidateCase{"InfinityAndMore", {}, "INF5", InputState::Invalid},
        ValidateCase{"NotANumber", {}, "NAN", InputState::Invalid}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    UnitAndHex, Validate,
    testing::Values(
        ValidateCase{"WithUnit", {.unit = "mm"}, "12.5 mm", InputState::Acceptable},
        ValidateCase{"UnitTakenAway", {.unit = "mm"}, "12.5", InputState::Acceptable},
        ValidateCase{"MinusBeforeUnit", {.unit = "mm"}, "- mm", InputState::Intermediate},
        ValidateCase{"EmptiedBeforeUnit", {.unit = "mm"}, " mm", InputState::Intermediate},
        ValidateCase{"OnlyTheUnit", {.unit = "mm"}, "mm", InputState::Intermediate},
        ValidateCase{"SecondSeparatorBeforeUnit", {.unit = "mm"}, "12..5 mm", InputState::Invalid},
        ValidateCase{"SignAfterDigitBeforeUnit", {.unit = "mm"}, "5- mm", InputState::Invalid},
        ValidateCase{"UnitDamaged", {.unit = "mm"}, "3.00 m", InputState::Invalid},
        ValidateCase{"UnitOfADigit", {.unit = "5"}, "12.50 5", InputState::Acceptable},
        ValidateCase{"UnitOfAMinus", {.unit = "-"}, "-12.50 -", InputState::Acceptable},
        ValidateCase{"Hex", {.hex = true}, "FF", InputState::Acceptable},
        ValidateCase{"HexLowerCase", {.hex = true}, "ff", InputState::Acceptable},
        ValidateCase{"HexEmpty", {.hex = true}, "", InputState::Intermediate},
        ValidateCase{"HexOtherLetter", {.hex = true}, "FG", InputState::Invalid},
        // The hexadecimal reading stops at a leading blank, a sign or a separator: " FF" reads 0.
        ValidateCase{"HexLeadingBlank", {.hex = true}, " FF", InputState::Invalid},
        ValidateCase{"HexTrailingBlank", {.hex = true}, "FF ", InputState::Acceptable},
        ValidateCase{"HexSign", {.hex = true}, "-1", InputState::Invalid},
        ValidateCase{"HexSeparator", {.hex = true}, "1.5", InputState::Invalid},
        ValidateCase{"HexWithUnit", {.hex = true, .unit = "mm"}, "FF mm", InputState::Acceptable},
        ValidateCase{
            "HexEmptiedBeforeUnit", {.hex = true, .unit = "mm"}, " mm", InputState::Intermediate}),
    [](const auto& info) { return std::string(info.param.name); });

// The number a text holds while the user types: only a number gives one, in the range or out of
// it; an emptied field, a lone sign or an unreadable text none (so no change of the value is
// reported for them).
struct TypedNumberCase {
    const char* name;
    const char* text;
    std::optional<double> expected;
};

class TypedNumber : public SpinTest, public testing::WithParamInterface<TypedNumberCase> {};

TEST_P(TypedNumber, IsANumberOnlyForANumber) {
    apply({.min = -50, .max = 50});
    EXPECT_EQ(spin.model.typedNumber(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedNumber,
                         testing::Values(TypedNumberCase{"InRange", "-7.5", -7.5},
                                         TypedNumberCase{"TrailingSeparator", "12.", 12},
                                         TypedNumberCase{"AboveTheRange", "150", 150},
                                         TypedNumberCase{"BelowTheRange", "-150", -150},
                                         TypedNumberCase{"Empty", "", std::nullopt},
                                         TypedNumberCase{"LoneMinus", "-", std::nullopt},
                                         TypedNumberCase{"LoneSeparator", ".", std::nullopt},
                                         TypedNumberCase{"Unreadable", "1.2.3", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// Slips typed character by character at the number's end, in -50..50, then the user leaves the
// field: the keystroke that would make the number unreadable is refused, the number typed so far
// stays, and a change of the value is seen only for the numbers the text passed through.
struct SlipCase {
    const char* name;
    const char* unit;
    const char* keys;
    std::vector<int> refused; // indices into keys
    std::vector<double> changes;
    const char* textAfter;
    double value;
};

class TypedSlip : public SpinTest, public testing::WithParamInterface<SlipCase> {};

TEST_P(TypedSlip, KeepsTheNumberTypedSoFar) {
    const SlipCase& c = GetParam();
    apply({.unit = c.unit, .min = -50, .max = 50});
    spin.control.type(""); // the user selects the whole text and starts typing
    const std::string unit = c.unit;
    const std::string tail = unit.empty() ? "" : " " + unit;
    std::vector<int> refused;
    std::vector<double> changes;
    std::optional<double> last;
    for (int i = 0; c.keys[i] != '\0'; ++i) {
        const std::string before = spin.text();
        std::string number = before;
        if (!tail.empty() && number.ends_with(tail))
            number.resize(number.size() - tail.size());
        const std::string after = number + c.keys[i] + tail;
        if (!spin.model.acceptsEdit(before, after)) {
            refused.push_back(i);
            continue;
        }
        spin.control.type(after, static_cast<int>(number.size() + 1));
        const std::optional<double> typed = spin.model.typedNumber(spin.text());
        if (typed && typed != last)
            changes.push_back(spin.model.currentValue());
        if (typed)
            last = typed;
    }
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(changes, c.changes);
    spin.model.exitClamp();
    EXPECT_EQ(spin.text(), c.textAfter);
    EXPECT_EQ(spin.model.value(), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedSlip,
    testing::Values(
        SlipCase{"SecondSeparator", "", "12..5", {3}, {1, 12, 12.5}, "12.5", 12.5},
        SlipCase{"SeparatorAfterDecimals", "", "1.2.3", {3}, {1, 1.2, 1.23}, "1.23", 1.23},
        SlipCase{"MinusAfterADigit", "", "5-", {1}, {5}, "5", 5},
        SlipCase{"SecondMinus", "", "--5", {1}, {-5}, "-5", -5},
        SlipCase{"Negative", "", "-7.5", {}, {-7, -7.5}, "-7.5", -7.5},
        SlipCase{"Plus", "", "+7", {}, {7}, "+7", 7},
        SlipCase{"LoneMinusLeft", "", "-", {}, {}, "0.00", 0},
        SlipCase{"BeyondTheRange", "", "75", {}, {7, 50}, "50.00", 50},
        SlipCase{"SecondSeparatorWithUnit", "mm", "12..5", {3}, {1, 12, 12.5}, "12.5 mm", 12.5},
        SlipCase{"SecondMinusWithUnit", "mm", "--5", {1}, {-5}, "-5 mm", -5},
        SlipCase{"LoneMinusLeftWithUnit", "mm", "-", {}, {}, "0.00 mm", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// An edit is refused only when it makes an Invalid text of one that was not: a text the program
// wrote unreadable can still be mended key by key.
TEST_F(SpinTest, AnUnreadableTextCanBeMended) {
    EXPECT_FALSE(spin.model.acceptsEdit("12.", "12.."));
    EXPECT_TRUE(spin.model.acceptsEdit("12..", "12..5"));
    EXPECT_TRUE(spin.model.acceptsEdit("abc", "ab"));
    EXPECT_TRUE(spin.model.acceptsEdit("12..5", "12.5"));
    // Deleting the exponent's 'E' leaves a sign after a digit: refused.
    EXPECT_FALSE(spin.model.acceptsEdit("1.2E-5", "1.2-5"));
}

// A paste written with the locale's group separators: entered without them where they group the
// digits before the decimal separator; a group separator anywhere else, or any character typing
// refuses, still makes the pasted text Invalid, so the paste is refused whole.
struct PasteCase {
    const char* name;
    const char* group;
    char separator;
    const char* pasted;
    const char* entered;
    std::optional<double> value;
};

class GroupedPaste : public SpinTest, public testing::WithParamInterface<PasteCase> {};

TEST_P(GroupedPaste, EntersTheNumberWithoutItsGroupSeparators) {
    const PasteCase& c = GetParam();
    apply({.separator = c.separator, .min = -1e7, .max = 1e7});
    const std::string entered =
        platform::withoutGroupSeparators(c.pasted, c.group, platform::decimalSeparator());
    EXPECT_EQ(entered, c.entered);
    EXPECT_EQ(spin.model.validate(entered), c.value ? InputState::Acceptable : InputState::Invalid);
    EXPECT_EQ(spin.model.typedNumber(entered), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupedPaste,
    testing::Values(
        PasteCase{"Thousands", ",", '.', "1,234.50", "1234.50", 1234.5},
        PasteCase{"Millions", ",", '.', "-1,234,567", "-1234567", -1234567},
        // Group sizes are not checked: Indian grouping and a slip alike read as their digits.
        PasteCase{"IndianGrouping", ",", '.', "12,34,567", "1234567", 1234567},
        PasteCase{"German", ".", ',', "1.234,50", "1234,50", 1234.5},
        PasteCase{"NarrowNoBreakSpace", "\xE2\x80\xAF", ',',
                  "1\xE2\x80\xAF"
                  "234,5",
                  "1234,5", 1234.5},
        PasteCase{"NoBreakSpace", "\xC2\xA0", ',',
                  "1\xC2\xA0"
                  "234",
                  "1234", 1234},
        PasteCase{"AfterTheSeparator", ",", '.', "1,234.5,6", "1234.5,6", std::nullopt},
        PasteCase{"Leading", ",", '.', ",123", ",123", std::nullopt},
        PasteCase{"Doubled", ",", '.', "1,,234", "1,,234", std::nullopt},
        PasteCase{"Trailing", ",", '.', "1234,", "1234,", std::nullopt},
        PasteCase{"OtherCharacterStillRefused", ",", '.', "1,234a", "1234a", std::nullopt},
        PasteCase{"NoGroupSeparator", "", '.', "1,234", "1,234", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The model keeps the last text it read and the last value it formatted; every setting that
// changes a reading or a text is seen by the next read and format all the same. After each
// change, a model that read and formatted before it gives what a model that never did gives
// for the same text: one whose own text was another until just now.
TEST(SpinModelKeptTexts, EverySettingIsSeenByTheNextReadAndFormat) {
    using Setting = std::function<void(vyk::SpinValueModel&)>;
    const std::vector<std::pair<const char*, Setting>> settings{
        {"precision", [](vyk::SpinValueModel& m) { m.setPrecision(0); }},
        {"maximum below the value", [](vyk::SpinValueModel& m) { m.setMaxValue(3); }},
        {"minimum above the value", [](vyk::SpinValueModel& m) { m.setMinValue(40); }},
        {"range", [](vyk::SpinValueModel& m) { m.setRange(-5, 5); }},
        {"unit", [](vyk::SpinValueModel& m) { m.setValueUnit("mm"); }},
        {"prefix", [](vyk::SpinValueModel& m) { m.setPrefix("$"); }},
        {"special value text", [](vyk::SpinValueModel& m) { m.setSpecialValueText("none"); }},
        {"group separator", [](vyk::SpinValueModel& m) { m.setGroupSeparatorShown(true); }},
        // Keeps the text: "12.50" now reads as hexadecimal 12.
        {"hexadecimal", [](vyk::SpinValueModel& m) { m.setHexaDecimal(true); }},
    };
    for (const auto& [name, change] : settings) {
        spintest::FakeControl used;
        vyk::SpinValueModel model{used};
        used.model = &model;
        model.setRange(0, 10000);
        model.setValue(12.5);
        (void)model.currentValue();
        (void)model.formatValue(1234.5);
        change(model);

        spintest::FakeControl fresh;
        vyk::SpinValueModel other{fresh};
        fresh.model = &other;
        other.setRange(0, 10000);
        change(other);
        fresh.current = used.current;
        EXPECT_EQ(model.currentValue(), other.currentValue()) << name << ", " << used.current;
        EXPECT_EQ(model.formatValue(1234.5), other.formatValue(1234.5)) << name;
    }
}

TEST(SpinModelKeptTexts, ANewDecimalSeparatorIsSeenByTheNextReadAndFormat) {
    struct Restore {
        char separator = platform::decimalSeparator();
        ~Restore() { platform::setDecimalSeparator(separator); }
    } restore;
    platform::setDecimalSeparator('.');
    spintest::FakeControl control;
    vyk::SpinValueModel model{control};
    control.model = &model;
    model.setValue(12.5);
    EXPECT_EQ(model.formatValue(1.5), "1.50");
    EXPECT_EQ(model.currentValue(), 12.5);
    platform::setDecimalSeparator(',');
    EXPECT_EQ(model.formatValue(1.5), "1,50");
    // Under ',' the '.' of "12.50" is no separator and is dropped: 1250, beyond the maximum.
    EXPECT_EQ(model.currentValue(), 100);
}
