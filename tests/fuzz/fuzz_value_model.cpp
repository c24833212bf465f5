// The spin edit's value model driven by a script of operations through the fake control of the
// unit tests. After every operation, on copies of the model's state (so that the script goes on
// from the state as it was, unread texts included):
// - a Value read never raises, and lies in MinValue .. MaxValue when MinValue <= MaxValue; with
//   MinValue above MaxValue it is MaxValue, as ClampValue gives;
// - with bounds that are numbers (in order or reversed), a second read changes nothing: neither
//   the text nor the value the first read gave;
// - a finite value written inside the range reads back within its format's rounding, in
//   hexadecimal exactly its integer part up to 2^63, and an infinity as itself; the text written
//   is one the user can edit on from (a number to the validator);
// - the validator gives a number exactly for the texts it calls Acceptable, and those read as a
//   number; the corrections when the user is done leave no Intermediate text;
// - Position raises only "Range check error" (Trunc(Value) beyond 32 bits) and "Invalid floating
//   point operation" (beyond 64 bits or no number), and otherwise equals Trunc(Value);
// - no operation raises, and no write of the text nests without end.
//
// Input: repeated operation byte (modulo ValueModelOp::Count) and its operands.

#include "ExactDecimal.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzOps.h"
#include "SpinFake.h"

#include "controls/model/SpinValueModel.h"
#include "platform/core/Errors.h"
#include "platform/core/NumberText.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

using fuzz::describe;
using fuzz::quoted;
using spintest::FakeControl;
using vyk::SpinValueModel;

// A constructed spin edit: its constructor's write of Value 0.
struct Instance {
    FakeControl control;
    SpinValueModel model{control};

    Instance() {
        control.model = &model;
        model.setValue(0);
        control.resetCounts();
    }
};

