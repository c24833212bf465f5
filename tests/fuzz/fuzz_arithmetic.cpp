// The checked arithmetic, the gauge strip's and the popup track bar's arithmetic against
// references in 128-bit integers and quadruple-precision floats (whose range and precision hold
// every intermediate of Double and long double exactly or nearly so), including which error is
// raised and when.
//
// Where the code under test may round a Double or long double intermediate, a result is accepted
// anywhere between the reference's roundings at a small tolerance either side; everything else,
// errors included, must match exactly.
//
// Input: repeated operation byte (modulo ArithmeticOp::Count) and its operands.

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzOps.h"
#include "Wide128.h"

#include "controls/model/GaugeMath.h"
#include "controls/model/TrackBarMath.h"
#include "platform/core/Checked.h"
#include "platform/core/Errors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

using fuzz::describe;
using fuzz::I128;
using fuzz::kDMax;
using fuzz::Q;

// The bounds are 128 bits wide so that an exact result is compared with them before it is
// narrowed: 2147483647 + 1 stays 2147483648 and is seen to lie past kI32Max, with nothing wrapped
// on the way.
constexpr I128 kI32Min = std::numeric_limits<std::int32_t>::min();
constexpr I128 kI32Max = std::numeric_limits<std::int32_t>::max();
constexpr I128 kI64Min = std::numeric_limits<std::int64_t>::min();
constexpr I128 kI64Max = std::numeric_limits<std::int64_t>::max();

// The outcome of a call, reduced to a value that can be compared. No reference below predicts
// Other, so a call that ends in it fails its check.
enum class Err { None, IntOverflow, Range, Overflow, ZeroDivide, InvalidOp, Other };

// The switch has no default, so a compiler that warns of unhandled enumerators points here when
// Err grows. Other leaves the switch and shares the last return with values outside the
// enumeration.
const char* nameOf(Err e) {
    switch (e) {
    case Err::None:
        return "no error";
    case Err::IntOverflow:
        return "EIntOverflow";
    case Err::Range:
        return "ERangeError";
    case Err::Overflow:
        return "EOverflow";
    case Err::ZeroDivide:
        return "EZeroDivide";
    case Err::InvalidOp:
        return "EInvalidOp";
    case Err::Other:
        break;
    }
    return "another exception";
}

// The callable hands its result over through a variable captured by reference. When the call
// throws, that assignment does not take place and the variable keeps its initial value, which is
// why the checks compare values only where the outcome is None.
template <class F> Err raised(F&& f) {
    try {
        f();
    } catch (const platform::EIntOverflow&) {
        return Err::IntOverflow;
    } catch (const platform::ERangeError&) {
        return Err::Range;
    } catch (const platform::EOverflow&) {
        return Err::Overflow;
    } catch (const platform::EZeroDivide&) {
        return Err::ZeroDivide;
    } catch (const platform::EInvalidOp&) {
        return Err::InvalidOp;
    } catch (...) {
        // An exception of a foreign type is turned into a value too: if it escaped, the run would
        // end without the report that names the operands.
        return Err::Other;
    }
    return Err::None;
}

// Where long double is narrower than Q this drops digits, so a reported value can look equal to a
// bound it just missed.
std::string describeQ(Q v) {
    return describe(static_cast<long double>(v));
}

// A NaN is the one value unequal to itself. The comparison needs no library overload for Q, but it
// does rely on IEEE rules and would stop working under options such as -ffast-math.
bool isNaN(Q v) {
    return v != v;
}

// A NaN compares false and comes back as it is, so callers test for it separately.
Q absQ(Q v) {
    return v < 0 ? -v : v;
}

// Half a unit in the last place above the largest Double: the least magnitude that a rounding
// to Double carries to infinity.
const Q kDoubleOverflow = static_cast<Q>(kDMax) + static_cast<Q>(0x1p970);

// ---- integer references ----

// An int32 result as the checked operations give it: the value, or EIntOverflow.
struct Checked32 {
    // The value counts only while this is None; step32 sets it to 0 along with an error.
    Err err = Err::None;
    I128 value = 0;
};

// Takes the next exact result of a chain. An earlier error wins over whatever r is: after an
// overflow a.value is 0, so add32 with 5 passes r = 5, which would fit, and the overflow is still
// what comes out.
Checked32 step32(const Checked32& a, I128 r) {
    if (a.err != Err::None)
        return a;
    if (r < kI32Min || r > kI32Max)
        return {Err::IntOverflow, 0};
    return {Err::None, r};
}

// The subtraction is done in 128 bits and judged afterwards: -2147483648 less 1 becomes
// -2147483649, which step32 turns into IntOverflow.
Checked32 sub32(const Checked32& a, I128 b) {
    return step32(a, a.value - b);
}
Checked32 add32(const Checked32& a, I128 b) {
    return step32(a, a.value + b);
}

// ---- rounding references ----

// y rounded to the nearest integer, halves to even, for |y| < 2^100.
I128 roundHalfEven(Q y) {
    // The cast is undefined for a value that 128 bits cannot hold, hence the bound on y. toInt64
    // and roundHeld both cut large values off before they call this.
    const auto i = static_cast<I128>(y); // toward zero
    // The fraction carries the sign of y, so the two tests below handle one side of zero each. 2.5
    // gives 2 and 0.5 and stays 2, 3.5 goes to 4, -2.5 stays -2 and -3.5 goes to -4; i & 1 finds
    // odd negative numbers as well.
    const Q frac = y - static_cast<Q>(i);
    const Q half = 0.5;
    if (frac > half || (frac == half && (i & 1) != 0))
        return i + 1;
    if (frac < -half || (frac == -half && (i & 1) != 0))
        return i - 1;
    return i;
}

// round(y) held in 32 bits: limited to the 32-bit range first.
I128 roundHeld(Q y) {
    // Limiting comes before rounding, so infinities end at the bounds and 2147483647.5 gives
    // 2147483647, not one more. A NaN passes both comparisons and would reach the cast in
    // roundHalfEven, so a caller has to rule it out first.
    if (y < static_cast<Q>(kI32Min))
        return kI32Min;
    if (y > static_cast<Q>(kI32Max))
        return kI32Max;
    return roundHalfEven(y);
}

// The integers that rounding anything within tol of r gives, each held in 32 bits.
struct IntRange {
    // Both ends belong to the range. Rounding never reverses an order, so lo stays at or below hi
    // when both come from heldRoundings.
    I128 lo = 0;
    I128 hi = 0;
    bool contains(I128 v) const { return lo <= v && v <= hi; }
};

