// The gauge strip's arithmetic: limits, pixel positions, the bar and its colour, the drag.

#include "controls/model/GaugeMath.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace {

using platform::rgb;
using platform::TColor;
using vyk::GaugeLimits;

// The row name becomes part of the test's name, so names within a table must be unique and hold
// only letters, digits or underscores.
template <class Row> std::string rowName(const testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

// ---- gauge limits ----

struct LimitsRow {
    const char* name;
    double gaugeMin, gaugeMax, minValue, maxValue;
    // The expected limits, compared exactly: the chosen pair should come through without any
    // arithmetic on it.
    double lo, hi;
};
// Without this overload GoogleTest would print a failing row as raw bytes. The other row types
// below have one for the same reason.
void PrintTo(const LimitsRow& r, std::ostream* os) {
    *os << r.name;
}

class GaugeLimitsTest : public testing::TestWithParam<LimitsRow> {};

TEST_P(GaugeLimitsTest, PicksTheGaugeOrTheValueRange) {
    const LimitsRow& r = GetParam();
    const GaugeLimits got = vyk::gaugeLimits(r.gaugeMin, r.gaugeMax, r.minValue, r.maxValue);
    EXPECT_EQ(got.lo, r.lo);
    EXPECT_EQ(got.hi, r.hi);
}

// The value range is used only when both gauge limits are zero; one zero is an ordinary limit.
// With 10 and 0 the result is a reversed range, which the later functions have to cope with.
INSTANTIATE_TEST_SUITE_P(
    Table, GaugeLimitsTest,
    testing::Values(LimitsRow{"BothZeroFallsBackToValueRange", 0, 0, 1, 8, 1, 8},
                    LimitsRow{"NegativeZerosCountAsZero", -0.0, -0.0, 1, 8, 1, 8},
                    LimitsRow{"OnlyMinZeroStands", 0, 50, 1, 80, 0, 50},
                    LimitsRow{"OnlyMaxZeroStands", 10, 0, 1, 80, 10, 0},
                    LimitsRow{"GaugeRangeUsed", 20, 60, 0, 100, 20, 60}),
    rowName<LimitsRow>);

// ---- pixel positions ----

struct PosRow {
    const char* name;
    double x, lo, hi;
    std::int32_t trackLength;
    // The expected column is (x - lo) * trackLength / (hi - lo) + 1, rounded half to even and
    // capped at trackLength. There is no cap at the low end: x = 0 in 10..20 over 99 columns gives
    // -10 * 99 / 10 + 1 = -98.
    std::int32_t pos;
};
void PrintTo(const PosRow& r, std::ostream* os) {
    *os << r.name;
}

class GaugePosTest : public testing::TestWithParam<PosRow> {};

TEST_P(GaugePosTest, MapsValueToColumn) {
    const PosRow& r = GetParam();
    EXPECT_EQ(vyk::gaugePos(r.x, {r.lo, r.hi}, r.trackLength), r.pos);
}

// Expected where a position is too far left for 32 bits: -1 * 99 / 1e-300 is about -1e302.
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Table, GaugePosTest,
    testing::Values(PosRow{"LoIsColumnOne", 0, 0, 100, 99, 1},
                    PosRow{"HiCappedAtTrackLength", 100, 0, 100, 99, 99},
                    PosRow{"FarAboveCappedAtTrackLength", 1e300, 0, 100, 99, 99},
                    PosRow{"HalfGoesDownToEven", 1, 0, 2, 7, 4}, // 4.5
                    PosRow{"HalfGoesUpToEven", 1, 0, 2, 9, 6},   // 5.5
                    PosRow{"NoLowerBound", 0, 10, 20, 99, -98},
                    PosRow{"EmptyRangeUsesSpan100", 55, 5, 5, 99, 50},      // 50.5
                    PosRow{"ReversedRangeUsesSpan100", 70, 20, 10, 99, 50}, // 50.5
                    PosRow{"FarBelowClampedToInt32", -1, 0, 1e-300, 99, kInt32Min},
                    // hi - lo overflows a Double; the position still comes out: 49.5 + 1
                    PosRow{"OverflowingSpan", 0, -1.5e308, 1.5e308, 99, 50},
                    // only hi - lo overflows: 1.6e308 / 2e308 + 1 = 1.8
                    PosRow{"OverflowingSpanFiniteNumerator", -8.4e307, -1e308, 1e308, 10, 2},
                    // width 1: W = 0 times an overflowing difference
                    PosRow{"ZeroTrackLength", 1.5e308, -1.5e308, 1.5e308, 0, 0}),
    rowName<PosRow>);

