#pragma once
// The popup track bar's arithmetic: the slider position that shows a value, where the popup
// opens and slides to, and the value that a drag along the track sets. TPopupForm and the drop
// button's handlers only read the widgets' geometry and apply what this yields.
//
// Value, slider position and pixel are mapped by named inverse pairs: trackBarRatio and
// trackBarPosition take a value to the slider position that shows it (the vertical flip lives in
// trackBarPosition alone), thumbPixel takes a position to where the thumb's middle stands, and
// valueAtThumbPixel takes a pixel back to the value whose thumb stands there. The popup opens
// with the thumb under the pointer by thumbPixel and the drag reads the pointer by
// valueAtThumbPixel, both from the same thumb travel, so opening the popup moves nothing.
//
// Choices this popup makes where the arithmetic would otherwise break down:
// - The slider position is limited to 0 .. 1000 before it reaches the slider, so no value, not
//   even one of a reversed range, raises a range error there.
// - A range too wide for a Double (MaxValue - MinValue overflows) is measured in extended
//   precision, so its values still find their place on the slider.
// - A thumb travel of 0 sets MinValue, as a reversed one does; nothing divides by 0.
//
// Integer sums and differences raise EIntOverflow like the rest of the spin edit's arithmetic.

#include <cstdint>

namespace vyk {

enum class TrackBarOrientation : std::uint8_t { Horizontal = 0, Vertical = 1 };

inline constexpr std::int32_t kTrackBarMax = 1000;
inline constexpr std::int32_t kTrackBarMinWidth = 50;
inline constexpr std::int32_t kTrackBarMaxWidth = 300;

// TrackBarWidth as its setter stores it: 50 .. 300.
constexpr std::int32_t limitTrackBarWidth(std::int32_t width) {
    if (width <= kTrackBarMinWidth)
        return kTrackBarMinWidth;
    if (width >= kTrackBarMaxWidth)
        return kTrackBarMaxWidth;
    return width;
}

// p = round((value - minValue) * 1000 / span) in extended precision, halves to even, with
// span = maxValue - minValue (a Double; in extended precision when the difference overflows a
// Double) or 100 when that is not greater than 0; limited to 0 .. 1000.
std::int32_t trackBarRatio(double minValue, double maxValue, double value);

// The slider position for p: p itself, or 1000 - p on a vertical track, whose upper end
// stands for the larger values.
std::int32_t trackBarPosition(std::int32_t ratio, TrackBarOrientation orientation);

// Where the thumb's middle stands along the track, in pixels of one coordinate system, at slider
// position 0 and at slider position 1000. On a vertical track bar position 0 is the upper end.
struct ThumbTravel {
    std::int32_t atZero = 0;
    std::int32_t atMax = 0;
};

// Where the thumb's middle stands for a slider position: atZero + (atMax - atZero) * position /
// 1000, rounded half up as the slider places its thumb.
std::int32_t thumbPixel(std::int32_t position, const ThumbTravel& travel);

// The value whose thumb stands at `pixel`, the inverse of thumbPixel after trackBarPosition and
// trackBarRatio: with minEnd and maxEnd the pixels that show MinValue and MaxValue and pos the
// pixel's distance from minEnd toward maxEnd, limited to 0 .. length (length first, so a
// negative length gives 0), MinValue + (MaxValue - MinValue) * pos / length in extended
// precision, stored as a Double; then snapped to the IncrementGauge grid counted from 0 when that
// step is greater than 0 (so it can leave MinValue .. MaxValue; the Value setter clamps). A
// length of 0 gives MinValue (snapped).
double valueAtThumbPixel(std::int32_t pixel, const ThumbTravel& travel,
                         TrackBarOrientation orientation, double minValue, double maxValue,
                         double incrementGauge);

// The popup's coordinate along the track that puts the thumb's middle, thumbMiddle pixels from
// the popup's origin, under the press point.
std::int32_t popupSlideCoordinate(std::int32_t pressPoint, std::int32_t thumbMiddle);

struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The drop button's place in the button panel's client coordinates.
struct ButtonGeometry {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Where the popup opens before sliding: its top on the button's bottom edge, its left on the
// button's left edge (horizontal) or right edge (vertical). panelOrigin is the screen position
// of the panel's client origin.
ScreenPoint popupCorner(const ButtonGeometry& button, ScreenPoint panelOrigin,
                        TrackBarOrientation orientation);

} // namespace vyk