IntRange heldRoundings(Q r, Q tol) {
    // An infinite r comes with an infinite tolerance from doubleTolerance, and infinity less
    // infinity is NaN, which roundHeld must not get. At this size both ends are limited to the
    // same 32-bit bound anyway.
    if (absQ(r) > static_cast<Q>(0x1p40)) // far beyond 32 bits, infinities included
        return {roundHeld(r), roundHeld(r)};
    // The two ends differ only when a halfway point lies within the tolerance: 2.4 gives 2 .. 2,
    // while 2.5 gives 2 .. 3, as a rounding error to either side decides the result.
    return {roundHeld(r - tol), roundHeld(r + tol)};
}

// Clamps both ends, so 200 .. 201 capped at 200 becomes 200 .. 200. std::clamp requires lowest not
// to exceed highest; callers must keep to that.
IntRange capped(IntRange r, I128 lowest, I128 highest) {
    return {std::clamp(r.lo, lowest, highest), std::clamp(r.hi, lowest, highest)};
}

// std::to_string has no overload for 128-bit integers. The ends are held in 32 bits, so the cast
// loses nothing.
std::string describe(IntRange r) {
    return std::to_string(static_cast<long long>(r.lo)) + " .. " +
           std::to_string(static_cast<long long>(r.hi));
}

// The relative error that a few Double operations may leave, and its absolute floor.
Q doubleTolerance(Q r) {
    // For r = 255 this is 256 * 2^-48, that is 2^-40. The added 1 matters near zero: there the + 1
    // of scaledPlusOne has cancelled a quotient near -1, and the error left over is in proportion
    // to that quotient, not to r.
    return (absQ(r) + 1) * static_cast<Q>(0x1p-48);
}

// ---- checked integers ----

template <class T> void checkedOp(T a, T b, int which) {
    // One operand is widened before the operation, since in T the sum could already overflow. Even
    // the largest 64-bit product, -2^63 times itself, is 2^126 and fits. A selector other than 0
    // and 1 multiplies, here and in the call below.
    const I128 exact = which == 0 ? I128{a} + b : which == 1 ? I128{a} - b : I128{a} * b;
    const bool fits =
        exact >= std::numeric_limits<T>::min() && exact <= std::numeric_limits<T>::max();
    T got{};
    const Err err = raised([&] {
        got = which == 0   ? platform::checkedAdd(a, b)
              : which == 1 ? platform::checkedSub(a, b)
                           : platform::checkedMul(a, b);
    });
    FUZZ_CHECK(err == (fits ? Err::None : Err::IntOverflow),
               "checked op " << which << " of " << static_cast<long long>(a) << ", "
                             << static_cast<long long>(b) << ": " << nameOf(err));
    // The cast of exact back to T is meaningful only when it fits; otherwise the raised error was
    // the whole expected result.
    if (fits)
        FUZZ_CHECK(got == static_cast<T>(exact),
                   "checked op " << which << " gave " << static_cast<long long>(got));
}

template <class To, class From> void checkNarrow(From v) {
    // Value and limits are all compared in 128 bits, because the usual conversions would turn -1
    // into 4294967295 next to an unsigned 32-bit limit. So -1 is expected to fail for uint32_t and
    // 4294967295 to pass.
    const bool fits = I128{v} >= I128{std::numeric_limits<To>::min()} &&
                      I128{v} <= I128{std::numeric_limits<To>::max()};
    To got{};
    const Err err = raised([&] { got = platform::narrow<To>(v); });
    FUZZ_CHECK(err == (fits ? Err::None : Err::Range),
               "narrow of " << static_cast<long long>(v) << ": " << nameOf(err));
    // Compared in the wide type again, so that a changed sign shows as well as lost bits.
    if (fits)
        FUZZ_CHECK(I128{got} == I128{v},
                   "narrow of " << static_cast<long long>(v) << " changed it");
}

// Random 64-bit patterns seldom lie near the limits, where the checked operations change their
// outcome. Two of the four choices therefore aim at the 65536 values next to each end.
std::int64_t wideInt(fuzz::Input& in) {
    switch (in.byte() % 4) {
    case 0:
        return in.int32();
    case 1:
        return static_cast<std::int64_t>(in.u64());
    case 2:
        // The mask makes the offset 0 to 65535 even for a negative operand (-1 gives 65535), so
        // this sum cannot pass the lower limit and the difference below cannot pass the upper one.
        return std::numeric_limits<std::int64_t>::min() + (in.int32() & 0xFFFF);
    default:
        return std::numeric_limits<std::int64_t>::max() - (in.int32() & 0xFFFF);
    }
}

// ---- float to integer ----

// A valid long double: a Double, a Double plus a small fraction, or 80 raw bits with the
// explicit integer bit set as the format wants it.
long double extended(fuzz::Input& in) {
    switch (in.byte() % 3) {
    case 0:
        return in.number();
    case 1:
        // The offset runs from -0.5 for byte 0 to 127/256 for byte 255. Where long double has more
        // precision than Double, a whole number such as 2^53 thus gets a fraction that no Double
        // could hold, halves included.
        return static_cast<long double>(in.number()) + (static_cast<int>(in.byte()) - 128) / 256.0L;
    default: {
        // Mantissa first, then sign and exponent: this reading order is part of the input's form,
        // and stored inputs depend on it.
        std::uint64_t mantissa = in.u64();
        const std::uint16_t signExp = in.u16();
        // In the 80-bit format an exponent field of 0 means zero or a denormal, with the integer
        // bit clear; every other exponent needs it set. Random bits would often break that rule
        // and give patterns the processor treats as invalid operands.
        if ((signExp & 0x7FFF) == 0)
            mantissa &= ~(std::uint64_t{1} << 63);
        else
            mantissa |= std::uint64_t{1} << 63;
        // std::bit_cast needs an array of exactly the type's size. long double may be larger than
        // the ten bytes filled here, and the rest stays zero.
        std::array<std::uint8_t, sizeof(long double)> bytes{};
        for (int i = 0; i < 8; ++i)
            bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(mantissa >> (8 * i));
        bytes[8] = static_cast<std::uint8_t>(signExp);
        bytes[9] = static_cast<std::uint8_t>(signExp >> 8);
        return std::bit_cast<long double>(bytes);
    }
    }
}

// The 64-bit integer a float conversion gives, or EInvalidOp.
struct ToInt {
    Err err = Err::None;
    I128 value = 0;
};

ToInt toInt64(Q x, bool roundIt) {
    // This comes before the cast, for which NaN and huge values are undefined. Nothing valid is
    // lost, as 2^100 is far outside 64 bits.
    if (isNaN(x) || absQ(x) >= static_cast<Q>(0x1p100))
        return {Err::InvalidOp, 0};
    const I128 i = roundIt ? roundHalfEven(x) : static_cast<I128>(x);
    // The range is tested after the rounding, so the mode can decide: 9223372036854775807.5
    // truncates to the largest int64 but rounds to 9223372036854775808, which is InvalidOp.
    if (i < kI64Min || i > kI64Max)
        return {Err::InvalidOp, 0};
    return {Err::None, i};
}

