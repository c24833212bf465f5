/*
 * Checks the edges of checked integer arithmetic, narrowing, floating-point-to-integer conversion
 * and division. Many cases pair a value that just fits with one just too large, so a limit that
 * moves by one fails here. Failures are told apart by exception type, and the last test fixes the
 * message text each type carries. The conversion rows run through a parameterized fixture, one
 * test per row, named after the row.
 */
#include "platform/core/Checked.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Table rows print as their names in test output.
template <class Row>
requires requires(const Row& r) {
    r.name;
}
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

using I32 = std::int32_t;
using I64 = std::int64_t;
constexpr I32 kMax32 = std::numeric_limits<I32>::max();
constexpr I32 kMin32 = std::numeric_limits<I32>::min();

TEST(Checked, SumsDifferencesAndProductsRaiseOnOverflow) {
    EXPECT_EQ(platform::checkedAdd<I32>(kMax32 - 1, 1), kMax32);
    EXPECT_THROW(platform::checkedAdd<I32>(kMax32, 1), platform::EIntOverflow);
    EXPECT_EQ(platform::checkedSub<I32>(kMin32 + 1, 1), kMin32);
    EXPECT_THROW(platform::checkedSub<I32>(kMin32, 1), platform::EIntOverflow);
    // Zero minus the minimum is 2147483648, one past the maximum, though zero itself is far from
    // either limit.
    EXPECT_THROW(platform::checkedSub<I32>(0, kMin32), platform::EIntOverflow);
    // The product is exactly -2^31, which fits; with the sign turned, the next line's 2^31 does
    // not.
    EXPECT_EQ(platform::checkedMul<I32>(-65536, 32768), kMin32);
    EXPECT_THROW(platform::checkedMul<I32>(65536, 32768), platform::EIntOverflow);
    EXPECT_THROW(platform::checkedMul<I64>(std::numeric_limits<I64>::min(), -1),
                 platform::EIntOverflow);
}

TEST(Checked, NarrowingRaisesTheRangeError) {
    EXPECT_EQ(platform::narrow<I32>(I64{kMax32}), kMax32);
    EXPECT_EQ(platform::narrow<I32>(I64{kMin32}), kMin32);
    // The braces widen the limit before the 1 is added, so 2147483648 is formed in 64 bits and the
    // test's own sum does not overflow.
    EXPECT_THROW(platform::narrow<I32>(I64{kMax32} + 1), platform::ERangeError);
    EXPECT_THROW(platform::narrow<I32>(I64{kMin32} - 1), platform::ERangeError);
    EXPECT_THROW(platform::narrow<std::uint8_t>(-1), platform::ERangeError);
}

struct ToIntCase {
    const char* name;
    long double x;
    I64 rounded;
    I64 truncated;
};

class FloatToInt : public testing::TestWithParam<ToIntCase> {};

TEST_P(FloatToInt, RoundsHalvesToEvenAndTruncatesTowardZero) {
    const ToIntCase& c = GetParam();
    EXPECT_EQ(platform::roundToInt64(c.x), c.rounded);
    EXPECT_EQ(platform::truncToInt64(c.x), c.truncated);
}

// The ternary keeps JustAboveAHalf true where long double is no wider than double: the added 2^-60
// is lost there and the tie goes to 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatToInt,
    testing::Values(ToIntCase{"HalfToEvenDown", 2.5L, 2, 2}, ToIntCase{"HalfToEvenUp", 3.5L, 4, 3},
                    ToIntCase{"NegativeFraction", -2.9L, -3, -2},
                    // Past a Double's precision: rounded as a Double it would be a half, and 2.
                    ToIntCase{"JustAboveAHalf", 2.5L + 0x1p-60L, 2.5L + 0x1p-60L > 2.5L ? 3 : 2, 2},
                    ToIntCase{"LargestBelow2Pow31", 2147483647.9L, 2147483648, 2147483647},
                    ToIntCase{"MostNegative", -0x1p63L, std::numeric_limits<I64>::min(),
                              std::numeric_limits<I64>::min()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FloatToIntLimits, NaNAndBeyond64BitsAreInvalid) {
    // 2^63 is one past the largest 64-bit value, while -2^63 is still valid, as the MostNegative
    // row shows.
    for (const long double x : {std::nanl(""), 0x1p63L, -0x1p63L - 2, HUGE_VALL}) {
        EXPECT_THROW(platform::roundToInt64(x), platform::EInvalidOp) << static_cast<double>(x);
        EXPECT_THROW(platform::truncToInt64(x), platform::EInvalidOp) << static_cast<double>(x);
    }
}

TEST(CheckedDivide, RaisesTheFloatingPointErrors) {
    EXPECT_EQ(platform::checkedDivide(1.0, 4.0), 0.25);
    EXPECT_THROW(platform::checkedDivide(1.0, 0.0), platform::EZeroDivide);
    // The divisor is zero here too, but an undefined quotient counts as invalid, not as division
    // by zero.
    EXPECT_THROW(platform::checkedDivide(0.0, 0.0), platform::EInvalidOp);
    EXPECT_THROW(platform::checkedDivide(std::nan(""), 1.0), platform::EInvalidOp);
    EXPECT_THROW(platform::checkedDivide(HUGE_VAL, HUGE_VAL), platform::EInvalidOp);
    EXPECT_THROW(platform::checkedDivide(1e300, 1e-300), platform::EOverflow);
    EXPECT_EQ(platform::checkedDivide(1e-300, 1e300), 0.0); // underflow is silent
}

TEST(Errors, MessagesAreTheUsersTexts) {
    EXPECT_STREQ(platform::EIntOverflow().what(), "Integer overflow");
    EXPECT_STREQ(platform::ERangeError().what(), "Range check error");
    EXPECT_STREQ(platform::EOverflow().what(), "Floating point overflow");
    EXPECT_STREQ(platform::EZeroDivide().what(), "Floating point division by zero");
    EXPECT_STREQ(platform::EInvalidOp().what(), "Invalid floating point operation");
    EXPECT_STREQ(platform::EInvalidCast().what(), "Invalid class typecast");
    // Binding to the base proves the derivation, and the const reference keeps the temporary alive
    // for the next line.
    const platform::Error& base = platform::EConvertError("x");
    EXPECT_STREQ(base.what(), "'x' is not a valid floating point value");
}

} // namespace
