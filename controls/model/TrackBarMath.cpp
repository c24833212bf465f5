#include "controls/model/TrackBarMath.h"

#include "controls/model/GaugeMath.h"
#include "platform/core/Checked.h"

#include <cmath>

namespace vyk {

using platform::checkedAdd;
using platform::checkedSub;

std::int32_t trackBarRatio(double minValue, double maxValue, double value) {
    long double span = maxValue - minValue;
    // A range wider than the Double range would otherwise put every value at 0. In long double
    // the difference stays infinite only for an infinite bound.
    if (std::isinf(span))
        span = static_cast<long double>(maxValue) - minValue;
    if (!(span > 0))
        span = 100;
    long double p = (static_cast<long double>(value) - minValue) * kTrackBarMax / span;
    // Limiting before rounding gives the same as after (both ends are whole) and keeps a
    // far-off value from raising; NaN still raises the invalid operation.
    if (p < 0)
        p = 0;
    else if (p > kTrackBarMax)
        p = kTrackBarMax;
    return static_cast<std::int32_t>(platform::roundToInt64(p));
}

std::int32_t trackBarPosition(std::int32_t ratio, TrackBarOrientation orientation) {
    if (orientation == TrackBarOrientation::Vertical)
        return checkedSub(kTrackBarMax, ratio);
    return ratio;
}

std::int32_t thumbPixel(std::int32_t position, const ThumbTravel& travel) {
    const std::int64_t span = std::int64_t{travel.atMax} - travel.atZero;
    // floor(span * position / 1000 + 1/2), exactly, in integers
    const std::int64_t twice = platform::checkedAdd(
        platform::checkedMul(2 * span, std::int64_t{position}), std::int64_t{kTrackBarMax});
    // Floor division without negating, which could overflow next to the 64-bit minimum.
    constexpr std::int64_t divisor = 2 * kTrackBarMax;
    const std::int64_t offset = twice / divisor - (twice % divisor < 0 ? 1 : 0);
    return platform::narrow<std::int32_t>(travel.atZero + offset);
}

double valueAtThumbPixel(std::int32_t pixel, const ThumbTravel& travel,
                         TrackBarOrientation orientation, double minValue, double maxValue,
                         double incrementGauge) {
    const std::int32_t minEnd = thumbPixel(trackBarPosition(0, orientation), travel);
    const std::int32_t maxEnd = thumbPixel(trackBarPosition(kTrackBarMax, orientation), travel);
    const std::int32_t toward = checkedSub(maxEnd, minEnd);
    const std::int32_t length = toward < 0 ? checkedSub(0, toward) : toward;
    double v = minValue;
    if (length > 0) {
        const std::int32_t fromMin = checkedSub(pixel, minEnd);
        std::int32_t pos = toward < 0 ? checkedSub(0, fromMin) : fromMin;
        if (pos > length)
            pos = length;
        if (pos < 0)
            pos = 0;
        v = static_cast<double>((static_cast<long double>(maxValue) - minValue) * pos / length +
                                minValue);
    }
    if (incrementGauge > 0)
        v = snapToStep(v, incrementGauge);
    return v;
}

std::int32_t popupSlideCoordinate(std::int32_t pressPoint, std::int32_t thumbMiddle) {
    return checkedSub(pressPoint, thumbMiddle);
}

ScreenPoint popupCorner(const ButtonGeometry& button, ScreenPoint panelOrigin,
                        TrackBarOrientation orientation) {
    const std::int32_t cornerX = orientation == TrackBarOrientation::Vertical
                                     ? checkedAdd(button.left, button.width)
                                     : button.left;
    return {checkedAdd(panelOrigin.x, cornerX),
            checkedAdd(checkedAdd(panelOrigin.y, button.top), button.height)};
}

} // namespace vyk
