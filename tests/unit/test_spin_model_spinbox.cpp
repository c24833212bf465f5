// The value model's settings that a QDoubleSpinBox port meets: a prefix, the special value text,
// wrapping steps, adaptive steps and group separators, each read back as the model writes it.

#include "SpinFake.h"

#include "platform/core/NumberInput.h"
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

using platform::InputState;
using spintest::Spin;

// googletest looks for a PrintTo in the namespace of the parameter's type, so a failing case is
// reported by its name and not as a dump of its bytes. The constraint leaves out types without a
// name, such as Settings, and makes this overload win over googletest's own unconstrained
// template, with which it would otherwise tie.
template <class Row>
requires requires(const Row& r) {
    r.name;
}
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// A case names only the settings that matter to it and takes the rest from these defaults.
// Designated initializers must follow the order of declaration, so moving a field breaks the cases
// that name it together with a neighbour.
struct Settings {
    const char* prefix = "";
    const char* unit = "";
    const char* special = "";
    int precision = 2;
    bool hex = false;
    bool grouped = false;
    double min = 0;
    double max = 100;
};

class SpinBoxTest : public testing::Test {
protected:
    // Puts every setting on the model, so no case depends on the defaults Spin starts with. The
    // counts are reset last, which keeps the writes the setters cause out of them.
    void apply(const Settings& s) {
        spin.model.setHexaDecimal(s.hex);
        spin.model.setPrecision(s.precision);
        spin.model.setPrefix(s.prefix);
        spin.model.setValueUnit(s.unit);
        spin.model.setSpecialValueText(s.special);
        spin.model.setGroupSeparatorShown(s.grouped);
        spin.model.setRange(s.min, s.max);
        spin.control.resetCounts();
    }
    // googletest builds a new fixture for each test, so no text or setting carries over. A test
    // that doesn't call apply() starts from Spin's own defaults, not from those in Settings.
    Spin spin;
};

// What a text reads as, what a read leaves, and what it is while typed.
struct ReadingCase {
    const char* name;
    Settings settings;
    std::string text;
    double value;
    const char* textAfter; // nullptr: left as it was
    // The validator's verdict on the text, which is independent of the value read: "$1.2.3" is
    // Invalid to type and still reads as 0.
    InputState typed;
};

class Readings : public SpinBoxTest, public testing::WithParamInterface<ReadingCase> {};

// The text is put straight into the control, not typed, so nothing has restored a prefix or unit
// before the read. value() must come after validate() and currentValue(), because it may rewrite
// the text: "$500" becomes "$100.00", and a later currentValue() would no longer be tested on the
// original.
TEST_P(Readings, SkipThePrefixAndTakeTheSpecialText) {
    const ReadingCase& c = GetParam();
    apply(c.settings);
    spin.control.current = c.text;
    EXPECT_EQ(spin.model.validate(c.text), c.typed);
    EXPECT_EQ(spin.model.currentValue(), c.value);
    EXPECT_EQ(spin.model.value(), c.value);
    EXPECT_EQ(spin.text(), c.textAfter ? std::string(c.textAfter) : c.text);
}

constexpr Settings dollars{.prefix = "$"};
constexpr Settings dollarsMm{.prefix = "$ ", .unit = "mm"};
// The minimum is -1 so that reading "Auto" as the minimum can't be mistaken for falling back to 0.
constexpr Settings autoAtMin{.special = "Auto", .min = -1};
// 0xFF is 255, beyond the default maximum of 100, so the range is widened to let it read back
// unclamped.
constexpr Settings hexPrefixed{.prefix = "0x", .precision = 0, .hex = true, .max = 1000};