void checkToInt(long double x) {
    for (const bool roundIt : {true, false}) {
        const ToInt expected = toInt64(static_cast<Q>(x), roundIt);
        std::int64_t got = 0;
        const Err err =
            raised([&] { got = roundIt ? platform::roundToInt64(x) : platform::truncToInt64(x); });
        // The outcome has to match in every case, the value only when nothing was raised; after an
        // error got still holds its initial 0. Most of the checks below have this shape.
        FUZZ_CHECK(err == expected.err && (err != Err::None || got == expected.value),
                   (roundIt ? "roundToInt64(" : "truncToInt64(")
                       << describe(x) << ") gave " << nameOf(err) << " " << got << ", expected "
                       << nameOf(expected.err) << " " << static_cast<long long>(expected.value));
    }
}

// ---- floating-point division and the snap ----

struct FloatResult {
    Err err = Err::None;
    double value = 0;
};

// Stricter than ==: 0.0 and -0.0 differ, and a NaN matches only a NaN of the same bits. It suits
// results for which one rounding alone is right.
bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// a / b with the floating-point errors. A quotient rounded to __float128 and then to Double is
// the Double quotient itself: 113 bits are more than twice 53 plus 2.
FloatResult divideRef(double a, double b) {
    // Tested before the zero divisor below, as 0 / 0 is an invalid operation and not a division by
    // zero.
    if (std::isnan(a) || std::isnan(b) || (std::isinf(a) && std::isinf(b)) || (a == 0 && b == 0))
        return {Err::InvalidOp, 0};
    // An infinite dividend gets here as well as a finite one, so infinity / 0 counts as
    // ZeroDivide.
    if (b == 0)
        return {Err::ZeroDivide, 0};
    const auto q = static_cast<double>(static_cast<Q>(a) / static_cast<Q>(b));
    // Only a finite dividend can overflow: 1e308 / 0.1 is Overflow, while infinity / 2 is infinity
    // without an error. A quotient too small for Double becomes 0 or a denormal and is no error
    // either.
    if (std::isinf(q) && !std::isinf(a))
        return {Err::Overflow, 0};
    return {Err::None, q};
}

void checkDivide(double a, double b) {
    const FloatResult expected = divideRef(a, b);
    double got = 0;
    const Err err = raised([&] { got = platform::checkedDivide(a, b); });
    FUZZ_CHECK(err == expected.err && (err != Err::None || sameBits(got, expected.value)),
               "checkedDivide(" << describe(a) << ", " << describe(b) << ") gave " << nameOf(err)
                                << " " << describe(got) << ", expected " << nameOf(expected.err)
                                << " " << describe(expected.value));
}

// The nearest multiple of step from zero: the count rounded half to even in 64 bits, the multiple
// a Double product (exact in __float128, so rounded once).
FloatResult snapRef(double value, double step) {
    // The division's errors are the snap's own, so a step of 0 gives ZeroDivide, or InvalidOp when
    // the value is 0 too. A value of 7.5 with step 2 gives 3.75, count 4 and result 8; 5 with step
    // 2 gives 2.5, count 2 and result 4.
    const FloatResult q = divideRef(value, step);
    if (q.err != Err::None)
        return q;
    // An infinite quotient, or a count beyond 64 bits such as 1e20 with step 1, ends here as
    // InvalidOp.
    const ToInt count = toInt64(static_cast<Q>(q.value), true);
    if (count.err != Err::None)
        return {count.err, 0};
    // Going through the integer drops the sign of a zero count: -0.2 with step 1 gives 0.0 and not
    // -0.0, a difference sameBits would report.
    const auto multiple = static_cast<double>(static_cast<std::int64_t>(count.value));
    const auto snapped = static_cast<double>(static_cast<Q>(multiple) * static_cast<Q>(step));
    // This takes an infinite step: 5 divided by infinity is 0, the count is 0, and 0 times
    // infinity is NaN.
    if (std::isnan(snapped))
        return {Err::InvalidOp, 0};
    // Rounding the count up can carry the product out of range: 1.7e308 with step 1e308 has count
    // 2, and 2e308 is no Double.
    if (std::isinf(snapped))
        return {Err::Overflow, 0};
    return {Err::None, snapped};
}

void checkSnap(double value, double step) {
    const FloatResult expected = snapRef(value, step);
    double got = 0;
    const Err err = raised([&] { got = vyk::snapToStep(value, step); });
    FUZZ_CHECK(err == expected.err && (err != Err::None || sameBits(got, expected.value)),
               "snapToStep(" << describe(value) << ", " << describe(step) << ") gave "
                             << nameOf(err) << " " << describe(got) << ", expected "
                             << nameOf(expected.err) << " " << describe(expected.value));
}

// ---- gauge positions and the colour fraction ----

// (a - b) * k / (c - d) + 1, exactly enough.
Q scaledPlusOne(double a, double b, double k, double c, double d) {
    // Each difference has its first operand widened, so the distance from -kDMax to kDMax stays
    // finite. With a = 50, b = 0, k = 200 and 0 to 100 as the divisor's range the result is 101; a
    // = b gives 1.
    return (static_cast<Q>(a) - b) * static_cast<Q>(k) / (static_cast<Q>(c) - d) + 1;
}

struct PosRef {
    Err err = Err::None;
    IntRange range;
};

PosRef gaugePosRef(double x, vyk::GaugeLimits limits, std::int32_t trackLength) {
    // This difference is left in Double on purpose of matching: equal infinities give NaN and
    // count as not proper, like hi at or below lo. The scale is then 100 units from lo: with lo =
    // hi = 5, x = 30 and a track of 200 the position is 51.
    const bool proper = limits.hi - limits.lo > 0;
    const Q r = proper ? scaledPlusOne(x, limits.lo, trackLength, limits.hi, limits.lo)
                       : scaledPlusOne(x, limits.lo, trackLength, 100, 0);
    // Infinite operands can end in infinity less infinity, or in infinity over infinity. This has
    // to be sorted out before heldRoundings, which cannot take a NaN.
    if (isNaN(r))
        return {Err::InvalidOp, {}};
    // Only the upper side is capped at the track: x at hi gives 201 on a track of 200 and is held
    // to 200, while x = -50 in 0 to 100 gives -99 and stays negative.
    return {Err::None, capped(heldRoundings(r, doubleTolerance(r)), kI32Min, trackLength)};
}

void checkGaugePos(double x, vyk::GaugeLimits limits, std::int32_t trackLength) {
    const PosRef expected = gaugePosRef(x, limits, trackLength);
    std::int32_t got = 0;
    const Err err = raised([&] { got = vyk::gaugePos(x, limits, trackLength); });
    FUZZ_CHECK(err == expected.err && (err != Err::None || expected.range.contains(got)),
               "gaugePos(" << describe(x) << ", {" << describe(limits.lo) << ", "
                           << describe(limits.hi) << "}, " << trackLength << ") gave "
                           << nameOf(err) << " " << got << ", expected " << nameOf(expected.err)
                           << " " << describe(expected.range));
}