// The rectangle is left, top, right, bottom, so the first has width 100 and track length 99. A
// client one pixel wide gives 0, the case ZeroTrackLength above relies on.
TEST(GaugeTrackLength, IsOneLessThanClientWidth) {
    EXPECT_EQ(vyk::gaugeTrackLength({0, 0, 100, 7}), 99);
    EXPECT_EQ(vyk::gaugeTrackLength({0, 0, 1, 7}), 0);
}

// ---- colour blend ----

struct ChannelRow {
    const char* name;
    int c1, c2;
    // Runs from 1 to 257, not from 0 to 256. The channel is c1 + (c2 - c1) * fraction / 256 with
    // the quotient cut toward zero, so at 1 a difference of 255 still adds nothing and at 257 it
    // adds the full 255.
    std::int32_t fraction;
    int channel;
};
void PrintTo(const ChannelRow& r, std::ostream* os) {
    *os << r.name;
}

class BlendChannelTest : public testing::TestWithParam<ChannelRow> {};

TEST_P(BlendChannelTest, BlendsWithTruncatingDivision) {
    const ChannelRow& r = GetParam();
    EXPECT_EQ(vyk::blendChannel(static_cast<std::uint8_t>(r.c1), static_cast<std::uint8_t>(r.c2),
                                r.fraction),
              r.channel);
}

// The falling rows tell truncation from flooring: (40 - 200) * 129 / 256 is -80.6, which truncates
// to -80 and gives 120, where flooring would give 119.
INSTANTIATE_TEST_SUITE_P(
    Table, BlendChannelTest,
    testing::Values(ChannelRow{"RisingAtOneIsBegin", 0, 255, 1, 0},
                    ChannelRow{"RisingAt257IsEnd", 0, 255, 257, 255},
                    ChannelRow{"FallingAtOneIsBegin", 255, 0, 1, 255},
                    ChannelRow{"FallingAt257IsEnd", 255, 0, 257, 0},
                    ChannelRow{"RisingMiddleTruncates", 40, 200, 129, 120},            // 40 + 80.6
                    ChannelRow{"FallingMiddleTruncatesTowardZero", 200, 40, 129, 120}, // 200 - 80.6
                    ChannelRow{"EqualChannelsStay", 77, 77, 200, 77}),
    rowName<ChannelRow>);

TEST(BlendChannel, StaysBetweenTheTwoChannelsAndMovesOneWay) {
    // Two full-range ramps and two partial ones, each in both directions, so that rising and
    // falling channels are both walked through every fraction.
    const std::initializer_list<std::pair<int, int>> ramps{
        {0, 255}, {255, 0}, {200, 13}, {13, 200}};
    for (const auto& [c1, c2] : ramps) {
        int previous = c1;
        for (std::int32_t f = 1; f <= 257; ++f) {
            const int got =
                vyk::blendChannel(static_cast<std::uint8_t>(c1), static_cast<std::uint8_t>(c2), f);
            ASSERT_GE(got, std::min(c1, c2)) << c1 << "->" << c2 << " f " << f;
            ASSERT_LE(got, std::max(c1, c2)) << c1 << "->" << c2 << " f " << f;
            // Equal neighbours are allowed, because 257 fractions share at most 256 channel values
            // and some must repeat.
            ASSERT_TRUE(c1 < c2 ? got >= previous : got <= previous) << c1 << "->" << c2 << f;
            previous = got;
        }
    }
}

TEST(BlendColor, BlendsEachChannelApart) {
    // red rises, green falls, blue rises from 0; f 129 is the middle of the range
    EXPECT_EQ(vyk::blendColor(rgb(10, 200, 0), rgb(250, 40, 100), 129), rgb(130, 120, 50));
}

// ---- the fraction's limit ----

TEST(GaugeFraction, ReversedRangeIsLimitedToTheBeginColour) {
    // Unlimited, (10 - 60) * 256 / 100 + 1 would be -127 and push red below 0.
    EXPECT_EQ(vyk::gaugeFraction(10, {60, 10}, 0, vyk::GaugeMode::Plain), 1);
}