// An empty number and an unfinished one differ: "$" alone with a minimum of 3 reads 3 and is
// rewritten as "$3.00", while "$-" reads 0 and stays as typed. In "v2 7" the prefix is taken off
// before the digits are read, giving 7 and not 27. Group separators are dropped wherever they
// stand, so "12,34" reads 1234.
INSTANTIATE_TEST_SUITE_P(
    Cases, Readings,
    testing::Values(
        ReadingCase{"Prefixed", dollars, "$12.5", 12.5, nullptr, InputState::Acceptable},
        ReadingCase{
            "PrefixDigitsNotRead", {.prefix = "v2 "}, "v2 7", 7, nullptr, InputState::Acceptable},
        ReadingCase{"PrefixMissingStillReads", dollars, "12", 12, nullptr, InputState::Acceptable},
        ReadingCase{"PrefixAloneIsEmpty",
                    {.prefix = "$", .min = 3},
                    "$",
                    3,
                    "$3.00",
                    InputState::Intermediate},
        ReadingCase{"PrefixAndSign",
                    {.prefix = "$", .min = -5},
                    "$-",
                    0,
                    nullptr,
                    InputState::Intermediate},
        ReadingCase{"PrefixAboveRange", dollars, "$500", 100, "$100.00", InputState::Acceptable},
        ReadingCase{"SecondSeparatorAfterPrefix", dollars, "$1.2.3", 0, "$0.00",
                    InputState::Invalid},
        ReadingCase{"PrefixAndUnit", dollarsMm, "$ 3.5 mm", 3.5, nullptr, InputState::Acceptable},
        ReadingCase{"HexAfterPrefix", hexPrefixed, "0xFF", 255, nullptr, InputState::Acceptable},
        ReadingCase{"SpecialReadsAsMinimum", autoAtMin, "Auto", -1, nullptr,
                    InputState::Acceptable},
        ReadingCase{"EmptyWritesTheSpecialText", autoAtMin, "", -1, "Auto",
                    InputState::Intermediate},
        ReadingCase{"UnreadableWritesTheSpecialText", autoAtMin, "abc", -1, "Auto",
                    InputState::Invalid},
        // Typing refuses it; a text written so reads as any other: its letters dropped.
        ReadingCase{"SpecialTextWithADigit", autoAtMin, "Auto5", 5, nullptr, InputState::Invalid},
        ReadingCase{"NumberBesideSpecial", autoAtMin, "4", 4, nullptr, InputState::Acceptable},
        ReadingCase{"GroupedNumber",
                    {.grouped = true, .max = 1e7},
                    "1,234,567.50",
                    1234567.5,
                    nullptr,
                    InputState::Acceptable},
        ReadingCase{"GroupSeparatorAnywhereWhileTyping",
                    {.grouped = true, .max = 1e7},
                    "12,34",
                    1234,
                    nullptr,
                    InputState::Acceptable}),
    [](const auto& info) { return std::string(info.param.name); });

struct FormatCase {
    const char* name;
    Settings settings;
    double value;
    const char* expected;
};

class Formats : public SpinBoxTest, public testing::WithParamInterface<FormatCase> {};

// Checks the text itself, then that the validator accepts it, so whatever the model writes is also
// something a user could have typed.
TEST_P(Formats, WriteWhatTheReadingsTake) {
    const FormatCase& c = GetParam();
    apply(c.settings);
    const std::string text = spin.model.formatValue(c.value);
    EXPECT_EQ(text, c.expected);
    spin.control.current = text;
    EXPECT_EQ(spin.model.validate(text), InputState::Acceptable);
}

