#include "controls/model/SpinValueModel.h"

#include "platform/core/Checked.h"
#include "platform/core/Errors.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <string_view>

namespace vyk {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// The number part of a text with a unit (see extractNumber), as a view into it.
std::string_view numberPart(std::string_view text, std::string_view unit) {
    if (unit.empty())
        return text;
    // A text in the form formatValue writes (a number without blanks, one blank, the unit) is cut
    // before its blank: a unit that also occurs inside the number (a digit, a separator, the 'E' of
    // an exponent) must not cut the number short. Any other text is cut at the unit's first
    // occurrence.
    const std::size_t blankAt = text.size() - std::min(text.size(), unit.size() + 1);
    const bool written = text.size() > unit.size() && text.ends_with(unit) &&
                         text[blankAt] == ' ' && text.substr(0, blankAt).find(' ') == npos;
    const std::size_t unitAt = written ? blankAt + 1 : text.find(unit);
    if (unitAt != npos && unitAt >= 2)
        return platform::trim(text.substr(0, unitAt));
    const std::size_t firstBlank = text.find(' ');
    if (firstBlank != npos && firstBlank >= 1)
        return text.substr(0, firstBlank);
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool endsInDigit(std::string_view s) {
    return !s.empty() && isDigit(s.back());
}

// Where the exponent of the scientific notation formatValue writes starts: an 'E' after at least
// one digit, followed by an optional '-' and digits up to the end of the number. npos when the
// number has none. Typed texts never hold one: the key filter refuses 'E' in decimal mode.
std::size_t exponentAt(std::string_view number) {
    std::size_t i = number.size();
    while (i > 0 && isDigit(number[i - 1]))
        --i;
    if (i == number.size())
        return npos;
    if (i > 0 && number[i - 1] == '-')
        --i;
    if (i == 0 || number[i - 1] != 'E')
        return npos;
    const std::string_view mantissa = number.substr(0, i - 1);
    if (std::none_of(mantissa.begin(), mantissa.end(), isDigit))
        return npos;
    return i - 1;
}

// The hexadecimal reading: a run of 16 digits, which the writer writes for every value outside
// the signed 32-bit range, reads as 64 bits; every other text by the 32-bit rule ('FFFFFFFF' is
// -1, '1FFFFFFFF' stops before its ninth digit).
double hexTextToValue(std::string_view text) {
    if (const auto wide = platform::hexRunToInt64(text))
        return static_cast<double>(*wide);
    return static_cast<double>(platform::hexPrefixToInt32(text));
}

// The hexadecimal text of a truncated value: 16 digits outside the signed 32-bit range, so that
// it reads back by the 64-bit rule (negative values are 16 digits by their two's complement).
std::string hexText(std::int64_t v, int precision) {
    const bool wide = v > std::numeric_limits<std::int32_t>::max() ||
                      v < std::numeric_limits<std::int32_t>::min();
    return platform::intToHex(v, wide ? 16 : precision);
}

// Trunc to 64 bits for the hexadecimal text. A value Trunc cannot take (NaN, infinities, beyond
// 64 bits) saturates instead of raising, so formatting never fails: NaN gives 0.
std::int64_t hexTrunc(double v) {
    if (std::isnan(v))
        return 0;
    if (v >= 0x1p63)
        return std::numeric_limits<std::int64_t>::max();
    if (v < -0x1p63)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

// Puts the group separator between every three digits of the integer part of a fixed or general
// number; exponent forms and the infinities are left alone.
std::string grouped(std::string number, char group, char sep) {
    if (number.find('E') != std::string::npos)
        return number;
    const std::size_t first = number.find_first_of("0123456789");
    if (first == std::string::npos)
        return number;
    std::size_t end = number.find(sep, first);
    if (end == std::string::npos)
        end = number.size();
    for (std::size_t at = end; at > first + 3; at -= 3)
        number.insert(at - 3, 1, group);
    return number;
}

} // namespace

std::string SpinControl::textFromValue(double v, const SpinValueModel& model) const {
    return model.numberText(v);
}

std::optional<double> SpinControl::valueFromText(const std::string& number,
                                                 const SpinValueModel& model) const {
    return model.numberValue(number);
}

void SpinValueModel::setPrefix(const std::string& prefix) {
    reformat([&] { prefix_ = prefix; });
}

void SpinValueModel::setSpecialValueText(const std::string& text) {
    reformat([&] { specialValueText_ = text; });
}

void SpinValueModel::setGroupSeparatorShown(bool on) {
    if (on != groupSeparatorShown_)
        reformat([&] { groupSeparatorShown_ = on; });
}

char SpinValueModel::groupSeparator() {
    return platform::decimalSeparator() == '.' ? ',' : '.';
}

// Not compared: writing the same unit reformats the text too. The value is read under the unit
// the text was written with, so that digits of the old unit do not join the number.
void SpinValueModel::setValueUnit(const std::string& unit) {
    reformat([&] { valueUnit_ = unit; });
}

void SpinValueModel::setMaxValue(double v) {
    if (v == maxValue_)
        return;
    maxValue_ = v;
    forgetTexts();
    const double current = value();
    setValue(current >= maxValue_ ? maxValue_ : current);
    control_.repaintGauge();
}

void SpinValueModel::setMinValue(double v) {
    if (v == minValue_)
        return;
    minValue_ = v;
    forgetTexts();
    const double current = value();
    setValue(current <= minValue_ ? minValue_ : current);
    control_.repaintGauge();
}

void SpinValueModel::setRange(double min, double max) {
    if (min == minValue_ && max == maxValue_)
        return;
    minValue_ = min;
    maxValue_ = max;
    forgetTexts();
    const double current = value();
    setValue(current <= minValue_ ? minValue_ : current >= maxValue_ ? maxValue_ : current);
    control_.repaintGauge();
}

void SpinValueModel::setGaugeMaxValue(double v) {
    if (v == gaugeMaxValue_)
        return;
    gaugeMaxValue_ = v;
    control_.repaintGauge();
}

void SpinValueModel::setGaugeMinValue(double v) {
    if (v == gaugeMinValue_)
        return;
    gaugeMinValue_ = v;
    control_.repaintGauge();
}

void SpinValueModel::setPrecision(std::int32_t n) {
    n = std::clamp(n, -1, 6);
    if (n == precision_)
        return;
    precision_ = n;
    forgetTexts();
    setValue(value());
}

void SpinValueModel::setTrackBarWidth(std::int32_t width) {
    trackBarWidth_ = std::clamp(width, 50, 300);
}

// An unreadable text is never reported: it is replaced by the minimum. Only the parse is guarded:
// what writing the bound's text raises (a change handler's exception) leaves the read.
double SpinValueModel::value() {
    const Reading reading = read(control_.text());
    if (reading.rewrite)
        control_.setText(formatValue(*reading.rewrite));
    return reading.value;
}

double SpinValueModel::currentValue() const {
    return read(control_.text()).value;
}

SpinValueModel::Reading SpinValueModel::read(const std::string& text) const {
    const char separator = platform::decimalSeparator();
    LastRead& last = lastRead_;
    if (last.held && last.separator == separator && last.text == text)
        return {last.value, std::nullopt};
    const Reading reading = readAnew(text);
    if (!reading.rewrite)
        last = {text, reading.value, separator, true};
    return reading;
}

SpinValueModel::Reading SpinValueModel::readAnew(const std::string& text) const {
    // A text holding the prefix alone is as empty.
    const std::optional<double> v = afterPrefix(text).empty() ? std::nullopt : readBack(text);
    if (minValue_ > maxValue_) {
        // Reversed bounds: every value clamps to MaxValue, and so does every read. Taking
        // MinValue for a text below it and MaxValue for one above would flip the text between
        // the two bounds under a reader that polls.
        const bool showsIt = v.has_value() && v == readBack(formatValue(maxValue_));
        return {maxValue_, showsIt ? std::nullopt : std::optional<double>(maxValue_)};
    }
    // The range step: below the minimum, or not a number, gives the minimum.
    if (!v || !(*v >= minValue_))
        return boundReading(minValue_);
    if (*v > maxValue_)
        return boundReading(maxValue_);
    return {*v, std::nullopt};
}

void SpinValueModel::setValue(double v) {
    writeValue(v, value());
}

void SpinValueModel::restate(double v) {
    writeValue(v, v);
}

void SpinValueModel::writeValue(double v, double old) {
    control_.setText(formatValue(clampValue(v)));
    if (v == old)
        return;
    control_.repaintGauge();
    if (control_.isPopupVisible())
        control_.trackValueInPopup();
    if (!control_.isLoading())
        control_.notifyChange();
}

std::int32_t SpinValueModel::position() {
    return platform::narrow<std::int32_t>(platform::truncToInt64(value()));
}

void SpinValueModel::setPosition(std::int32_t p) {
    setValue(static_cast<double>(p));
}

// Each comparison reads the value again: a read may rewrite the text (an unreadable or
// out-of-range one), and the step goes on from what it wrote.
void SpinValueModel::step(bool up, double increment) {
    if (wrapping_ && minValue_ < maxValue_) {
        // Past an end the step stops there; from that end it goes on at the other one.
        const double from = value();
        if (up && !(from < maxValue_ - increment))
            setValue(from == maxValue_ ? minValue_ : maxValue_);
        else if (!up && !(from > minValue_ + increment))
            setValue(from == minValue_ ? maxValue_ : minValue_);
        else
            setValue(up ? value() + increment : value() - increment);
        return;
    }
    if (up) {
        if (value() < maxValue_ - increment)
            setValue(value() + increment);
        else
            setValue(maxValue_);
    } else {
        if (value() > minValue_ + increment)
            setValue(value() - increment);
        else
            setValue(minValue_);
    }
}

double SpinValueModel::adaptiveStep(double v, bool up) const {
    const double least = hexaDecimal_ ? 1 : std::pow(10.0, -(precision_ < 0 ? 4 : precision_));
    double magnitude = std::abs(v);
    if (!(magnitude >= least) || std::isinf(magnitude))
        return least;
    if ((v < 0) != !up)
        magnitude /= 1.01;
    return std::max(least, std::pow(10.0, std::floor(std::log10(magnitude)) - 1));
}

bool SpinValueModel::canStep(bool up, double current) const {
    if (!(minValue_ < maxValue_))
        return false;
    return wrapping_ || (up ? current < maxValue_ : current > minValue_);
}

std::string SpinValueModel::numberText(double v) const {
    if (hexaDecimal_)
        return hexText(hexTrunc(v), precision_);
    const std::string text =
        precision_ < 0 ? platform::floatToStrF(v, platform::FloatFormat::General, 4, 4)
                       : platform::floatToStrF(v, platform::FloatFormat::Fixed, 15, precision_);
    return groupSeparatorShown_ ? grouped(text, groupSeparator(), platform::decimalSeparator())
                                : text;
}

std::optional<double> SpinValueModel::numberValue(const std::string& number) const {
    try {
        return hexaDecimal_ ? hexTextToValue(number) : decimalTextToValue(number);
    } catch (const platform::Error&) {
        return std::nullopt;
    }
}

std::string_view SpinValueModel::afterPrefix(std::string_view text) const {
    if (!prefix_.empty() && text.starts_with(prefix_))
        text.remove_prefix(prefix_.size());
    return text;
}

std::string SpinValueModel::formatValue(double v) const {
    if (!specialValueText_.empty() && v == minValue_)
        return specialValueText_;
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const char separator = platform::decimalSeparator();
    LastFormat& last = lastFormat_;
    if (last.held && last.bits == bits && last.separator == separator)
        return last.text;
    std::string text = prefix_ + control_.textFromValue(v, *this);
    if (!valueUnit_.empty()) {
        text.push_back(' ');
        text += valueUnit_;
    }
    last = {bits, text, separator, true};
    return text;
}

std::string SpinValueModel::extractNumber(const std::string& text) const {
    if (isSpecial(text))
        return text;
    return std::string(numberPart(afterPrefix(text), valueUnit_));
}

// The number as extractNumber cuts it; blanks, letters and other separators inside it are dropped.
double SpinValueModel::decimalTextToValue(const std::string& text) const {
    const std::string_view number = text;
    // A lone '-' (or a number part of blanks only) reads as 0: the range step decides what it
    // gives. An empty text is the reader's, which gives MinValue.
    if (number.empty() || number == "-")
        return 0;
    if (const auto infinity = platform::infinityText(number))
        return *infinity;
    const std::size_t exponent = exponentAt(number);
    const std::string_view mantissa = number.substr(0, exponent);
    const char sep = platform::decimalSeparator();
    std::string kept;
    kept.reserve(number.size() + 2);
    for (const char c : mantissa)
        if (c == '-' || isDigit(c) || c == sep)
            kept.push_back(c);
    if (!kept.empty()) {
        if (kept.front() == sep)
            kept.insert(kept.begin(), '0');
        if (kept.back() == sep)
            kept.push_back('0');
    }
    if (exponent == npos)
        return platform::strToFloat(kept, sep);
    kept += number.substr(exponent);
    return platform::strToFloatScientific(kept, sep);
}

std::optional<double> SpinValueModel::readBack(const std::string& text) const {
    if (isSpecial(text))
        return minValue_;
    const std::optional<double> v = control_.valueFromText(extractNumber(text), *this);
    // A reading that gives no number (a NaN) is an unreadable text.
    if (v && std::isnan(*v))
        return std::nullopt;
    return v;
}

SpinValueModel::Reading SpinValueModel::boundReading(double bound) const {
    // What the bound's text reads as from now on, so that this read and the next agree. A bound
    // the format cannot show exactly is written rounded: rounded into the range, the next read
    // finds that value, so this one gives it too; rounded out of it, the next read takes the bound
    // on that side (which, both bounds lying within one rounding unit, is not always this one).
    const std::string text = formatValue(bound);
    const std::optional<double> shown = readBack(text);
    if (!shown)
        return {bound, bound};
    // Within the range, the bound's text reads as what it shows, with nothing to rewrite: the
    // reading of the text a rewriting read writes.
    if (minValue_ <= maxValue_ && *shown >= minValue_ && *shown <= maxValue_ &&
        !afterPrefix(text).empty())
        lastRead_ = {text, *shown, platform::decimalSeparator(), true};
    if (*shown < minValue_)
        return {minValue_, bound};
    if (*shown > maxValue_)
        return {maxValue_, bound};
    return {*shown, bound};
}

double SpinValueModel::clampValue(double x) const {
    if (maxValue_ == minValue_)
        return x;
    const double t = x > minValue_ ? x : minValue_;
    return t < maxValue_ ? t : maxValue_;
}

// Flags set for a nested write and reset however it ends.
namespace {
struct Raised {
    bool& flag;
    explicit Raised(bool& f)
        : flag(f) {
        flag = true;
    }
    ~Raised() { flag = false; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;
};
} // namespace

void SpinValueModel::change(TextChange how) {
    if (completing_)
        return;
    if ((!valueUnit_.empty() || !prefix_.empty()) && how == TextChange::Edited) {
        // While the user edits, the number stays as typed: reformatting it after every digit
        // would put a separator typed next behind the decimals the format added.
        const std::string text = control_.text();
        const std::string completed = withUnit(text);
        if (completed != text) {
            // A prefix put back before the number moves the caret with the number.
            const bool prefixed =
                !prefix_.empty() && !text.starts_with(prefix_) && completed.starts_with(prefix_);
            const int caret =
                control_.selStart() + (prefixed ? static_cast<int>(prefix_.size()) : 0);
            const Raised raised(completing_);
            control_.setText(completed);
            control_.setSelStart(caret);
        }
    } else if (!valueUnit_.empty() && !reformatting_ &&
               endsInDigit(numberPart(afterPrefix(control_.text()), valueUnit_))) {
        const int caret = control_.selStart();
        const Raised raised(reformatting_);
        setValue(value());
        control_.setSelStart(caret);
    }
    control_.repaintGauge();
    if (!control_.isLoading())
        control_.notifyChange();
}

// The user edits only the number: the caret stays out of the unit. What reaches the unit anyway
// (a paste bringing the unit along, a blank deleted before it, an assistive tool) leaves the
// number the text starts with, up to the first blank or character no number holds.
std::string SpinValueModel::withUnit(const std::string& text) const {
    if ((valueUnit_.empty() && prefix_.empty()) || isSpecial(text))
        return text;
    std::string_view rest = afterPrefix(text);
    if (!valueUnit_.empty() && rest.ends_with(valueUnit_))
        rest.remove_suffix(valueUnit_.size());
    while (!rest.empty() && static_cast<unsigned char>(rest.front()) <= 32)
        rest.remove_prefix(1);
    const char sep = platform::decimalSeparator();
    const auto inNumber = [&](char c) {
        const char upper = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        // 'E' also stands in the exponent of the general format.
        return isDigit(c) || c == '-' || c == '+' || c == sep || upper == 'E' ||
               (hexaDecimal_ && upper >= 'A' && upper <= 'F') ||
               (groupSeparatorShown_ && c == groupSeparator());
    };
    const std::size_t end = std::find_if_not(rest.begin(), rest.end(), inNumber) - rest.begin();
    if (end == 0)
        return prefix_;
    std::string completed = prefix_;
    completed += rest.substr(0, end);
    if (!valueUnit_.empty()) {
        completed.push_back(' ');
        completed += valueUnit_;
    }
    return completed;
}

void SpinValueModel::exitClamp() {
    const double clamped = clampValue(value());
    if (value() != clamped)
        setValue(clampValue(value()));
    // A lone sign or separator reads as 0 and may lie in the range; the field shows a number all
    // the same once the user is done.
    if (validate(control_.text()) == platform::InputState::Intermediate)
        setValue(value());
    // A unit the edit damaged is put back in its place.
    if (const std::string text = control_.text(); withUnit(text) != text)
        setValue(value());
}

// The number as the edit leaves it: the unit it ends with and the blanks around it cut (in
// hexadecimal only those after it: the reading stops at a leading blank).
platform::InputState SpinValueModel::validate(const std::string& text) const {
    if (isSpecial(text))
        return platform::InputState::Acceptable;
    std::string_view number = afterPrefix(text);
    if (!valueUnit_.empty() && number.ends_with(valueUnit_))
        number.remove_suffix(valueUnit_.size());
    std::string ungrouped;
    if (groupSeparatorShown_ && !hexaDecimal_) {
        std::copy_if(number.begin(), number.end(), std::back_inserter(ungrouped),
                     [](char c) { return c != groupSeparator(); });
        number = ungrouped;
    }
    platform::InputState state;
    if (hexaDecimal_) {
        while (!number.empty() && static_cast<unsigned char>(number.back()) <= 32)
            number.remove_suffix(1);
        state = platform::hexInputState(number);
    } else {
        state = platform::decimalInputState(platform::trim(number), platform::decimalSeparator());
    }
    if (state == platform::InputState::Acceptable && !readBack(text))
        return platform::InputState::Invalid;
    return state;
}

bool SpinValueModel::acceptsEdit(const std::string& before, const std::string& after) const {
    return platform::acceptsEdit(validate(before), validate(after));
}

bool SpinValueModel::isAcceptable(const std::string& text) const {
    return validate(text) == platform::InputState::Acceptable && !read(text).rewrite;
}

std::optional<double> SpinValueModel::typedNumber(const std::string& text) const {
    if (validate(text) != platform::InputState::Acceptable)
        return std::nullopt;
    return readBack(text);
}

} // namespace vyk