// Plain mode scales as gaugePosRef does, with 256 for the track. Around a centre, each side is
// measured outward from the centre to its own limit: with -50 to 50 and centre 0, a value of -25
// gives 25 * 256 / 50 + 1 = 129.
PosRef gaugeFractionRef(double vc, vyk::GaugeLimits limits, double centre, vyk::GaugeMode mode) {
    Q r = 0;
    if (mode == vyk::GaugeMode::Plain) {
        const bool proper = limits.hi - limits.lo > 0;
        r = proper ? scaledPlusOne(vc, limits.lo, 256, limits.hi, limits.lo)
                   : scaledPlusOne(vc, limits.lo, 256, 100, 0);
    } else if (vc > centre) {
        r = scaledPlusOne(vc, centre, 256, limits.hi, centre);
    } else {
        // A value equal to the centre comes here and gives 1, except when the centre is also the
        // lower limit: then it is 0 / 0, a NaN, and InvalidOp is expected.
        r = scaledPlusOne(centre, vc, 256, centre, limits.lo);
    }
    if (isNaN(r))
        return {Err::InvalidOp, {}};
    // 1 is the fraction at the start of the scale and 257 the one at its end, where the added 1
    // comes on top of the full 256.
    return {Err::None, capped(heldRoundings(r, doubleTolerance(r)), 1, 257)};
}

void checkGaugeFraction(double vc, vyk::GaugeLimits limits, double centre, vyk::GaugeMode mode) {
    const PosRef expected = gaugeFractionRef(vc, limits, centre, mode);
    std::int32_t got = 0;
    const Err err = raised([&] { got = vyk::gaugeFraction(vc, limits, centre, mode); });
    FUZZ_CHECK(err == expected.err && (err != Err::None || expected.range.contains(got)),
               "gaugeFraction(" << describe(vc) << ", {" << describe(limits.lo) << ", "
                                << describe(limits.hi) << "}, " << describe(centre) << ", "
                                << static_cast<int>(mode) << ") gave " << nameOf(err) << " " << got
                                << ", expected " << nameOf(expected.err) << " "
                                << describe(expected.range));
}

// ---- the colour blend ----

struct ChannelRef {
    Err err = Err::None;
    int value = 0;
};

ChannelRef blendChannelRef(std::uint8_t c1, std::uint8_t c2, std::int32_t f) {
    // The product must fit 32 bits before it is divided: 255 * 8421505 is 2147483775 and
    // overflows, though the quotient would be small. An ordinary case: from 200 to 100 with f =
    // 129 the product is -12900, the quotient -50 and the channel 150.
    const I128 product = (I128{c2} - c1) * f;
    if (product < kI32Min || product > kI32Max)
        return {Err::IntOverflow, 0};
    const I128 channel = c1 + product / 256; // C++ division truncates toward zero
    // Reached only when the product fits, so IntOverflow has precedence over Range: from 0 to 255
    // with f = 512 the channel would be 510.
    if (channel < 0 || channel > 255)
        return {Err::Range, 0};
    return {Err::None, static_cast<int>(channel)};
}

void checkBlendChannel(std::uint8_t c1, std::uint8_t c2, std::int32_t f) {
    const ChannelRef expected = blendChannelRef(c1, c2, f);
    int got = 0;
    const Err err = raised([&] { got = vyk::blendChannel(c1, c2, f); });
    FUZZ_CHECK(err == expected.err && (err != Err::None || got == expected.value),
               "blendChannel(" << int{c1} << ", " << int{c2} << ", " << f << ") gave "
                               << nameOf(err) << " " << got << ", expected " << nameOf(expected.err)
                               << " " << expected.value);
}

// ---- the whole bar ----

void checkGaugeBar(const vyk::GaugeInputs& in) {
    using platform::blueOf;
    using platform::greenOf;
    using platform::redOf;
    // The steps in the order the bar takes them; the first error is the one raised.
    Err expectedErr = Err::None;
    const auto first = [&](Err e) {
        if (expectedErr == Err::None)
            expectedErr = e;
    };
    // The difference and the subtraction of 1 are separate 32-bit steps, so either can overflow.
    // The rectangle comes from unrestricted input, and right may lie left of left.
    const Checked32 w = sub32(step32({}, I128{in.client.right} - in.client.left), 1);
    first(w.err);
    const Checked32 barBottom = add32(step32({}, I128{in.client.bottom} - in.client.top), 1);
    first(barBottom.err);
    // Both gauge bounds at zero, -0.0 included, mean that the gauge has no limits of its own and
    // takes the value's.
    const vyk::GaugeLimits limits = (in.gaugeMinValue == 0 && in.gaugeMaxValue == 0)
                                        ? vyk::GaugeLimits{in.minValue, in.maxValue}
                                        : vyk::GaugeLimits{in.gaugeMinValue, in.gaugeMaxValue};
    // After an error w.value is 0 and this length means nothing; the references that use it are
    // skipped then.
    const auto trackLength = static_cast<std::int32_t>(w.value);
    // Strict on both sides, so a centre on a limit, or a NaN, leaves the gauge in plain mode. The
    // divisors around the centre would otherwise be able to reach zero.
    const bool aroundCentre = limits.lo < in.centre && in.centre < limits.hi;
    const vyk::GaugeMode mode = aroundCentre ? vyk::GaugeMode::AroundCentre : vyk::GaugeMode::Plain;
    // Two plain comparisons, as std::clamp is undefined when lo exceeds hi, which the input
    // allows. Their order then decides: with lo = 10 and hi = 0 a value of 5 is raised to 10 and
    // lowered to 0.
    double vc = in.value;
    if (vc < limits.lo)
        vc = limits.lo;
    if (vc > limits.hi)
        vc = limits.hi;
    PosRef valuePos;
    PosRef centrePos;
    PosRef fraction;
    if (expectedErr == Err::None) {
        // The position takes the value as given and only the colour fraction takes the limited
        // one, so a value below lo still gets a position to the left of the scale.
        valuePos = gaugePosRef(in.value, limits, trackLength);
        first(valuePos.err);
        if (aroundCentre) {
            centrePos = gaugePosRef(in.centre, limits, trackLength);
            first(centrePos.err);
        }
        fraction = gaugeFractionRef(vc, limits, in.centre, mode);
        first(fraction.err);
    }

    vyk::GaugeBar bar;
    const Err err = raised([&] { bar = vyk::computeGaugeBar(in); });
    FUZZ_CHECK(err == expectedErr,
               "computeGaugeBar gave " << nameOf(err) << ", expected " << nameOf(expectedErr));
    // From here on the expected outcome is None as well, so w, barBottom and the references all
    // hold real values.
    if (err != Err::None)
        return;
    FUZZ_CHECK(bar.bar.top == in.client.top && bar.bar.bottom == barBottom.value,
               "bar rows " << bar.bar.top << ".." << bar.bar.bottom);
    // The positions the bar was built from, each checked against the reference.
    const std::int32_t pv = vyk::gaugePos(in.value, limits, trackLength);
    // The reference gives a span of accepted pixels, not a single one. The edges below are
    // therefore compared exactly with the code's own gaugePos, which is first held to that span
    // here.
    FUZZ_CHECK(valuePos.range.contains(pv), "value position " << pv);
    if (aroundCentre) {
        // The presence of the marker is checked first because the lines after it dereference the
        // optional.
        FUZZ_CHECK(bar.markerX.has_value() && centrePos.range.contains(*bar.markerX),
                   "centre marker");
        FUZZ_CHECK(bar.bar.left == std::min(pv, *bar.markerX) &&
                       bar.bar.right == std::max(pv, *bar.markerX),
                   "around-centre bar " << bar.bar.left << ".." << bar.bar.right);
        // Around a centre this goes by the values, not the pixels: a value just off the centre
        // counts as filled even when both round to the same position.
        FUZZ_CHECK(bar.filled == (in.value != in.centre), "filled " << bar.filled);
        FUZZ_CHECK(bar.markerTop == in.client.top && bar.markerBottom == barBottom.value,
                   "marker rows");
    } else {
        FUZZ_CHECK(!bar.markerX.has_value(), "a marker in plain mode");
        FUZZ_CHECK(bar.bar.left == in.client.left && bar.bar.right == pv,
                   "plain bar " << bar.bar.left << ".." << bar.bar.right << ", value at " << pv);
        // In plain mode it goes by the position. A value at the lower limit stands at 1 and is
        // filled, given a track of at least 1; one far enough below it has a position of 0 or less
        // and is not.
        FUZZ_CHECK(bar.filled == (pv > 0), "filled " << bar.filled);
    }
    const std::int32_t f = vyk::gaugeFraction(vc, limits, in.centre, mode);
    FUZZ_CHECK(fraction.range.contains(f), "fraction " << f);
    FUZZ_CHECK(bar.color == vyk::blendColor(in.beginColor, in.endColor, f), "bar colour");
    // No channel leaves the span between the two colours' channels.
    for (const auto channel : {redOf, greenOf, blueOf}) {
        const int c = channel(bar.color);
        const int b = channel(in.beginColor);
        const int e = channel(in.endColor);
        // Either end may be the larger. The bound holds up to the largest fraction: 255 * 257 is
        // 65535, and divided by 256 that truncates to 255, so the extra 1 in 257 does not carry a
        // channel past its end colour.
        FUZZ_CHECK(std::min(b, e) <= c && c <= std::max(b, e),
                   "channel " << c << " outside " << b << ".." << e);
    }
}