// The special text replaces the whole text, prefix included: "Auto", not "$Auto". With precision
// -1 the number has four significant digits, so 1234 is grouped as "1,234", but 12345 turns into
// "1.235E0004", where grouping has no place. Hexadecimal digits are not grouped either: 1234567 is
// "12D687".
INSTANTIATE_TEST_SUITE_P(
    Cases, Formats,
    testing::Values(
        FormatCase{"Prefix", dollars, 4, "$4.00"},
        FormatCase{"PrefixAndUnit", dollarsMm, 4, "$ 4.00 mm"},
        FormatCase{"HexPrefix", hexPrefixed, 255, "0xFF"},
        FormatCase{"SpecialAtMinimum", {.prefix = "$", .special = "Auto", .min = -1}, -1, "Auto"},
        FormatCase{"NumberAboveMinimum", {.special = "Auto", .min = -1}, 0, "0.00"},
        FormatCase{"Grouped", {.grouped = true, .max = 1e9}, 1234567.891, "1,234,567.89"},
        FormatCase{"GroupedNegative", {.grouped = true, .min = -1e9}, -1234, "-1,234.00"},
        FormatCase{"GroupedShort", {.grouped = true}, 999, "999.00"},
        FormatCase{"GroupedGeneral", {.precision = -1, .grouped = true, .max = 1e9}, 1234, "1,234"},
        FormatCase{"GroupedExponentLeftAlone",
                   {.precision = -1, .grouped = true, .max = 1e9},
                   12345,
                   "1.235E0004"},
        FormatCase{"GroupedHexLeftAlone",
                   {.precision = 0, .hex = true, .grouped = true, .max = 1e9},
                   1234567,
                   "12D687"}),
    [](const auto& info) { return std::string(info.param.name); });

// Changing a prefix or the special value text keeps the value and writes it anew.
TEST_F(SpinBoxTest, PrefixAndSpecialTextRewriteTheTextWithTheValueKept) {
    spin.model.setValue(7);
    spin.model.setPrefix("$");
    EXPECT_EQ(spin.text(), "$7.00");
    spin.model.setPrefix("EUR ");
    EXPECT_EQ(spin.text(), "EUR 7.00");
    spin.model.setSpecialValueText("none");
    EXPECT_EQ(spin.text(), "EUR 7.00");
    // 0 is the minimum here, so the special text takes over; at 7 setting it had changed nothing.
    spin.model.setValue(0);
    EXPECT_EQ(spin.text(), "none");
    // With the special text gone, the value held behind "none" shows as a number again, prefix
    // included.
    spin.model.setSpecialValueText("");
    EXPECT_EQ(spin.text(), "EUR 0.00");
}

// An edit that damages the prefix gets it back, with the number the user left.
TEST_F(SpinBoxTest, AnEditKeepsThePrefix) {
    apply(dollarsMm);
    // The prefix and unit come back around the typed number, but it is not reformatted to "12.00"
    // while the user is still editing.
    spin.control.type("12");
    EXPECT_EQ(spin.text(), "$ 12 mm");
    // The trailing separator must survive, or the user could never go on to type decimals.
    spin.control.type("$ 3. mm");
    EXPECT_EQ(spin.text(), "$ 3. mm");
}

struct StepCase {
    const char* name;
    bool wrapping;
    double from;
    bool up;
    double increment;
    double expected;
};

class Steps : public SpinBoxTest, public testing::WithParamInterface<StepCase> {};

