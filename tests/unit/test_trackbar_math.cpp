// The popup track bar's arithmetic: its length, the slider position, where the popup opens and
// slides to, and the value a drag along the channel sets.

#include "controls/model/TrackBarMath.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace {

using vyk::TrackBarOrientation;

constexpr auto kH = TrackBarOrientation::Horizontal;
constexpr auto kV = TrackBarOrientation::Vertical;
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

template <class Row> std::string rowName(const testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

// ---- TrackBarWidth ----

struct WidthRow {
    const char* name;
    std::int32_t written, stored;
};
void PrintTo(const WidthRow& r, std::ostream* os) {
    *os << r.name;
}

class TrackBarWidthTest : public testing::TestWithParam<WidthRow> {};

TEST_P(TrackBarWidthTest, LimitsTo50Through300) {
    EXPECT_EQ(vyk::limitTrackBarWidth(GetParam().written), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TrackBarWidthTest,
    testing::Values(WidthRow{"Below50Raised", 49, 50}, WidthRow{"Exactly50Stays", 50, 50},
                    WidthRow{"InsideStays", 51, 51}, WidthRow{"Exactly300Stays", 300, 300},
                    WidthRow{"Above300Lowered", 301, 300}, WidthRow{"LowestInteger", kInt32Min, 50},
                    WidthRow{"HighestInteger", kInt32Max, 300}),
    rowName<WidthRow>);

// ---- SyncTrackBar's position ----

struct SyncRow {
    const char* name;
    double minValue, maxValue, value;
    std::int32_t horizontal, vertical;
};
void PrintTo(const SyncRow& r, std::ostream* os) {
    *os << r.name;
}

class SyncPositionTest : public testing::TestWithParam<SyncRow> {};

TEST_P(SyncPositionTest, PositionsTheSlider) {
    const SyncRow& r = GetParam();
    const std::int32_t p = vyk::trackBarRatio(r.minValue, r.maxValue, r.value);
    EXPECT_EQ(vyk::trackBarPosition(p, kH), r.horizontal);
    EXPECT_EQ(vyk::trackBarPosition(p, kV), r.vertical);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SyncPositionTest,
    testing::Values(
        SyncRow{"VerticalIsInverted", 0, 10, 3, 300, 700}, SyncRow{"AtMin", 0, 10, 0, 0, 1000},
        SyncRow{"AtMax", 0, 10, 10, 1000, 0},
        SyncRow{"HalfGoesDownToEven", 0, 4000, 10, 2, 998}, // 2.5
        SyncRow{"HalfGoesUpToEven", 0, 4000, 14, 4, 996},   // 3.5
        SyncRow{"MinEqualsMaxUsesSpan100", 5, 5, 5, 0, 1000},
        SyncRow{"AboveMaxCappedAt1000", 0, 10, 20, 1000, 0},
        // max below min: span 100, (0 - 10) * 1000 / 100 = -100, limited to 0
        SyncRow{"ReversedRangeLimitedTo0", 10, 0, 0, 0, 1000},
        SyncRow{"FarBelowLimitedTo0", 0, 1, -1e300, 0, 1000},
        // MaxValue - MinValue overflows a Double: the span is measured in extended
        // precision instead of as infinity, which put every value at 0.
        SyncRow{"WideRangeAtMax", -std::numeric_limits<double>::max(), 1e308, 1e308, 1000, 0},
        SyncRow{"WideRangeMiddle", -1e308, 1e308, 0, 500, 500},
        SyncRow{"WidestRangeAtMin", std::numeric_limits<double>::lowest(),
                std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(), 0, 1000},
        SyncRow{"WidestRangeQuarter", std::numeric_limits<double>::lowest(),
                std::numeric_limits<double>::max(), -std::numeric_limits<double>::max() / 2, 250,
                750},
        // 0.0015 is a hair above 3/2000: in extended precision p is just above
        // 0.5 and rounds up; Double arithmetic would make it an exact tie and give 0
        SyncRow{"ExtendedPrecision", 0, 3, 0.0015, 1, 999}),
    rowName<SyncRow>);

// ---- PopupShow's slide ----

TEST(PopupSlide, PutsThumbMiddleUnderPress) {
    EXPECT_EQ(vyk::popupSlideCoordinate(500, 75), 425);
    EXPECT_EQ(vyk::popupSlideCoordinate(-100, 12), -112);
    EXPECT_THROW(vyk::popupSlideCoordinate(kInt32Min, 12), platform::EIntOverflow);
}

// ---- Where the thumb stands ----

struct PixelRow {
    const char* name;
    vyk::ThumbTravel travel;
    std::int32_t position, pixel;
};
void PrintTo(const PixelRow& r, std::ostream* os) {
    *os << r.name;
}

class ThumbPixelTest : public testing::TestWithParam<PixelRow> {};

TEST_P(ThumbPixelTest, PlacesTheThumbAsTheSliderDoes) {
    EXPECT_EQ(vyk::thumbPixel(GetParam().position, GetParam().travel), GetParam().pixel);
}

// A travel of 125 pixels from 12: 0.125 pixels per position; halves go up, as the slider's own
// (2 * position * span + 1000) / 2000.
INSTANTIATE_TEST_SUITE_P(
    Table, ThumbPixelTest,
    testing::Values(PixelRow{"AtZero", {12, 137}, 0, 12}, PixelRow{"AtMax", {12, 137}, 1000, 137},
                    PixelRow{"HalfGoesUp", {12, 137}, 4, 13},
                    PixelRow{"BelowHalfGoesDown", {12, 137}, 3, 12},
                    PixelRow{"Middle", {12, 137}, 500, 75}, // 62.5 up
                    PixelRow{"NoTravel", {40, 40}, 700, 40},
                    PixelRow{"ReversedTravel", {137, 12}, 4, 137}, // -0.5 up to 0
                    PixelRow{"ReversedTravelBelowHalf", {137, 12}, 5, 136}),
    rowName<PixelRow>);

TEST(ThumbPixel, RaisesOnlyBeyond32Bits) {
    EXPECT_EQ(vyk::thumbPixel(1000, {kInt32Min, kInt32Max}), kInt32Max);
    EXPECT_THROW(vyk::thumbPixel(3000, {0, kInt32Max}), platform::ERangeError);
    EXPECT_THROW(vyk::thumbPixel(kInt32Max, {kInt32Min, kInt32Max}), platform::EIntOverflow);
    // The doubled product lies just above the 64-bit minimum: rounding it down must not overflow.
    EXPECT_THROW(vyk::thumbPixel(kInt32Min, {kInt32Min, 0}), platform::ERangeError);
}

// ---- DropButtonMouseDown's corner ----

TEST(PopupCorner, HorizontalOpensBelowTheButtonsLeftEdge) {
    const vyk::ScreenPoint p = vyk::popupCorner({2, 20, 15, 10}, {300, 400}, kH);
    EXPECT_EQ(p.x, 302);
    EXPECT_EQ(p.y, 430);
}

TEST(PopupCorner, VerticalOpensBelowTheButtonsRightEdge) {
    const vyk::ScreenPoint p = vyk::popupCorner({2, 20, 15, 10}, {300, 400}, kV);
    EXPECT_EQ(p.x, 317);
    EXPECT_EQ(p.y, 430);
}

TEST(PopupCorner, RaisesOnOverflow) {
    EXPECT_THROW(vyk::popupCorner({2, 20, 15, 10}, {300, kInt32Max}, kH), platform::EIntOverflow);
}

// ---- DropButtonMouseMove's mapping ----

struct DragRow {
    const char* name;
    TrackBarOrientation orientation;
    vyk::ThumbTravel travel;
    std::int32_t pixel;
    double minValue, maxValue, step;
    double value;
};
void PrintTo(const DragRow& r, std::ostream* os) {
    *os << r.name;
}

class ValueAtThumbPixelTest : public testing::TestWithParam<DragRow> {};

TEST_P(ValueAtThumbPixelTest, MapsPointerToValue) {
    const DragRow& r = GetParam();
    EXPECT_EQ(
        vyk::valueAtThumbPixel(r.pixel, r.travel, r.orientation, r.minValue, r.maxValue, r.step),
        r.value);
}

// The thumb's middle travels from 115 to 240, 125 pixels; over 0 .. 10, 12.5 pixels per unit.
constexpr vyk::ThumbTravel kTravel{115, 240};

INSTANTIATE_TEST_SUITE_P(
    Horizontal, ValueAtThumbPixelTest,
    testing::Values(DragRow{"StartIsMin", kH, kTravel, 115, 0, 10, 0, 0},
                    DragRow{"EndIsMax", kH, kTravel, 240, 0, 10, 0, 10},
                    DragRow{"Inside", kH, kTravel, 165, 0, 10, 0, 4},
                    DragRow{"LeftOfStartStaysMin", kH, kTravel, 100, 0, 10, 0, 0},
                    DragRow{"FarLeftStaysMin", kH, kTravel, -5000, 0, 10, 0, 0},
                    DragRow{"RightOfEndStaysMax", kH, kTravel, 300, 0, 10, 0, 10}),
    rowName<DragRow>);

// Position 0 is the upper end: the lower end (240) shows MinValue.
INSTANTIATE_TEST_SUITE_P(
    Vertical, ValueAtThumbPixelTest,
    testing::Values(DragRow{"LowerEndIsMin", kV, kTravel, 240, 0, 10, 0, 0},
                    DragRow{"UpperEndIsMax", kV, kTravel, 115, 0, 10, 0, 10},
                    DragRow{"Inside", kV, kTravel, 165, 0, 10, 0, 6},
                    DragRow{"BelowLowerEndStaysMin", kV, kTravel, 300, 0, 10, 0, 0},
                    DragRow{"AboveUpperEndStaysMax", kV, kTravel, 100, 0, 10, 0, 10},
                    DragRow{"FarAboveStaysMax", kV, kTravel, -5000, 0, 10, 0, 10}),
    rowName<DragRow>);

// A travel of 100 pixels over 0 .. 12.5: each pixel is 0.125.
constexpr vyk::ThumbTravel kTravel100{115, 215};

INSTANTIATE_TEST_SUITE_P(
    Snapping, ValueAtThumbPixelTest,
    testing::Values(DragRow{"QuarterDownToEven", kH, kTravel100, 125, 0, 12.5, 0.5, 1.0}, // 1.25
                    DragRow{"QuarterUpToEven", kH, kTravel100, 129, 0, 12.5, 0.5, 2.0},   // 1.75
                    DragRow{"ZeroStepNoSnap", kH, kTravel100, 125, 0, 12.5, 0, 1.25},
                    DragRow{"NegativeStepNoSnap", kH, kTravel100, 125, 0, 12.5, -0.5, 1.25},
                    // 8 / 5 = 1.6 rounds to 2: 10, beyond MaxValue; the Value setter clamps
                    DragRow{"SnapsPastMax", kH, kTravel, 240, 1, 8, 5, 10},
                    DragRow{"SnapsPastMaxVertical", kV, kTravel, 115, 1, 8, 5, 10},
                    DragRow{"GridCountsFromZero", kH, kTravel, 115, 1, 8, 5, 0}),
    rowName<DragRow>);

INSTANTIATE_TEST_SUITE_P(
    Degenerate, ValueAtThumbPixelTest,
    testing::Values(
        DragRow{"MinEqualsMaxAnywhere", kH, kTravel, 200, 3, 3, 0, 3},
        DragRow{"MinEqualsMaxSnapped", kV, kTravel, 130, 3, 3, 2, 4}, // 1.5 -> 2
        DragRow{"NoTravelGivesMin", kH, {115, 115}, 300, 2, 9, 0, 2},
        DragRow{"NoTravelVertical", kV, {115, 115}, 0, 2, 9, 0, 2},
        // A style that puts position 0 at the other end still maps by the ends.
        DragRow{"ReversedTravel", kH, {240, 115}, 165, 0, 10, 0, 6},
        // 0.6 * 4 / 50 + 0.1 in extended precision, then stored: Double arithmetic
        // throughout would give 0.14800000000000002
        DragRow{"ExtendedPrecision", kH, {115, 165}, 119, 0.1, 0.7, 0, 0.14799999999999999},
        // MaxValue - MinValue beyond a Double: extended precision keeps the middle in place.
        DragRow{"WidestRangeMiddle",
                kH,
                {115, 215},
                165,
                std::numeric_limits<double>::lowest(),
                std::numeric_limits<double>::max(),
                0,
                0}),
    rowName<DragRow>);

TEST(ValueAtThumbPixel, RaisesOnOverflow) {
    EXPECT_THROW(vyk::valueAtThumbPixel(kInt32Min, kTravel, kH, 0, 10, 0), platform::EIntOverflow);
}

// Opening puts the thumb under the pointer by thumbPixel and the drag reads the pointer by
// valueAtThumbPixel: at every pixel of the travel the value read there shows its thumb at that
// very pixel, so a press and a move that stays put change nothing.
struct InverseRow {
    const char* name;
    TrackBarOrientation orientation;
    vyk::ThumbTravel travel;
    double minValue, maxValue;
};
void PrintTo(const InverseRow& r, std::ostream* os) {
    *os << r.name;
}

class ThumbPixelInverse : public testing::TestWithParam<InverseRow> {};

TEST_P(ThumbPixelInverse, ValueAtAPixelShowsItsThumbThere) {
    const InverseRow& r = GetParam();
    const std::int32_t first = std::min(r.travel.atZero, r.travel.atMax);
    const std::int32_t last = std::max(r.travel.atZero, r.travel.atMax);
    for (std::int32_t pixel = first; pixel <= last; ++pixel) {
        const double v =
            vyk::valueAtThumbPixel(pixel, r.travel, r.orientation, r.minValue, r.maxValue, 0);
        const std::int32_t position =
            vyk::trackBarPosition(vyk::trackBarRatio(r.minValue, r.maxValue, v), r.orientation);
        ASSERT_EQ(vyk::thumbPixel(position, r.travel), pixel) << "value " << v;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ThumbPixelInverse,
                         testing::Values(InverseRow{"HorizontalPopup", kH, {12, 137}, 0, 100},
                                         InverseRow{"VerticalPopup", kV, {12, 137}, 0, 100},
                                         InverseRow{"ShortestPopup", kH, {12, 37}, -5, 5},
                                         InverseRow{"LongestPopup", kV, {12, 287}, 0.1, 0.7},
                                         InverseRow{"OddTravel", kH, {-40, 211}, 1, 8},
                                         InverseRow{"WidestRange",
                                                    kV,
                                                    {12, 137},
                                                    std::numeric_limits<double>::lowest(),
                                                    std::numeric_limits<double>::max()},
                                         InverseRow{"TinyRange", kH, {12, 137}, 1, 1 + 1e-12}),
                         rowName<InverseRow>);

} // namespace