// ---- the gauge drag ----

// What a mapped value rounds to in Double, or its error; `either` when the mapping's own rounding
// (at most `slack`) could carry it to the other side of the Double range's end.
struct MappedRef {
    Err err = Err::None;
    Q value = 0;
    Q slack = 0;
    bool either = false;
};

MappedRef mappedRef(Q exact, Q slack) {
    if (isNaN(exact))
        return {Err::InvalidOp, 0, slack, false};
    const Q magnitude = absQ(exact);
    // At exactly the halfway point a rounding to even already goes to infinity, hence >= and not
    // >.
    const bool beyond = magnitude >= kDoubleOverflow;
    // With infinite limits both the distance and the slack are infinite, so that case counts as
    // near too.
    const bool near = absQ(magnitude - kDoubleOverflow) <= slack;
    return {beyond ? Err::Overflow : Err::None, exact, slack, near};
}

void checkMapped(const char* what, const MappedRef& expected, Err err, double got) {
    // Next to the end of the range both outcomes are accepted, and the value is not compared. Any
    // other error still goes on to fail below.
    if (expected.either && (err == Err::None || err == Err::Overflow))
        return;
    FUZZ_CHECK(err == expected.err, what << " gave " << nameOf(err) << ", expected "
                                         << nameOf(expected.err) << " near "
                                         << describeQ(expected.value));
    if (err != Err::None)
        return;
    // mappedRef turns a NaN into InvalidOp, so this is for a caller that fills in MappedRef
    // itself, as checkValueAtThumbPixel does with infinite bounds.
    if (isNaN(expected.value)) {
        FUZZ_CHECK(std::isnan(got), what << " = " << describe(got) << ", expected no number");
        return;
    }
    if (std::isinf(got) || absQ(expected.value) >= kDoubleOverflow) {
        // An infinity is right only for an exact value beyond the range and with the same sign; a
        // finite result for such a value fails, as does an infinity for one within the range.
        const bool sameInfinity = std::isinf(got) && absQ(expected.value) >= kDoubleOverflow &&
                                  (got < 0) == (expected.value < 0);
        FUZZ_CHECK(sameInfinity,
                   what << " = " << describe(got) << ", expected " << describeQ(expected.value));
        return;
    }
    // The step toward zero is at least half the step away from it, even at a power of two, so it
    // covers the error of rounding to nearest. At got = 0 nextafter gives no step at all, and the
    // smallest denormal stands in.
    const Q ulp = static_cast<Q>(std::fabs(std::nextafter(got, 0.0) - got)) +
                  static_cast<Q>(std::numeric_limits<double>::denorm_min());
    FUZZ_CHECK(absQ(static_cast<Q>(got) - expected.value) <= expected.slack + ulp,
               what << " = " << describe(got) << ", expected " << describeQ(expected.value));
}

// gaugeDragValue as a flag and a value (GCC warns of std::optional filled inside a lambda).
struct Drag {
    Err err = Err::None;
    bool maps = false;
    double value = 0;
};

// An empty optional becomes maps = false with value 0, which keeps it apart from a drag that
// really gives 0.
Drag drag(std::int32_t x, std::int32_t width, vyk::GaugeLimits limits, double step) {
    Drag d;
    d.err = raised([&] {
        const std::optional<double> v = vyk::gaugeDragValue(x, width, limits, step);
        d.maps = v.has_value();
        d.value = v.value_or(0);
    });
    return d;
}

