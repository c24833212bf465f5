#include "controls/model/SpinValueModel.h"

#include "platform/core/Checked.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace vyk {

namespace {

// The number part of a text with a unit (see extractNumber), as a view into it.
std::string_view numberPart(std::string_view text, std::string_view unit) {
    if (unit.empty())
        return text;
    const std::size_t unitAt = text.find(unit);
    if (unitAt != std::string_view::npos && unitAt >= 2)
        return platform::trim(text.substr(0, unitAt));
    const std::size_t blankAt = text.find(' ');
    if (blankAt != std::string_view::npos && blankAt >= 1)
        return text.substr(0, blankAt);
    return text;
}

bool endsInDigit(std::string_view s) {
    return !s.empty() && s.back() >= '0' && s.back() <= '9';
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

} // namespace

void SpinValueModel::setValueUnit(const std::string& unit) {
    valueUnit_ = unit; // not compared: writing the same unit reformats the text too
    setValue(value());
}

void SpinValueModel::setMaxValue(double v) {
    if (v == maxValue_)
        return;
    maxValue_ = v;
    const double current = value();
    setValue(current >= maxValue_ ? maxValue_ : current);
    control_.repaintGauge();
}

void SpinValueModel::setMinValue(double v) {
    if (v == minValue_)
        return;
    minValue_ = v;
    const double current = value();
    setValue(current <= minValue_ ? minValue_ : current);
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
    setValue(value());
}

void SpinValueModel::setTrackBarWidth(std::int32_t width) {
    trackBarWidth_ = std::clamp(width, 50, 300);
}

double SpinValueModel::value() {
    const std::string text = control_.text();
    if (text.empty()) {
        control_.setText(formatValue(minValue_));
        return minValue_;
    }
    try {
        return textToValue(text);
    } catch (...) {
        // An unreadable text is never reported: it is replaced by the minimum.
        control_.setText(formatValue(minValue_));
        return minValue_;
    }
}

void SpinValueModel::setValue(double v) {
    const double old = value();
    control_.setText(formatValue(clampValue(v)));
    if (v == old)
        return;
    control_.repaintGauge();
    if (control_.isPopupVisible())
        control_.syncTrackBar();
    if (!control_.isLoading())
        control_.notifyChange();
}

std::int32_t SpinValueModel::position() {
    return platform::narrow<std::int32_t>(platform::truncToInt64(value()));
}

void SpinValueModel::setPosition(std::int32_t p) {
    setValue(static_cast<double>(p));
}

std::string SpinValueModel::formatValue(double v) const {
    std::string text;
    if (hexaDecimal_)
        text = platform::intToHex(hexTrunc(v), precision_);
    else if (precision_ < 0)
        text = platform::floatToStrF(v, platform::FloatFormat::General, 4, 4);
    else
        text = platform::floatToStrF(v, platform::FloatFormat::Fixed, 15, precision_);
    if (!valueUnit_.empty()) {
        text.push_back(' ');
        text += valueUnit_;
    }
    return text;
}

std::string SpinValueModel::extractNumber(const std::string& text) const {
    return std::string(numberPart(text, valueUnit_));
}

double SpinValueModel::decimalTextToValue(const std::string& text) const {
    const std::string_view number = numberPart(text, valueUnit_);
    if (number.empty() || number == "-")
        return 0;
    const char sep = platform::decimalSeparator();
    std::string kept;
    kept.reserve(number.size() + 2);
    for (const char c : number)
        if (c == '-' || (c >= '0' && c <= '9') || c == sep)
            kept.push_back(c);
    if (!kept.empty()) {
        if (kept.front() == sep)
            kept.insert(kept.begin(), '0');
        if (kept.back() == sep)
            kept.push_back('0');
    }
    return platform::strToFloat(kept, sep);
}

double SpinValueModel::rangeStep(double v) {
    if (!(v >= minValue_)) { // below the minimum, or not a number
        control_.setText(formatValue(minValue_));
        return minValue_;
    }
    if (v > maxValue_) {
        control_.setText(formatValue(maxValue_));
        return maxValue_;
    }
    return v;
}

double SpinValueModel::textToValue(const std::string& text) {
    const double v = hexaDecimal_ ? static_cast<double>(platform::hexPrefixToInt32(text))
                                  : decimalTextToValue(text);
    return rangeStep(v);
}

double SpinValueModel::clampValue(double x) const {
    if (maxValue_ == minValue_)
        return x;
    const double t = x > minValue_ ? x : minValue_;
    return t < maxValue_ ? t : maxValue_;
}

void SpinValueModel::change() {
    if (!valueUnit_.empty() && !reformatting_ &&
        endsInDigit(numberPart(control_.text(), valueUnit_))) {
        const int caret = control_.selStart();
        reformatting_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{reformatting_};
        setValue(value());
        control_.setSelStart(caret);
    }
    control_.repaintGauge();
    if (!control_.isLoading())
        control_.notifyChange();
}

void SpinValueModel::exitClamp() {
    const double clamped = clampValue(value());
    if (value() != clamped)
        setValue(clampValue(value()));
}

} // namespace vyk