// Numerator and span are both 3e308, beyond a double, so a direct division would be infinity over
// infinity. Scaled correctly the ratio is 1, and 1 * 256 + 1 = 257.
TEST(GaugeFraction, OverflowingSpanStillReachesTheEnd) {
    EXPECT_EQ(vyk::gaugeFraction(1.5e308, {-1.5e308, 1.5e308}, 0, vyk::GaugeMode::Plain), 257);
    // Only hi - lo overflows: 4e305 * 256 / 2e308 + 1 = 1.512.
    EXPECT_EQ(vyk::gaugeFraction(-1e308 + 4e305, {-1e308, 1e308}, 0, vyk::GaugeMode::Plain), 2);
}

// ---- the whole bar ----

constexpr TColor kBegin = rgb(10, 200, 0);
// The end colour is reached exactly at fraction 257: red is 10 + 240 * 257 / 256, where the
// quotient 240.9 is cut to 240, giving 250.
constexpr TColor kEnd = rgb(250, 40, 100);
constexpr TColor kMiddle = rgb(130, 120, 50); // f = 129

// One complete gauge setting with the bar expected from it. It brings together the limits,
// positions and colour blend that the tables above test one by one.
struct BarRow {
    const char* name;
    double gaugeMin, gaugeMax, minValue, maxValue, value, centre;
    // expected
    std::int32_t left, right;
    // False when the bar has no columns to paint, because right is not beyond left: -24 in
    // NarrowerRangeBelow, or 50 to 50 when the value sits on the centre.
    bool filled;
    // Around a centre the blend measures the distance from the centre to the limit on the value's
    // side. In 0..100 with centre 50, both 25 and 75 are halfway, fraction 129, and so give
    // kMiddle.
    TColor color;
    // Set only when the centre lies strictly between the two limits; a centre on a limit or
    // outside them gives the plain bar.
    std::optional<std::int32_t> markerX;
};
void PrintTo(const BarRow& r, std::ostream* os) {
    *os << r.name;
}

class GaugeBarTest : public testing::TestWithParam<BarRow> {};

// A strip 100 x 7: W = 99, the bar's bottom one row below the client at 8.
TEST_P(GaugeBarTest, ComputesBarAndColour) {
    const BarRow& r = GetParam();
    vyk::GaugeInputs in;
    // Left, top, right, bottom: the expected bar bottom of 8 is this 7 plus one.
    in.client = {0, 0, 100, 7};
    in.gaugeMinValue = r.gaugeMin;
    in.gaugeMaxValue = r.gaugeMax;
    in.minValue = r.minValue;
    in.maxValue = r.maxValue;
    in.value = r.value;
    in.centre = r.centre;
    in.beginColor = kBegin;
    in.endColor = kEnd;

    const vyk::GaugeBar bar = vyk::computeGaugeBar(in);
    EXPECT_EQ(bar.bar.left, r.left);
    EXPECT_EQ(bar.bar.top, 0);
    EXPECT_EQ(bar.bar.right, r.right);
    EXPECT_EQ(bar.bar.bottom, 8);
    EXPECT_EQ(bar.filled, r.filled);
    EXPECT_EQ(bar.color, r.color);
    // Comparing the optionals checks presence as well as column, so an unexpected marker fails
    // too.
    EXPECT_EQ(bar.markerX, r.markerX);
    // The marker's vertical extent is checked only when there is a marker; it spans the same rows
    // as the bar.
    if (bar.markerX) {
        EXPECT_EQ(bar.markerTop, 0);
        EXPECT_EQ(bar.markerBottom, 8);
    }
}

// Default-constructed, so it holds no value.
constexpr std::optional<std::int32_t> kNoMarker;

// A plain bar starts at column 0 and ends at the value's position: 50 in 0..100 gives 50 * 99 /
// 100 + 1 = 50.5, rounded to 50, and fraction 50 * 256 / 100 + 1 = 129. For 10 in 20..60 the
// position is -23.75, rounded to -24, and the fraction is held at 1.
INSTANTIATE_TEST_SUITE_P(
    Plain, GaugeBarTest,
    testing::Values(
        // fills column 0 only, which the frame covers
        BarRow{"AtLoCoversOnlyFrameColumn", 0, 0, 0, 100, 0, 0, 0, 1, true, kBegin, kNoMarker},
        BarRow{"AtHiFillsInteriorInEndColour", 0, 0, 0, 100, 100, 0, 0, 99, true, kEnd, kNoMarker},
        BarRow{"Middle", 0, 0, 0, 100, 50, 0, 0, 50, true, kMiddle, kNoMarker},
        BarRow{"NarrowerRangeBelow", 20, 60, 0, 100, 10, 0, 0, -24, false, kBegin, kNoMarker},
        BarRow{"NarrowerRangeAbove", 20, 60, 0, 100, 80, 0, 0, 99, true, kEnd, kNoMarker},
        BarRow{"GaugeMinZeroStands", 0, 50, 0, 100, 25, 0, 0, 50, true, kMiddle, kNoMarker},
        BarRow{"EmptyRange", 0, 0, 5, 5, 5, 0, 0, 1, true, kBegin, kNoMarker},
        // span 100: (100 - 60) * 99 / 100 + 1 = 40.6; colour limited to the begin colour
        BarRow{"ReversedRange", 60, 20, 0, 100, 100, 0, 0, 41, true, kBegin, kNoMarker},
        BarRow{"CentreAtLoIsPlain", 0, 0, 0, 100, 50, 0, 0, 50, true, kMiddle, kNoMarker},
        BarRow{"CentreAtHiIsPlain", 0, 0, 0, 100, 50, 100, 0, 50, true, kMiddle, kNoMarker},
        BarRow{"CentreOutsideIsPlain", 0, 0, 0, 100, 50, 150, 0, 50, true, kMiddle, kNoMarker}),
    rowName<BarRow>);

