#pragma once
// The gauge strip's arithmetic: where a value lies on the strip, which colour the bar takes, and
// which value a mouse position sets. TVYKGauge only translates events and paints what this yields.
//
// Rectangles are half-open like the canvas's FillRect: columns left .. right - 1 and rows
// top .. bottom - 1 are covered.
//
// Choices this strip makes where the arithmetic would otherwise break down:
// - Positions and the colour fraction are worked out in Double and held in 32-bit integers; a
//   result outside that range, even beyond 64 bits, is clamped to it instead of raising. Where a
//   Double intermediate overflows (limits near the largest Double), the same expression is
//   redone in long double, so painting gives a sensible bar for any finite settings.
// - A reversed gauge range (lo > hi) paints with the fraction limited to 1 .. 257, the values it
//   takes for any value inside a proper range; so no channel leaves the span between the begin
//   and the end colour (the reversed range paints the begin colour).
// - A strip 2 pixels wide or narrower has no drag track: gaugeDragValue gives no value there.

#include "platform/core/Color.h"

#include <cstdint>
#include <optional>

namespace vyk {

struct GaugeLimits {
    double lo = 0;
    double hi = 0;
};

// GaugeMinValue .. GaugeMaxValue, or MinValue .. MaxValue when both gauge limits are exactly 0.
GaugeLimits gaugeLimits(double gaugeMin, double gaugeMax, double minValue, double maxValue);

struct GaugeRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// Painted track length W: Right - Left - 1, one less than the client width.
std::int32_t gaugeTrackLength(const GaugeRect& client);

// Pixel column of value x: round((x - lo) * W / span + 1), capped at W, with no lower bound;
// span is hi - lo, or 100 when that is not greater than 0.
std::int32_t gaugePos(double x, GaugeLimits limits, std::int32_t trackLength);

// Around-centre mode holds only for a centre strictly inside lo .. hi.
constexpr bool isAroundCentre(GaugeLimits limits, double centre) {
    return limits.lo < centre && centre < limits.hi;
}

// The value the colour is taken from: raised to lo first, then lowered to hi.
constexpr double colorClamp(double v, GaugeLimits limits) {
    if (v < limits.lo)
        v = limits.lo;
    if (v > limits.hi)
        v = limits.hi;
    return v;
}

enum class GaugeMode { Plain, AroundCentre };

// The colour fraction of the colour-clamped value vc: 1 at lo (or at the centre) to 257 at hi
// (or at either end around the centre); limited to 1 .. 257, so a reversed range gives 1.
std::int32_t gaugeFraction(double vc, GaugeLimits limits, double centre, GaugeMode mode);

// c1's channel + ((c2's - c1's) * f) / 256, signed product, quotient truncated toward zero.
std::uint8_t blendChannel(std::uint8_t c1, std::uint8_t c2, std::int32_t fraction);
// The three channels blended alike; both colours must be direct colours.
platform::TColor blendColor(platform::TColor begin, platform::TColor end, std::int32_t fraction);

struct GaugeInputs {
    GaugeRect client; // the strip's client rectangle: (0, 0, Width, Height)
    double gaugeMinValue = 0;
    double gaugeMaxValue = 0;
    double minValue = 0;
    double maxValue = 0;
    double value = 0;  // the spin edit's Value, read through its getter
    double centre = 0; // GaugeAroundCenter
    platform::TColor beginColor = platform::clBlack; // already resolved to direct colours
    platform::TColor endColor = platform::clBlack;
};

// Everything PaintBar draws after filling the client rectangle with the spin edit's Color.
struct GaugeBar {
    GaugeRect bar; // filled with `color` when `filled`; one row beyond the client
    bool filled = false;
    platform::TColor color = platform::clBlack; // pen and brush colour
    // Around-centre mode: the clWindowFrame marker, a line from (markerX, markerTop) to
    // (markerX, markerBottom), its end point excluded as with the canvas's LineTo.
    std::optional<std::int32_t> markerX;
    std::int32_t markerTop = 0;
    std::int32_t markerBottom = 0;
};

GaugeBar computeGaugeBar(const GaugeInputs& in);

// The nearest multiple of step counted from zero, halves to the even multiple. Raises the
// floating-point errors when value / step overflows or leaves 64 bits, EOverflow when the multiple
// lies beyond a Double, EInvalidOp for an infinite step (0 x inf).
double snapToStep(double value, double step);

// The value a mouse at client column x sets: lo + (x * span) / (Width - 2) in long double, snapped
// to step when step > 0. No value for a range that is empty or reversed or a strip 2 pixels wide
// or narrower. Raises EOverflow when the mapped value lies beyond a Double (any finite limits map
// inside it between the strip's ends), EInvalidOp when an infinite limit makes it no number.
// Whether the strip holds the mouse is the caller's test: only moves between a press on the strip
// and its release map.
std::optional<double> gaugeDragValue(std::int32_t x, std::int32_t stripWidth, GaugeLimits limits,
                                     double step);

} // namespace vyk