void checkGaugeDrag(std::int32_t x, std::int32_t width, vyk::GaugeLimits limits, double step) {
    const Drag unsnapped = drag(x, width, limits, 0);
    // Written as a negation so that limits whose difference is NaN fall in here with the reversed
    // ones. A width of 2 would make the divisor below zero.
    if (!(width > 2 && limits.hi - limits.lo > 0)) {
        FUZZ_CHECK(unsnapped.err == Err::None && !unsnapped.maps,
                   "gaugeDragValue(" << x << ", " << width << ", {" << describe(limits.lo) << ", "
                                     << describe(limits.hi) << "}) maps");
        return;
    }
    const Q span = static_cast<Q>(limits.hi) - limits.lo;
    // x = 0 gives lo and x = width - 2 gives hi: at width 102 with 0 to 50, x = 30 gives 15.
    // Nothing limits x, so -10 is expected to give -5.
    const Q moved = static_cast<Q>(x) * span / (width - 2);
    // long double keeps 64 bits of each of the three operations.
    const Q slack = (absQ(static_cast<Q>(limits.lo)) + absQ(moved)) * static_cast<Q>(0x1p-61);
    const MappedRef expected = mappedRef(static_cast<Q>(limits.lo) + moved, slack);
    FUZZ_CHECK(unsnapped.err != Err::None || unsnapped.maps, "gaugeDragValue gave no value");
    checkMapped("gaugeDragValue", expected, unsnapped.err, unsnapped.value);

    // Snapped: the unsnapped value snapped, or the unsnapped value's error.
    const Drag snapped = drag(x, width, limits, step);
    // The snap is checked to the last bit, while the reference for the unsnapped value is good
    // only to within the slack. So the expected snap starts from the value the code itself gave,
    // which has passed its own check above.
    FloatResult expectedSnap{unsnapped.err, unsnapped.value};
    // A step of 0, a negative one or a NaN leaves the value as it was.
    if (unsnapped.err == Err::None && step > 0)
        expectedSnap = snapRef(unsnapped.value, step);
    FUZZ_CHECK(snapped.err == expectedSnap.err &&
                   (snapped.err != Err::None || sameBits(snapped.value, expectedSnap.value)),
               "gaugeDragValue(" << x << ", " << width << ", {" << describe(limits.lo) << ", "
                                 << describe(limits.hi) << "}, " << describe(step) << ") gave "
                                 << nameOf(snapped.err) << " " << describe(snapped.value)
                                 << ", expected " << nameOf(expectedSnap.err) << " "
                                 << describe(expectedSnap.value));
}

// ---- the track bar ----

void checkTrackBarRatio(double minValue, double maxValue, double value) {
    std::int32_t got = 0;
    const Err err = raised([&] { got = vyk::trackBarRatio(minValue, maxValue, value); });
    // Without a proper range, NaN bounds included, the scale is 100 units from minValue: with both
    // bounds 5, a value of 30 gives a ratio of 250.
    const Q span = maxValue > minValue ? static_cast<Q>(maxValue) - minValue : Q{100};
    Q p = (static_cast<Q>(value) - minValue) * 1000 / span;
    Err expectedErr = Err::None;
    IntRange expected;
    if (isNaN(p)) {
        expectedErr = Err::InvalidOp;
    } else {
        // The NaN test has to come first, as a NaN would pass through the clamp and on to an
        // integer cast. Infinities end at 0 or 1000, so a fixed tolerance is enough, and at those
        // two ends it does not widen the accepted range.
        p = std::clamp(p, Q{0}, Q{1000});
        expected = heldRoundings(p, static_cast<Q>(0x1p-40));
    }
    FUZZ_CHECK(err == expectedErr && (err != Err::None || expected.contains(got)),
               "trackBarRatio(" << describe(minValue) << ", " << describe(maxValue) << ", "
                                << describe(value) << ") gave " << nameOf(err) << " " << got
                                << ", expected " << nameOf(expectedErr) << " "
                                << describe(expected));
}

// A vertical bar counts from the other end, and the subtraction can overflow for a strongly
// negative ratio: -2147482647 gives exactly 2147483647, and one less is IntOverflow.
void checkTrackBarPosition(std::int32_t ratio, vyk::TrackBarOrientation orientation) {
    const Checked32 expected = orientation == vyk::TrackBarOrientation::Vertical
                                   ? step32({}, 1000 - I128{ratio})
                                   : Checked32{Err::None, ratio};
    std::int32_t got = 0;
    const Err err = raised([&] { got = vyk::trackBarPosition(ratio, orientation); });
    FUZZ_CHECK(err == expected.err && (err != Err::None || got == expected.value),
               "trackBarPosition(" << ratio << ") gave " << nameOf(err) << " " << got);
    // The same operand serves as an arbitrary width here: 20 becomes 50 and 500 becomes 300.
    const std::int32_t width = vyk::limitTrackBarWidth(ratio);
    FUZZ_CHECK(width == std::clamp(ratio, 50, 300), "limitTrackBarWidth(" << ratio << ")");
}

// Two in-range coordinates can be too far apart: 2147483647 less -1 does not fit and is expected
// to raise IntOverflow.
void checkPopupSlide(std::int32_t press, std::int32_t thumbMiddle) {
    const Checked32 expected = step32({}, I128{press} - thumbMiddle);
    std::int32_t got = 0;
    const Err err = raised([&] { got = vyk::popupSlideCoordinate(press, thumbMiddle); });
    FUZZ_CHECK(err == expected.err && (err != Err::None || got == expected.value),
               "popupSlideCoordinate(" << press << ", " << thumbMiddle << ") gave " << nameOf(err)
                                       << " " << got);
}

void checkPopupCorner(const vyk::ButtonGeometry& button, vyk::ScreenPoint origin,
                      vyk::TrackBarOrientation orientation) {
    // Only a vertical bar adds the button's width; a horizontal one keeps the left edge, and no
    // step is taken that could fail.
    const Checked32 cornerX = orientation == vyk::TrackBarOrientation::Vertical
                                  ? step32({}, I128{button.left} + button.width)
                                  : Checked32{Err::None, button.left};
    const Checked32 x = add32(cornerX, origin.x);
    // The order of the sums is part of what is checked: with origin.y = 2147483647, top = 1 and
    // height = -1 the total would fit, but the first sum overflows and its error stays.
    const Checked32 y = add32(step32({}, I128{origin.y} + button.top), button.height);
    const Err expectedErr = x.err != Err::None ? x.err : y.err;
    vyk::ScreenPoint got;
    const Err err = raised([&] { got = vyk::popupCorner(button, origin, orientation); });
    FUZZ_CHECK(err == expectedErr && (err != Err::None || (got.x == x.value && got.y == y.value)),
               "popupCorner gave " << nameOf(err) << " " << got.x << ", " << got.y);
}

// Where the thumb's middle stands: atZero + floor(span * position / 1000 + 1/2), the doubled
// product and its sum held in 64 bits, the pixel in 32.
struct PixelRef {
    Err err = Err::None;
    I128 value = 0;
};

