#pragma once
// The popup track bar's arithmetic: the slider position that shows a value, where the popup
// opens and slides to, and the value that a drag along the track sets. TPopupForm and the drop
// button's handlers only read the widgets' geometry and apply what this yields.
//
// Choices this popup makes where the arithmetic would otherwise break down:
// - The slider position is limited to 0 .. 1000 before it reaches the slider, so no value, not
//   even one of a reversed range, raises a range error there.
// - A usable channel length of 0 sets MinValue, as a negative one does; nothing divides by 0.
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
// span = maxValue - minValue or 100 when that is not greater than 0; limited to 0 .. 1000.
std::int32_t trackBarRatio(double minValue, double maxValue, double value);

// The slider position for p: p itself, or 1000 - p on a vertical track, whose upper end
// stands for the larger values.
std::int32_t trackBarPosition(std::int32_t ratio, TrackBarOrientation orientation);

// The popup's coordinate along the track that puts the thumb's middle under the press point:
// press - thumbStart - h - 4, h being half the thumb's length rounded down (4 is the inner
// panel's border). Thumb coordinates are the slider's own, along the track, with the end
// one past the thumb's last pixel (start + length), as the platform's rectangles have it.
std::int32_t popupSlideCoordinate(std::int32_t pressPoint, std::int32_t thumbStart,
                                  std::int32_t thumbEnd);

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

// The cursor and the slider's channel along the track, in screen coordinates: a the cursor,
// start and end the channel's ends (end one past the last pixel, start + extent), thumbLength
// the thumb's extent along the track.
struct TrackDrag {
    std::int32_t cursor = 0;
    std::int32_t channelStart = 0;
    std::int32_t channelEnd = 0;
    std::int32_t thumbLength = 0;
};

// The channel position of the cursor, 0 .. (end - start) - T: the usable stretch runs from
// start + T to end; horizontally start + T is 0, vertically end is 0. Limited to the length
// first and to 0 after, so a negative length gives 0.
std::int32_t trackDragPosition(const TrackDrag& drag, TrackBarOrientation orientation);

// The value a drag sets: MinValue + (MaxValue - MinValue) * pos / length in extended precision,
// stored as a Double, then snapped to the IncrementGauge grid counted from 0 when that step is
// greater than 0 (so it can leave MinValue .. MaxValue; the Value setter clamps). A usable length
// of 0 or less gives MinValue (snapped).
double trackDragValue(const TrackDrag& drag, TrackBarOrientation orientation, double minValue,
                      double maxValue, double incrementGauge);

} // namespace vyk