// A step that would pass an end stops there first, and only a step that starts on the end wraps:
// from 7.5 up by 1 gives 8, and from 8 up gives 1. The range is set before the value, so the value
// is written under the bounds the step meets.
TEST_P(Steps, WrapOnlyFromTheEnd) {
    const StepCase& c = GetParam();
    spin.model.setRange(1, 8);
    spin.model.setWrapping(c.wrapping);
    spin.model.setValue(c.from);
    spin.model.step(c.up, c.increment);
    EXPECT_EQ(spin.model.value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Steps,
                         testing::Values(StepCase{"Inside", true, 3, true, 1, 4},
                                         StepCase{"UpStopsAtTheEnd", true, 7.5, true, 1, 8},
                                         StepCase{"UpFromTheEndWraps", true, 8, true, 1, 1},
                                         StepCase{"DownStopsAtTheEnd", true, 1.5, false, 1, 1},
                                         StepCase{"DownFromTheEndWraps", true, 1, false, 1, 8},
                                         StepCase{"OffNeverWraps", false, 8, true, 1, 8},
                                         StepCase{"OffNeverWrapsDown", false, 1, false, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AdaptiveCase {
    const char* name;
    int precision;
    bool hex;
    double from;
    bool up;
    double step;
};

class AdaptiveSteps : public SpinBoxTest, public testing::WithParamInterface<AdaptiveCase> {};

// The starting value is passed in, so neither the range nor the control's text plays a part. The
// step is a tenth of the value's power of ten: 1100 lies in the thousands and steps by 100.
TEST_P(AdaptiveSteps, OnePowerOfTenBelowTheValue) {
    const AdaptiveCase& c = GetParam();
    spin.model.setHexaDecimal(c.hex);
    spin.model.setPrecision(c.precision);
    EXPECT_DOUBLE_EQ(spin.model.adaptiveStep(c.from, c.up), c.step);
}

// Direction matters on an exact power of ten: 100 goes up by 10 but down by 1, since the values
// below it are in the tens. Negative values mirror this, so -100 going up steps by 1. The last
// decimal is the floor: 0.041 would step by 0.001, but one decimal raises that to 0.1. Hexadecimal
// steps by at least 1, whatever the precision.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdaptiveSteps,
    testing::Values(AdaptiveCase{"Thousands", 2, false, 1100, true, 100},
                    AdaptiveCase{"DownFromAPowerOfTen", 2, false, 100, false, 1},
                    AdaptiveCase{"UpFromAPowerOfTen", 2, false, 100, true, 10},
                    AdaptiveCase{"NegativeDown", 2, false, -1100, false, 100},
                    AdaptiveCase{"NegativeUpToZero", 2, false, -100, true, 1},
                    AdaptiveCase{"Fractions", 3, false, 0.041, true, 0.001},
                    AdaptiveCase{"AtLeastTheLastDecimal", 1, false, 0.041, true, 0.1},
                    AdaptiveCase{"Zero", 2, false, 0, true, 0.01},
                    AdaptiveCase{"Hex", 2, true, 0.5, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Whether a step can change the value: what the arrows' looks and stepEnabled() tell.
TEST_F(SpinBoxTest, CanStepAtTheEndsOnlyWhenWrapping) {
    spin.model.setRange(1, 8);
    spin.model.setValue(8);
    EXPECT_FALSE(spin.model.canStep(true, spin.model.value()));
    EXPECT_TRUE(spin.model.canStep(false, spin.model.value()));
    spin.model.setWrapping(true);
    EXPECT_TRUE(spin.model.canStep(true, spin.model.value()));
    // Wrapping is still on, but both ends are the same value, so a step in either direction would
    // change nothing.
    spin.model.setRange(5, 5);
    EXPECT_FALSE(spin.model.canStep(true, spin.model.value()));
    EXPECT_FALSE(spin.model.canStep(false, spin.model.value()));
}

// A control whose own number texts replace the model's: every format and read goes through them.
class PercentControl final : public spintest::FakeControl {
public:
    // Returns the number alone; the model adds the unit, which is how 0.25 becomes "25 %".
    std::string textFromValue(double v, const vyk::SpinValueModel& model) const override {
        return model.numberText(v * 100);
    }
    // An unreadable number is passed on as nullopt, leaving the model to decide what such a text
    // reads as.
    std::optional<double> valueFromText(const std::string& number,
                                        const vyk::SpinValueModel& model) const override {
        const auto v = model.numberValue(number);
        return v ? std::optional<double>(*v / 100) : std::nullopt;
    }
};

// The range is in values, not in the percentages shown: "500 %" reads as 5, is limited to 1, and
// is written back through textFromValue as "100 %". The control is declared before the model built
// on it and so outlives it, and its pointer to the model is set before the first setter runs.
TEST(SpinBoxNumberTexts, TheControlsOwnTextsAreWrittenAndRead) {
    PercentControl control;
    vyk::SpinValueModel model{control};
    control.model = &model;
    model.setRange(0, 1);
    model.setValueUnit("%");
    model.setPrecision(0);
    model.setValue(0.25);
    EXPECT_EQ(control.current, "25 %");
    control.current = "50 %";
    EXPECT_DOUBLE_EQ(model.value(), 0.5);
    control.current = "500 %";
    EXPECT_DOUBLE_EQ(model.value(), 1);
    EXPECT_EQ(control.current, "100 %");
}

} // namespace