PixelRef thumbPixelRef(std::int32_t position, const vyk::ThumbTravel& travel) {
    // The span can need 33 bits and the doubled product more than 64, so both are formed in 128
    // bits and tested afterwards.
    const I128 span = I128{travel.atMax} - travel.atZero;
    const I128 product = 2 * span * position;
    // The 1000 is the half of the rounding, on the doubled scale of 2000. For a travel of 10 to
    // 110 and position 255: 51000 + 1000 = 52000, divided by 2000 is 26, and the pixel is 36.
    const I128 twice = product + 1000;
    if (product < kI64Min || product > kI64Max || twice < kI64Min || twice > kI64Max)
        return {Err::IntOverflow, 0};
    // floor(twice / 2000): C++ division truncates toward zero.
    I128 offset = twice / 2000;
    // Needed when atMax lies below atZero: from 110 to 10 at position 250, twice is -49000, the
    // division gives -24 and the floor is -25, so the pixel is 85.
    if (twice % 2000 != 0 && twice < 0)
        --offset;
    const I128 pixel = travel.atZero + offset;
    // The final narrowing to 32 bits fails with Range, unlike the 64-bit steps above, which fail
    // with IntOverflow.
    if (pixel < kI32Min || pixel > kI32Max)
        return {Err::Range, 0};
    return {Err::None, pixel};
}

void checkThumbPixel(std::int32_t position, const vyk::ThumbTravel& travel) {
    const PixelRef expected = thumbPixelRef(position, travel);
    std::int32_t got = 0;
    const Err err = raised([&] { got = vyk::thumbPixel(position, travel); });
    FUZZ_CHECK(err == expected.err && (err != Err::None || got == expected.value),
               "thumbPixel(" << position << ", {" << travel.atZero << ", " << travel.atMax
                             << "}) gave " << nameOf(err) << " " << got << ", expected "
                             << nameOf(expected.err) << " "
                             << static_cast<long long>(expected.value));
}

// Called only with the two ends, 0 and 1000, so the subtraction cannot overflow. For a vertical
// bar it swaps them: the minimum is shown at position 1000.
std::int32_t sliderPosition(std::int32_t ratio, vyk::TrackBarOrientation orientation) {
    return orientation == vyk::TrackBarOrientation::Vertical ? 1000 - ratio : ratio;
}

// The range holds enough Doubles for every pixel of a travel of up to 1000 to have its own value.
bool denseRange(double minValue, double maxValue) {
    // The negated comparison rejects NaN bounds along with empty and reversed ranges.
    if (!(minValue < maxValue) || !std::isfinite(minValue) || !std::isfinite(maxValue))
        return false;
    const double largest = std::max(std::fabs(minValue), std::fabs(maxValue));
    // Doubles are spaced widest at the larger magnitude, so this is the coarsest step in the
    // range. At kDMax the next value is infinity, and the range is then not dense.
    const double ulp = std::nextafter(largest, fuzz::kDInf) - largest;
    // 2^20 steps leave about a thousand Doubles to each of 1000 pixels. 0 to 1 passes; 1e16 to
    // 1e16 + 1000 has steps of 2, only 500 of them, and does not.
    return static_cast<Q>(maxValue) - minValue >= static_cast<Q>(ulp) * static_cast<Q>(0x1p20);
}

void checkValueAtThumbPixel(std::int32_t pixel, const vyk::ThumbTravel& travel,
                            vyk::TrackBarOrientation orientation, double minValue, double maxValue,
                            double step) {
    // The ends: the pixels of slider positions that show MinValue and MaxValue.
    const PixelRef minEnd = thumbPixelRef(sliderPosition(0, orientation), travel);
    const PixelRef maxEnd = thumbPixelRef(sliderPosition(1000, orientation), travel);
    // The two ends can fail with different errors, so the order shows: that of the minimum's end
    // comes first.
    Err expectedErr = minEnd.err != Err::None ? minEnd.err : maxEnd.err;
    Q exact = minValue;
    Q slack = 0;
    I128 length = 0;
    if (expectedErr == Err::None) {
        const Checked32 toward = step32({}, maxEnd.value - minEnd.value);
        // The travel may run either way and its length is the distance without the sign. Negating
        // is a checked step of its own, as -2147483648 has no positive counterpart in 32 bits.
        const Checked32 lengthRef = toward.value < 0 ? step32(toward, -toward.value) : toward;
        expectedErr = lengthRef.err;
        length = lengthRef.value;
        // With no travel the pixel is not looked at: the expected value remains minValue, and no
        // overflow from the pixel's distance is expected.
        if (expectedErr == Err::None && length > 0) {
            const Checked32 fromMin = step32({}, I128{pixel} - minEnd.value);
            // Mirrored along with the travel, so that the distance counts from the minimum toward
            // the maximum: with the ends at 110 and 10, pixel 85 is 25 of 100 along.
            const Checked32 pos = toward.value < 0 ? step32(fromMin, -fromMin.value) : fromMin;
            expectedErr = pos.err;
            // A pixel beyond an end gives that end's value. After an error pos.value is 0, and the
            // result is not used.
            const I128 limited = std::clamp<I128>(pos.value, 0, length);
            const Q moved = (static_cast<Q>(maxValue) - minValue) * static_cast<Q>(limited) /
                            static_cast<Q>(length);
            exact = moved + minValue;
            slack = (absQ(moved) + absQ(static_cast<Q>(minValue))) * static_cast<Q>(0x1p-61);
        }
    }
    double got = 0;
    const Err err = raised(
        [&] { got = vyk::valueAtThumbPixel(pixel, travel, orientation, minValue, maxValue, 0); });
    FUZZ_CHECK(err == expectedErr, "valueAtThumbPixel(" << pixel << ", {" << travel.atZero << ", "
                                                        << travel.atMax << "}) gave " << nameOf(err)
                                                        << ", expected " << nameOf(expectedErr));
    if (err != Err::None)
        return;
    // Between the bounds, a long double result never leaves the Double range.
    checkMapped("valueAtThumbPixel", {Err::None, exact, slack, false}, err, got);

    double snapped = 0;
    const Err snapErr = raised([&] {
        snapped = vyk::valueAtThumbPixel(pixel, travel, orientation, minValue, maxValue, step);
    });
    // As with the drag, the expected snap starts from the value the code gave with step 0.
    const FloatResult expectedSnap = step > 0 ? snapRef(got, step) : FloatResult{Err::None, got};
    // Infinite bounds can make the unsnapped value a NaN. With no step to raise an error for it,
    // both calls give a NaN, which is accepted whatever its bits.
    FUZZ_CHECK(snapErr == expectedSnap.err &&
                   (snapErr != Err::None || sameBits(snapped, expectedSnap.value) ||
                    (std::isnan(snapped) && std::isnan(expectedSnap.value))),
               "valueAtThumbPixel snapped to " << describe(step) << " gave " << nameOf(snapErr)
                                               << " " << describe(snapped) << ", expected "
                                               << nameOf(expectedSnap.err) << " "
                                               << describe(expectedSnap.value));

    // The inverse pair: on a travel of up to 1000 pixels (the slider has 1001 positions), the
    // value read at a pixel of the travel shows its thumb at that very pixel.
    const I128 first = std::min(minEnd.value, maxEnd.value);
    const I128 last = std::max(minEnd.value, maxEnd.value);
    // A travel longer than 1000 has more pixels than the slider has positions, so some pixels
    // cannot be shown. Pixels outside the travel were limited to an end and cannot come back
    // either.
    if (length == 0 || length > 1000 || pixel < first || pixel > last ||
        !denseRange(minValue, maxValue))
        return;
    // Uses the unsnapped value, since a snapped one may belong to another pixel. For a travel of
    // 10 to 110 and values 0 to 50, pixel 35 reads as 12.5, which is ratio and position 250, and
    // thumbPixel gives 35 again.
    const std::int32_t position =
        vyk::trackBarPosition(vyk::trackBarRatio(minValue, maxValue, got), orientation);
    const std::int32_t shown = vyk::thumbPixel(position, travel);
    FUZZ_CHECK(shown == pixel, "valueAtThumbPixel("
                                   << pixel << ", {" << travel.atZero << ", " << travel.atMax
                                   << "}, " << static_cast<int>(orientation) << ", "
                                   << describe(minValue) << ", " << describe(maxValue)
                                   << ") = " << describe(got) << ", whose thumb is at " << shown);
}