// The same number to the user: -0 and 0 alike, NaN like NaN.
bool sameValue(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Another model in exactly the state of `from`: its settings, then its text as it stands.
void copyState(const Instance& from, Instance& to) {
    const SpinValueModel& m = from.model;
    SpinValueModel& c = to.model;
    // The setters reformat the text: in hexadecimal that is cheap, and the text is replaced
    // at the end. Each bound goes through NaN first: a setter ignores a value equal to the one
    // it holds, and -0 equals 0.
    c.setHexaDecimal(true);
    c.setPrecision(m.precision());
    c.setValueUnit(m.valueUnit());
    c.setIncrement(m.increment());
    c.setEditorEnabled(m.editorEnabled());
    c.setTrackBarWidth(m.trackBarWidth());
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    c.setMaxValue(kNaN);
    c.setMaxValue(m.maxValue());
    c.setMinValue(kNaN);
    c.setMinValue(m.minValue());
    c.setGaugeMaxValue(kNaN);
    c.setGaugeMaxValue(m.gaugeMaxValue());
    c.setGaugeMinValue(kNaN);
    c.setGaugeMinValue(m.gaugeMinValue());
    c.setHexaDecimal(m.hexaDecimal());
    to.control.current = from.control.current;
    to.control.caret = from.control.caret;
    to.control.loading = from.control.loading;
    to.control.popupVisible = from.control.popupVisible;
    to.control.resetCounts();
    FUZZ_CHECK(sameBits(c.minValue(), m.minValue()) && sameBits(c.maxValue(), m.maxValue()) &&
                   sameBits(c.gaugeMinValue(), m.gaugeMinValue()) &&
                   sameBits(c.gaugeMaxValue(), m.gaugeMaxValue()) &&
                   sameBits(c.increment(), m.increment()) && c.precision() == m.precision() &&
                   c.valueUnit() == m.valueUnit() && c.hexaDecimal() == m.hexaDecimal(),
               "the copy's settings differ");
}

bool rangeInOrder(const SpinValueModel& m) {
    return m.minValue() <= m.maxValue();
}

// In order or reversed: a NaN bound, which a program never means, is neither.
bool boundsAreNumbers(const SpinValueModel& m) {
    return !std::isnan(m.minValue()) && !std::isnan(m.maxValue());
}

std::string stateOf(const Instance& s) {
    const SpinValueModel& m = s.model;
    std::ostringstream os;
    os << "text " << quoted(s.control.current) << ", MinValue " << describe(m.minValue())
       << ", MaxValue " << describe(m.maxValue()) << ", Precision " << m.precision()
       << ", HexaDecimal " << m.hexaDecimal() << ", ValueUnit " << quoted(m.valueUnit())
       << ", separator '" << platform::decimalSeparator() << "'";
    return os.str();
}

double readValue(Instance& s, const char* what) {
    double v = 0;
    try {
        v = s.model.value();
    } catch (const std::exception& e) {
        FUZZ_CHECK(false, what << ": a Value read raised " << quoted(e.what()));
    }
    FUZZ_CHECK(!s.control.runaway, what << ": the text's writes nested without end");
    if (rangeInOrder(s.model))
        FUZZ_CHECK(s.model.minValue() <= v && v <= s.model.maxValue(),
                   what << ": Value " << describe(v) << " outside the range");
    if (s.model.minValue() > s.model.maxValue())
        FUZZ_CHECK(v == s.model.maxValue(),
                   what << ": Value " << describe(v) << " under reversed bounds, not MaxValue");
    return v;
}

enum class PositionOutcome { Value, RangeError, InvalidOp };

// What Position gives for a Value read of v.
PositionOutcome expectedPosition(double v, long long& position) {
    if (std::isnan(v))
        return PositionOutcome::InvalidOp;
    const double t = std::trunc(v);
    if (!(t >= -0x1p63 && t < 0x1p63))
        return PositionOutcome::InvalidOp;
    if (t < -2147483648.0 || t > 2147483647.0)
        return PositionOutcome::RangeError;
    position = static_cast<long long>(t);
    return PositionOutcome::Value;
}

void checkPosition(Instance& s, double readBefore, const char* what) {
    long long expected = 0;
    const PositionOutcome outcome = expectedPosition(readBefore, expected);
    PositionOutcome got = PositionOutcome::Value;
    std::int32_t p = 0;
    try {
        p = s.model.position();
    } catch (const platform::ERangeError&) {
        got = PositionOutcome::RangeError;
    } catch (const platform::EInvalidOp&) {
        got = PositionOutcome::InvalidOp;
    } catch (const std::exception& e) {
        FUZZ_CHECK(false, what << ": Position raised " << quoted(e.what()));
    }
    FUZZ_CHECK(got == outcome && (got != PositionOutcome::Value || p == expected),
               what << ": Position gave outcome " << static_cast<int>(got) << " " << p
                    << " for Value " << describe(readBefore) << ", expected outcome "
                    << static_cast<int>(outcome) << " " << expected);
}

// The validator and the number it reports agree, and an Acceptable text reads as a number.
void checkValidation(const Instance& s) {
    const SpinValueModel& m = s.model;
    const std::string& text = s.control.current;
    const platform::InputState state = m.validate(text);
    const std::optional<double> typed = m.typedNumber(text);
    FUZZ_CHECK(typed.has_value() == (state == platform::InputState::Acceptable),
               "validate gave " << static_cast<int>(state) << " but typedNumber "
                                << (typed ? describe(*typed) : "nothing") << "; " << stateOf(s));
    // The value an Acceptable text reads as is its own number (brought into the range), never
    // the minimum an unreadable text falls back to: a value of the range reads as itself.
    if (typed && rangeInOrder(m) && m.minValue() <= *typed && *typed <= m.maxValue())
        FUZZ_CHECK(sameValue(m.currentValue(), *typed),
                   "an Acceptable text reads " << describe(m.currentValue()) << ", its number is "
                                               << describe(*typed) << "; " << stateOf(s));
}

// The checks on copies of the state, which the script does not see.
void checkState(const Instance& s) {
    FUZZ_CHECK(!s.control.runaway, "the text's writes nested without end; " << stateOf(s));
    Instance reader;
    copyState(s, reader);
    const double first = readValue(reader, "first read");
    const std::string textAfterFirst = reader.control.current;
    const double second = readValue(reader, "second read");
    if (boundsAreNumbers(s.model)) {
        FUZZ_CHECK(reader.control.current == textAfterFirst, "a second read rewrote "
                                                                 << quoted(textAfterFirst) << " as "
                                                                 << quoted(reader.control.current)
                                                                 << "; " << stateOf(s));
        FUZZ_CHECK(sameValue(first, second), "the first read gave "
                                                 << describe(first) << ", its text reads "
                                                 << describe(second) << "; " << stateOf(s));
    }
    checkValidation(s);
    Instance positioned;
    copyState(s, positioned);
    checkPosition(positioned, first, "Position read");
}

// Half the rounding unit of the decimal text that the model writes for v.
long double halfUnitOf(const SpinValueModel& m, double v) {
    const fuzz::Decimal exact = fuzz::exactDecimal(v);
    if (exact.digits.empty())
        return 0;
    const int keep = m.precision() < 0 ? 4 : std::min(15, exact.exponent + m.precision());
    return std::pow(10.0L, exact.exponent - keep) / 2;
}

// A value written inside the range reads back within its text's rounding, an infinity as itself.
// (NaN is written "NAN", which is no number.)
void checkRoundTrip(const Instance& s, double written) {
    const SpinValueModel& m = s.model;
    if (std::isnan(written) || !rangeInOrder(m) || !(m.minValue() <= written) ||
        !(written <= m.maxValue()))
        return;
    // Any unit: the text is in the form the model writes, whose unit is cut at its blank.
    const std::string& text = s.control.current;
    const double whole = std::trunc(written);
    // Beyond 64 bits a hexadecimal text saturates.
    if (m.hexaDecimal() && !(whole >= -0x1p63 && whole < 0x1p63))
        return;
    FUZZ_CHECK(m.validate(text) == platform::InputState::Acceptable,
               "Value " << describe(written) << " written as " << quoted(text)
                        << " is no number to the validator; " << stateOf(s));
    Instance reader;
    copyState(s, reader);
    const double back = readValue(reader, "read after a write");
    if (std::isinf(written)) {
        FUZZ_CHECK(back == written, "Value " << describe(written) << " written as " << quoted(text)
                                             << " reads " << describe(back) << "; " << stateOf(s));
        return;
    }
    if (m.hexaDecimal()) {
        // The integer part, or the bound it lies beyond (within 1 of the written value).
        const bool inRange = m.minValue() <= whole && whole <= m.maxValue();
        FUZZ_CHECK(inRange ? back == whole : std::fabs(back - written) < 1,
                   "Value " << describe(written) << " written as " << quoted(text) << " reads "
                            << describe(back) << "; " << stateOf(s));
        return;
    }
    const long double error = std::fabs(static_cast<long double>(back) - written);
    const long double ulp = std::fabs(std::nextafter(back, 0.0) - back);
    FUZZ_CHECK(error <= halfUnitOf(m, written) * (1 + 1e-15L) + ulp,
               "Value " << describe(written) << " written as " << quoted(text) << " reads "
                        << describe(back) << "; " << stateOf(s));
}

// What the up-down and the cursor keys do with Increment.
void run(Instance& s, fuzz::Input& in) {
    using Op = fuzz::ValueModelOp;
    SpinValueModel& m = s.model;
    const auto op = static_cast<Op>(in.byte() % static_cast<int>(Op::Count));
    switch (op) {
    case Op::Type: {
        const std::string text = in.text(fuzz::kSpinAlphabet);
        s.control.type(text, static_cast<int>(in.byte() % (text.size() + 1)));
        break;
    }
    case Op::WriteText:
        s.control.setText(in.text(fuzz::kSpinAlphabet));
        break;
    case Op::SetMinValue:
        m.setMinValue(in.number());
        break;
    case Op::SetMaxValue:
        m.setMaxValue(in.number());
        break;
    case Op::SetPrecision:
        m.setPrecision(in.int32());
        break;
    case Op::SetValueUnit:
        m.setValueUnit(in.text(fuzz::kSpinAlphabet));
        break;
    case Op::SetHexaDecimal:
        m.setHexaDecimal(in.flag());
        break;
    case Op::SetIncrement:
        m.setIncrement(in.number());
        break;
    case Op::Step:
        m.step(in.flag(), m.increment());
        break;
    case Op::SetValue: {
        const double v = in.number();
        m.setValue(v);
        checkRoundTrip(s, v);
        break;
    }
    case Op::SetPosition: {
        const std::int32_t p = in.int32();
        m.setPosition(p);
        checkRoundTrip(s, p);
        break;
    }
    case Op::ReadValue:
        readValue(s, "Value read");
        break;
    case Op::ReadPosition: {
        Instance reader;
        copyState(s, reader);
        checkPosition(s, readValue(reader, "Value read"), "Position read");
        break;
    }
    case Op::ExitClamp:
        m.exitClamp();
        FUZZ_CHECK(m.validate(s.control.current) != platform::InputState::Intermediate,
                   "the user is done, and the text " << quoted(s.control.current)
                                                     << " still holds no number");
        break;
    case Op::SetLoading:
        s.control.loading = in.flag();
        break;
    case Op::SetSeparator:
        platform::setDecimalSeparator(in.flag() ? ',' : '.');
        break;
    case Op::SetPopupVisible:
        s.control.popupVisible = in.flag();
        break;
    case Op::SetGaugeMinValue:
        m.setGaugeMinValue(in.number());
        break;
    case Op::SetGaugeMaxValue:
        m.setGaugeMaxValue(in.number());
        break;
    case Op::Count:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::setDecimalSeparator('.');
    fuzz::Input in(data, size);
    Instance spin;
    while (!in.empty()) {
        try {
            run(spin, in);
        } catch (const std::exception& e) {
            FUZZ_CHECK(false, "an operation raised " << quoted(e.what()) << "; " << stateOf(spin));
        }
        checkState(spin);
    }
    return 0;
}
