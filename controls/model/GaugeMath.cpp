#include "controls/model/GaugeMath.h"

#include "platform/core/Checked.h"
#include "platform/core/Errors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vyk {

using platform::TColor;

namespace {

// The divisor of painting as the two terms of a difference: (hi, lo), or (100, 0) for an empty
// or reversed range. Kept as terms so that an overflowing hi - lo can be redone exactly.
struct SpanTerms {
    double minuend;
    double subtrahend;
};

SpanTerms paintSpan(GaugeLimits limits) {
    if (limits.hi - limits.lo > 0)
        return {limits.hi, limits.lo};
    return {100, 0};
}

// (a - b) * k / (c - d) + 1 in Double. When a Double intermediate overflows (limits near the
// largest Double), the same expression in long double, whose range no Double difference leaves.
// The divisor is tested apart: a finite numerator over an overflowed span would give a finite
// but wrong 1.
long double scaledPlusOne(double a, double b, double k, SpanTerms divisor) {
    const double span = divisor.minuend - divisor.subtrahend;
    const double r = (a - b) * k / span + 1;
    if (std::isfinite(r) && std::isfinite(span))
        return r;
    return (static_cast<long double>(a) - b) * k /
               (static_cast<long double>(divisor.minuend) - divisor.subtrahend) +
           1;
}

// round(r) held in 32 bits: clamped to that range first, so that no position or fraction
// raises. NaN still raises the invalid operation.
std::int32_t roundHeld(long double r) {
    constexpr long double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr long double highest = std::numeric_limits<std::int32_t>::max();
    if (r < lowest)
        r = lowest;
    else if (r > highest)
        r = highest;
    return static_cast<std::int32_t>(platform::roundToInt64(r));
}

} // namespace

GaugeLimits gaugeLimits(double gaugeMin, double gaugeMax, double minValue, double maxValue) {
    if (gaugeMin == 0 && gaugeMax == 0)
        return {minValue, maxValue};
    return {gaugeMin, gaugeMax};
}

std::int32_t gaugeTrackLength(const GaugeRect& client) {
    return platform::checkedSub(platform::checkedSub(client.right, client.left), 1);
}

std::int32_t gaugePos(double x, GaugeLimits limits, std::int32_t trackLength) {
    const std::int32_t pos = roundHeld(scaledPlusOne(x, limits.lo, trackLength, paintSpan(limits)));
    return std::min(pos, trackLength);
}

std::int32_t gaugeFraction(double vc, GaugeLimits limits, double centre, GaugeMode mode) {
    long double f = 0;
    if (mode == GaugeMode::Plain)
        f = scaledPlusOne(vc, limits.lo, 256, paintSpan(limits));
    else if (vc > centre)
        f = scaledPlusOne(vc, centre, 256, {limits.hi, centre});
    else
        f = scaledPlusOne(centre, vc, 256, {centre, limits.lo});
    // Any value of a proper range lands in 1 .. 257; only a reversed range falls below.
    return std::clamp(roundHeld(f), 1, 257);
}

std::uint8_t blendChannel(std::uint8_t c1, std::uint8_t c2, std::int32_t fraction) {
    const std::int32_t delta = platform::checkedSub<std::int32_t>(c2, c1);
    const std::int32_t step = platform::checkedMul(delta, fraction) / 256; // truncates toward 0
    return platform::narrow<std::uint8_t>(platform::checkedAdd<std::int32_t>(c1, step));
}

TColor blendColor(TColor begin, TColor end, std::int32_t fraction) {
    using namespace platform;
    return rgb(blendChannel(redOf(begin), redOf(end), fraction),
               blendChannel(greenOf(begin), greenOf(end), fraction),
               blendChannel(blueOf(begin), blueOf(end), fraction));
}

GaugeBar computeGaugeBar(const GaugeInputs& in) {
    using platform::checkedAdd;
    using platform::checkedSub;

    const std::int32_t trackLength = gaugeTrackLength(in.client);
    const std::int32_t barBottom = checkedAdd(checkedSub(in.client.bottom, in.client.top), 1);
    const GaugeLimits limits =
        gaugeLimits(in.gaugeMinValue, in.gaugeMaxValue, in.minValue, in.maxValue);
    const std::int32_t valuePos = gaugePos(in.value, limits, trackLength);

    GaugeBar out;
    out.bar = {in.client.left, in.client.top, in.client.right, barBottom};
    const GaugeMode mode =
        isAroundCentre(limits, in.centre) ? GaugeMode::AroundCentre : GaugeMode::Plain;
    if (mode == GaugeMode::AroundCentre) {
        const std::int32_t centrePos = gaugePos(in.centre, limits, trackLength);
        out.bar.left = std::min(valuePos, centrePos);
        out.bar.right = std::max(valuePos, centrePos);
        out.filled = in.value != in.centre;
        out.markerX = centrePos;
        out.markerTop = in.client.top;
        out.markerBottom = barBottom;
    } else {
        out.bar.right = valuePos;
        out.filled = valuePos > 0;
    }
    const std::int32_t fraction =
        gaugeFraction(colorClamp(in.value, limits), limits, in.centre, mode);
    out.color = blendColor(in.beginColor, in.endColor, fraction);
    return out;
}

double snapToStep(double value, double step) {
    const std::int64_t multiple = platform::roundToInt64(platform::checkedDivide(value, step));
    const double snapped = static_cast<double>(multiple) * step;
    // The count fits 64 bits, yet the multiple can leave the Double range (-2 x 1e308), and an
    // infinite step gives 0 x inf.
    if (std::isnan(snapped))
        throw platform::EInvalidOp();
    if (std::isinf(snapped))
        throw platform::EOverflow();
    return snapped;
}

std::optional<double> gaugeDragValue(std::int32_t x, std::int32_t stripWidth, GaugeLimits limits,
                                     double step) {
    if (stripWidth <= 2)
        return std::nullopt;
    // In long double, as the popup's drag: its range holds hi - lo and x * span for any finite
    // limits, so only a mapped value beyond a Double raises.
    const long double span = static_cast<long double>(limits.hi) - limits.lo;
    if (!(span > 0))
        return std::nullopt;
    double v = static_cast<double>(limits.lo + (x * span) / (stripWidth - 2));
    if (std::isnan(v)) // 0 x inf or inf - inf: an infinite limit
        throw platform::EInvalidOp();
    if (std::isinf(v))
        throw platform::EOverflow();
    if (step > 0)
        v = snapToStep(v, step);
    return v;
}

} // namespace vyk