// Centre 50 sits at column 50 (50.5 rounds to even).
INSTANTIATE_TEST_SUITE_P(
    AroundCentre, GaugeBarTest,
    testing::Values(
        BarRow{"ValueAtCentreOnlyMarker", 0, 0, 0, 100, 50, 50, 50, 50, false, kBegin, 50},
        BarRow{"AboveRunsFromMarker", 0, 0, 0, 100, 75, 50, 50, 75, true, kMiddle, 50},
        BarRow{"AtHiReachesEndColour", 0, 0, 0, 100, 100, 50, 50, 99, true, kEnd, 50},
        BarRow{"BelowRunsToMarker", 0, 0, 0, 100, 25, 50, 26, 50, true, kMiddle, 50},
        BarRow{"AtLoReachesEndColour", 0, 0, 0, 100, 0, 50, 1, 50, true, kEnd, 50},
        BarRow{"BeyondHiUsesClampedColour", 20, 60, 0, 100, 90, 40, 50, 99, true, kEnd, 50}),
    rowName<BarRow>);

// ---- snapping and the drag ----

struct SnapRow {
    const char* name;
    // snapped is value / step rounded half to even, times step: 1.25 / 0.5 = 2.5 becomes 2 and
    // gives 1.0, while 1.75 / 0.5 = 3.5 becomes 4 and gives 2.0.
    double value, step, snapped;
};
void PrintTo(const SnapRow& r, std::ostream* os) {
    *os << r.name;
}

class SnapTest : public testing::TestWithParam<SnapRow> {};

TEST_P(SnapTest, SnapsToNearestMultipleFromZero) {
    const SnapRow& r = GetParam();
    EXPECT_EQ(vyk::snapToStep(r.value, r.step), r.snapped);
}

INSTANTIATE_TEST_SUITE_P(Table, SnapTest,
                         testing::Values(SnapRow{"QuarterDownToEven", 1.25, 0.5, 1.0},
                                         SnapRow{"QuarterUpToEven", 1.75, 0.5, 2.0},
                                         SnapRow{"NegativeHalfToEvenDown", -2.5, 1, -2},
                                         SnapRow{"NegativeHalfToEvenUp", -3.5, 1, -4},
                                         SnapRow{"Nearest", 7.4, 3, 6}),
                         rowName<SnapRow>);

struct DragRow {
    const char* name;
    // The mouse column may lie outside 0..width. The drag does not clamp it, so the mapped value
    // can fall outside lo..hi.
    std::int32_t x, width;
    // A step of zero or below turns snapping off.
    double lo, hi, step;
    // Without snapping this is lo + x * (hi - lo) / (width - 2): column 49 of width 100 over
    // 10..108 gives 10 + 49 * 98 / 98 = 59. It is empty when the range is empty or reversed or the
    // width is 2 or less, since there is then nothing to map.
    std::optional<double> value;
};
void PrintTo(const DragRow& r, std::ostream* os) {
    *os << r.name;
}

class GaugeDragTest : public testing::TestWithParam<DragRow> {};

TEST_P(GaugeDragTest, MapsColumnToValue) {
    const DragRow& r = GetParam();
    // The comparison is exact, which works because the table's ranges and widths give results a
    // double holds exactly.
    EXPECT_EQ(vyk::gaugeDragValue(r.x, r.width, {r.lo, r.hi}, r.step), r.value);
}

