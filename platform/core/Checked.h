#pragma once
// Checked arithmetic: integer sums, differences and products that raise on overflow,
// narrowings that raise on loss, and float-to-integer conversions that raise on NaN or range.

#include "platform/core/Errors.h"

#include <cfenv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <utility>

namespace platform {

template <std::integral T> constexpr T checkedAdd(T a, T b) {
    T r{};
    if (__builtin_add_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}

template <std::integral T> constexpr T checkedSub(T a, T b) {
    T r{};
    if (__builtin_sub_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}

template <std::integral T> constexpr T checkedMul(T a, T b) {
    T r{};
    if (__builtin_mul_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}

// The value as a To, or ERangeError when it does not fit.
template <std::integral To, std::integral From> constexpr To narrow(From v) {
    if (!std::in_range<To>(v))
        throw ERangeError();
    return static_cast<To>(v);
}

namespace detail {
// Both bounds are exact in binary: [-2^63, 2^63).
inline bool fitsInt64(long double x) {
    return x >= -0x1p63L && x < 0x1p63L;
}
} // namespace detail

// Nearest integer, halves to the even neighbour; EInvalidOp for NaN or beyond 64 bits.
inline std::int64_t roundToInt64(long double x) {
    // A Double (most of what is rounded) is rounded as one: the same integer, without the x87
    // unit's slow rounding of a long double. Default rounding mode: to nearest, ties to even.
    const double d = static_cast<double>(x);
    const long double r = d == x ? std::nearbyint(d) : std::nearbyint(x);
    if (!detail::fitsInt64(r))
        throw EInvalidOp();
    return static_cast<std::int64_t>(r);
}

// Toward zero; EInvalidOp for NaN or beyond 64 bits.
inline std::int64_t truncToInt64(long double x) {
    const long double t = std::trunc(x);
    if (!detail::fitsInt64(t))
        throw EInvalidOp();
    return static_cast<std::int64_t>(t);
}

// a / b with the floating-point errors raised: EZeroDivide for x / 0, EInvalidOp for 0 / 0,
// NaN operands or inf / inf, EOverflow for a finite quotient too large for the type.
template <std::floating_point T> T checkedDivide(T a, T b) {
    if (std::isnan(a) || std::isnan(b) || (std::isinf(a) && std::isinf(b)) || (a == 0 && b == 0))
        throw EInvalidOp();
    if (b == 0)
        throw EZeroDivide();
    const T q = a / b;
    if (std::isinf(q) && !std::isinf(a))
        throw EOverflow();
    return q;
}

} // namespace platform