vyk::TrackBarOrientation orientation(fuzz::Input& in) {
    return in.flag() ? vyk::TrackBarOrientation::Vertical : vyk::TrackBarOrientation::Horizontal;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz::ArithmeticOp;
    fuzz::Input in(data, size);
    // Each round takes at least the operation byte, so the loop ends. Operands cut off by the end
    // of the input read as zeros, and the last operation still runs.
    while (!in.empty()) {
        // The modulo gives every byte an operation. Count is thereby part of the input's form:
        // another enumerator changes what the bytes of stored inputs select.
        switch (static_cast<ArithmeticOp>(in.byte() % static_cast<int>(ArithmeticOp::Count))) {
        case ArithmeticOp::CheckedInt32: {
            // Operands are read into variables one by one because C++ leaves the order in which
            // function arguments are evaluated open. Only a single last read may stand inside the
            // call; two there could swap between compilers and change what an input means.
            const std::int32_t a = in.int32();
            const std::int32_t b = in.int32();
            checkedOp(a, b, in.byte() % 3);
            break;
        }
        case ArithmeticOp::CheckedInt64: {
            const std::int64_t a = wideInt(in);
            const std::int64_t b = wideInt(in);
            checkedOp(a, b, in.byte() % 3);
            break;
        }
        case ArithmeticOp::Narrow: {
            const std::int64_t v = wideInt(in);
            checkNarrow<std::int32_t>(v);
            checkNarrow<std::uint8_t>(v);
            checkNarrow<std::int16_t>(v);
            checkNarrow<std::uint32_t>(v);
            // Covers a 32-bit source as well; the cast keeps the low 32 bits of v, so this operand
            // can differ from the ones above.
            checkNarrow<std::uint8_t>(static_cast<std::int32_t>(v));
            break;
        }
        case ArithmeticOp::RoundAndTrunc:
            checkToInt(extended(in));
            break;
        case ArithmeticOp::Divide: {
            const double a = in.number();
            checkDivide(a, in.number());
            break;
        }
        case ArithmeticOp::GaugePos: {
            const double x = in.number();
            const double lo = in.number();
            const double hi = in.number();
            checkGaugePos(x, {lo, hi}, in.int32());
            break;
        }
        case ArithmeticOp::GaugeFraction: {
            const double vc = in.number();
            const double lo = in.number();
            const double hi = in.number();
            const double centre = in.number();
            // The mode is drawn independently of the centre, so centres on or outside the limits
            // reach gaugeFraction here, which checkGaugeBar's own choice of mode would not let
            // through.
            checkGaugeFraction(vc, {lo, hi}, centre,
                               in.flag() ? vyk::GaugeMode::AroundCentre : vyk::GaugeMode::Plain);
            break;
        }
        case ArithmeticOp::BlendChannel: {
            const std::uint8_t c1 = in.byte();
            const std::uint8_t c2 = in.byte();
            checkBlendChannel(c1, c2, in.int32());
            break;
        }
        case ArithmeticOp::GaugeBar: {
            vyk::GaugeInputs g;
            g.client.left = in.int32();
            g.client.top = in.int32();
            g.client.right = in.int32();
            g.client.bottom = in.int32();
            g.gaugeMinValue = in.number();
            g.gaugeMaxValue = in.number();
            g.minValue = in.number();
            g.maxValue = in.number();
            g.value = in.number();
            g.centre = in.number();
            // Keeps the three channel bytes and clears the top one.
            g.beginColor = in.u32() & 0xFFFFFF;
            g.endColor = in.u32() & 0xFFFFFF;
            checkGaugeBar(g);
            break;
        }
        case ArithmeticOp::Snap: {
            const double value = in.number();
            checkSnap(value, in.number());
            break;
        }
        case ArithmeticOp::GaugeDrag: {
            const std::int32_t x = in.int32();
            const std::int32_t width = in.int32();
            const double lo = in.number();
            const double hi = in.number();
            checkGaugeDrag(x, width, {lo, hi}, in.number());
            break;
        }
        case ArithmeticOp::TrackBarRatio: {
            const double minValue = in.number();
            const double maxValue = in.number();
            checkTrackBarRatio(minValue, maxValue, in.number());
            break;
        }
        case ArithmeticOp::TrackBarPosition: {
            const std::int32_t ratio = in.int32();
            checkTrackBarPosition(ratio, orientation(in));
            break;
        }
        case ArithmeticOp::PopupSlide: {
            const std::int32_t press = in.int32();
            checkPopupSlide(press, in.int32());
            break;
        }
        case ArithmeticOp::PopupCorner: {
            vyk::ButtonGeometry button;
            button.left = in.int32();
            button.top = in.int32();
            button.width = in.int32();
            button.height = in.int32();
            vyk::ScreenPoint origin;
            origin.x = in.int32();
            origin.y = in.int32();
            checkPopupCorner(button, origin, orientation(in));
            break;
        }
        case ArithmeticOp::ValueAtThumbPixel: {
            const std::int32_t pixel = in.int32();
            vyk::ThumbTravel travel;
            travel.atZero = in.int32();
            travel.atMax = in.int32();
            const vyk::TrackBarOrientation o = orientation(in);
            const double minValue = in.number();
            const double maxValue = in.number();
            checkValueAtThumbPixel(pixel, travel, o, minValue, maxValue, in.number());
            break;
        }
        case ArithmeticOp::ThumbPixel: {
            const std::int32_t position = in.int32();
            vyk::ThumbTravel travel;
            travel.atZero = in.int32();
            travel.atMax = in.int32();
            checkThumbPixel(position, travel);
            break;
        }
        // The modulo keeps this from being selected; the case is there so that the switch names
        // every enumerator.
        case ArithmeticOp::Count:
            break;
        }
    }
    // Reached only when every check has passed, as fuzz::fail does not return.
    return 0;
}