// Stands for a drag that yields no value, which is different from a drag to 0.
constexpr std::optional<double> kNoDrag;

// Width 100: Width - 2 = 98 columns of track.
INSTANTIATE_TEST_SUITE_P(
    Table, GaugeDragTest,
    testing::Values(DragRow{"LeftEdgeIsLo", 0, 100, 10, 108, 0, 10.0},
                    DragRow{"WidthMinusTwoIsHi", 98, 100, 10, 108, 0, 108.0},
                    DragRow{"Middle", 49, 100, 10, 108, 0, 59.0},
                    DragRow{"PastLeftGoesBelowLo", -10, 100, 10, 108, 0, 0.0},
                    DragRow{"PastRightGoesAboveHi", 120, 100, 10, 108, 0, 130.0},
                    // grid counted from 0, not from lo: 1 -> 0 and 8 -> 9 (the setter clamps)
                    DragRow{"Step3FarLeftSnapsToZero", 0, 100, 1, 8, 3, 0.0},
                    DragRow{"Step3FarRightSnapsToNine", 98, 100, 1, 8, 3, 9.0},
                    // width 16: 14 columns over 0..7, so column 5 is 2.5 and column 7 is 3.5
                    DragRow{"Step1HalfDownToEven", 5, 16, 0, 7, 1, 2.0},
                    DragRow{"Step1HalfUpToEven", 7, 16, 0, 7, 1, 4.0},
                    DragRow{"ZeroStepNoSnap", 5, 16, 0, 7, 0, 2.5},
                    DragRow{"NegativeStepNoSnap", 5, 16, 0, 7, -1, 2.5},
                    DragRow{"EmptyRangeNoDrag", 5, 100, 4, 4, 0, kNoDrag},
                    DragRow{"ReversedRangeNoDrag", 5, 100, 8, 4, 0, kNoDrag},
                    DragRow{"WidthTwoNoDrag", 0, 2, 0, 10, 0, kNoDrag},
                    DragRow{"WidthOneNoDrag", 0, 1, 0, 10, 0, kNoDrag},
                    DragRow{"WidthZeroNoDrag", 0, 0, 0, 10, 0, kNoDrag}),
    rowName<DragRow>);

// ---- the drag and the snap at the edges of Double ----

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The outcome of a call as a plain value, so that a table row can state which error it expects, or
// none.
enum class Raised { Nothing, Overflow, InvalidOp, ZeroDivide };
void PrintTo(Raised r, std::ostream* os) {
    // Indexed by the enumerator's value, so the names must keep the order of Raised.
    static const char* const kNames[] = {"nothing", "EOverflow", "EInvalidOp", "EZeroDivide"};
    *os << kNames[static_cast<int>(r)];
}

// Runs f and turns the three floating-point errors into a value. Another exception type is not
// caught and fails the test; Nothing is returned only after f has finished normally.
template <class F> Raised raisedBy(F f) {
    try {
        f();
    } catch (const platform::EOverflow&) {
        return Raised::Overflow;
    } catch (const platform::EInvalidOp&) {
        return Raised::InvalidOp;
    } catch (const platform::EZeroDivide&) {
        return Raised::ZeroDivide;
    }
    return Raised::Nothing;
}

struct HugeDragRow {
    const char* name;
    std::int32_t x, width;
    double lo, hi, step;
    Raised raised;
    double value; // when nothing is raised
};
void PrintTo(const HugeDragRow& r, std::ostream* os) {
    *os << r.name;
}

class GaugeDragEdgeTest : public testing::TestWithParam<HugeDragRow> {};

// Ranges whose span or x * span overflows a Double map like any other; only a mapped value that
// itself lies beyond a Double raises.
TEST_P(GaugeDragEdgeTest, RaisesOnlyWhenTheMappedValueLeavesDouble) {
    const HugeDragRow& r = GetParam();
    // Declared outside the lambda because raisedBy() hands back only the error, while the mapped
    // value is still needed below.
    std::optional<double> got;
    EXPECT_EQ(raisedBy([&] {
                  got = vyk::gaugeDragValue(r.x, r.width, {r.lo, r.hi}, r.step);
              }),
              r.raised);
    if (r.raised == Raised::Nothing) {
        // An assertion and not an expectation: the next line dereferences the optional, which is
        // undefined when it is empty.
        ASSERT_TRUE(got.has_value());
        // Huge spans have to be scaled on the way, which may round, so a difference of a few units
        // in the last place is accepted.
        EXPECT_DOUBLE_EQ(*got, r.value);
    }
}

