#pragma once
// Scaling a stored layout from the text height it was designed for to the window font's actual
// one, as the class library does when it loads a form: positions and far edges are scaled (so
// neighbouring controls stay aligned) with the platform's MulDiv, rounding halves away from zero.

#include <cstdint>

namespace drelmor {

struct Bounds {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

// n * numerator / denominator, rounded to nearest with halves away from zero.
constexpr int mulDiv(int n, int numerator, int denominator) {
    const std::int64_t product = std::int64_t{n} * numerator;
    const std::int64_t half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

constexpr Bounds scaleBounds(Bounds b, int actual, int design) {
    const int left = mulDiv(b.left, actual, design);
    const int top = mulDiv(b.top, actual, design);
    return {left, top, mulDiv(b.left + b.width, actual, design) - left,
            mulDiv(b.top + b.height, actual, design) - top};
}

} // namespace drelmor
