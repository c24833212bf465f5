#include "controls/model/TrackBarMath.h"

#include "controls/model/GaugeMath.h"
#include "platform/core/Checked.h"

namespace vyk {

using platform::checkedAdd;
using platform::checkedSub;

std::int32_t trackBarRatio(double minValue, double maxValue, double value) {
    double span = maxValue - minValue;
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

std::int32_t popupSlideCoordinate(std::int32_t pressPoint, std::int32_t thumbStart,
                                  std::int32_t thumbEnd) {
    const std::int32_t half = checkedSub(thumbEnd, thumbStart) >> 1; // rounds down
    return checkedSub(checkedSub(checkedSub(pressPoint, thumbStart), half), 4);
}

ScreenPoint popupCorner(const ButtonGeometry& button, ScreenPoint panelOrigin,
                        TrackBarOrientation orientation) {
    const std::int32_t cornerX = orientation == TrackBarOrientation::Vertical
                                     ? checkedAdd(button.left, button.width)
                                     : button.left;
    return {checkedAdd(panelOrigin.x, cornerX),
            checkedAdd(checkedAdd(panelOrigin.y, button.top), button.height)};
}

namespace {

std::int32_t usableLength(const TrackDrag& drag) {
    return checkedSub(checkedSub(drag.channelEnd, drag.channelStart), drag.thumbLength);
}

} // namespace

std::int32_t trackDragPosition(const TrackDrag& drag, TrackBarOrientation orientation) {
    const std::int32_t length = usableLength(drag);
    const std::int32_t pastThumb =
        checkedSub(checkedSub(drag.cursor, drag.channelStart), drag.thumbLength);
    std::int32_t pos =
        orientation == TrackBarOrientation::Vertical ? checkedSub(length, pastThumb) : pastThumb;
    if (pos > length)
        pos = length;
    if (pos < 0)
        pos = 0;
    return pos;
}

double trackDragValue(const TrackDrag& drag, TrackBarOrientation orientation, double minValue,
                      double maxValue, double incrementGauge) {
    const std::int32_t length = usableLength(drag);
    double v = minValue;
    if (length > 0) {
        const std::int32_t pos = trackDragPosition(drag, orientation);
        v = static_cast<double>((static_cast<long double>(maxValue) - minValue) * pos / length +
                                minValue);
    }
    if (incrementGauge > 0)
        v = snapToStep(v, incrementGauge);
    return v;
}

} // namespace vyk