// In the first row 60 * 1e308 overflows although the result, about 8.96e307, fits; snapping to
// 1e307 makes it 9e307. Column 99 lies one past the track's 98, which already exceeds the largest
// double. An infinite hi at column 0 means zero times infinity, which is no number and so an
// invalid operation.
INSTANTIATE_TEST_SUITE_P(
    Table, GaugeDragEdgeTest,
    testing::Values(
        HugeDragRow{"HugeRangeInside", 60, 69, 0, 1e308, 0, Raised::Nothing, 60.0 / 67 * 1e308},
        HugeDragRow{"HugeRangeSnapped", 60, 69, 0, 1e308, 1e307, Raised::Nothing, 9e307},
        HugeDragRow{"UnboundedLeftEdgeIsLo", 0, 100, -kMax, kMax, 0, Raised::Nothing, -kMax},
        HugeDragRow{"UnboundedMiddleIsZero", 49, 100, -kMax, kMax, 0, Raised::Nothing, 0},
        HugeDragRow{"UnboundedRightEdgeIsHi", 98, 100, -kMax, kMax, 0, Raised::Nothing, kMax},
        HugeDragRow{"SpanOverflowsInside", 50, 100, -1e308, 1e308, 0, Raised::Nothing, 1e308 / 49},
        HugeDragRow{"PastRightBeyondDouble", 99, 100, -kMax, kMax, 0, Raised::Overflow, 0},
        HugeDragRow{"PastLeftBeyondDouble", -1, 100, -kMax, kMax, 0, Raised::Overflow, 0},
        HugeDragRow{"FarPastRightOfHugeRange", 200, 100, 0, 1e308, 0, Raised::Overflow, 0},
        HugeDragRow{"InfiniteHiMapsBeyond", 5, 100, 0, kInf, 0, Raised::Overflow, 0},
        HugeDragRow{"InfiniteHiAtLeftEdgeIsNoNumber", 0, 100, 0, kInf, 0, Raised::InvalidOp, 0},
        HugeDragRow{"StepCountBeyond64Bits", 50, 100, 0, 1e30, 1e-10, Raised::InvalidOp, 0},
        HugeDragRow{"SnappedBeyondDouble", 0, 100, -kMax, kMax, 1e308, Raised::Overflow, 0}),
    rowName<HugeDragRow>);

struct SnapEdgeRow {
    const char* name;
    double value, step;
    // The error the snap itself is expected to raise. The drag skips snapping for a zero step, but
    // snapToStep() called directly divides by it.
    Raised raised;
};
void PrintTo(const SnapEdgeRow& r, std::ostream* os) {
    *os << r.name;
}

class SnapEdgeTest : public testing::TestWithParam<SnapEdgeRow> {};

TEST_P(SnapEdgeTest, RaisesTheFloatingPointError) {
    const SnapEdgeRow& r = GetParam();
    // The snapped result is dropped; this table is only about which error comes out.
    EXPECT_EQ(raisedBy([&] { vyk::snapToStep(r.value, r.step); }), r.raised);
}

// Errors can arise at each stage. The quotient may overflow (1e300 / 1e-300), the count may not
// fit 64 bits (1e30 / 1e-10 = 1e40), or the product may leave the range: the largest double over
// 1e308 is 1.8, rounds to 2 and gives 2e308. With an infinite step the quotient is 0, and 0 times
// infinity is invalid.
INSTANTIATE_TEST_SUITE_P(
    Table, SnapEdgeTest,
    testing::Values(SnapEdgeRow{"MultipleBelowDouble", -kMax, 1e308, Raised::Overflow},
                    SnapEdgeRow{"MultipleAboveDouble", kMax, 1e308, Raised::Overflow},
                    SnapEdgeRow{"NearestMultipleInside", -1.7e308, 1e307, Raised::Nothing},
                    SnapEdgeRow{"QuotientOverflows", 1e300, 1e-300, Raised::Overflow},
                    SnapEdgeRow{"CountBeyond64Bits", 1e30, 1e-10, Raised::InvalidOp},
                    SnapEdgeRow{"InfiniteStep", 5, kInf, Raised::InvalidOp},
                    SnapEdgeRow{"InfiniteValue", kInf, 1, Raised::InvalidOp},
                    SnapEdgeRow{"NoNumber", std::nan(""), 1, Raised::InvalidOp},
                    SnapEdgeRow{"ZeroStep", 5, 0, Raised::ZeroDivide}),
    rowName<SnapEdgeRow>);

} // namespace
