// The popup track bar's arithmetic: its length, the slider position, where the popup opens and
// slides to, and the value a drag along the channel sets.

#include "controls/model/TrackBarMath.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace {

using vyk::TrackBarOrientation;
using vyk::TrackDrag;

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
    testing::Values(SyncRow{"VerticalIsInverted", 0, 10, 3, 300, 700},
                    SyncRow{"AtMin", 0, 10, 0, 0, 1000}, SyncRow{"AtMax", 0, 10, 10, 1000, 0},
                    SyncRow{"HalfGoesDownToEven", 0, 4000, 10, 2, 998}, // 2.5
                    SyncRow{"HalfGoesUpToEven", 0, 4000, 14, 4, 996},   // 3.5
                    SyncRow{"MinEqualsMaxUsesSpan100", 5, 5, 5, 0, 1000},
                    SyncRow{"AboveMaxCappedAt1000", 0, 10, 20, 1000, 0},
                    // max below min: span 100, (0 - 10) * 1000 / 100 = -100, limited to 0
                    SyncRow{"ReversedRangeLimitedTo0", 10, 0, 0, 0, 1000},
                    SyncRow{"FarBelowLimitedTo0", 0, 1, -1e300, 0, 1000},
                    // 0.0015 is a hair above 3/2000: in extended precision p is just above
                    // 0.5 and rounds up; Double arithmetic would make it an exact tie and give 0
                    SyncRow{"ExtendedPrecision", 0, 3, 0.0015, 1, 999}),
    rowName<SyncRow>);

// ---- PopupShow's slide ----

struct SlideRow {
    const char* name;
    std::int32_t press, thumbStart, thumbEnd, coordinate;
};
void PrintTo(const SlideRow& r, std::ostream* os) {
    *os << r.name;
}

class PopupSlideTest : public testing::TestWithParam<SlideRow> {};

TEST_P(PopupSlideTest, PutsThumbMiddleUnderPress) {
    const SlideRow& r = GetParam();
    EXPECT_EQ(vyk::popupSlideCoordinate(r.press, r.thumbStart, r.thumbEnd), r.coordinate);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PopupSlideTest,
    testing::Values(SlideRow{"OddThumbHalfRoundsDown", 500, 63, 78, 426}, // 500 - 63 - 7 - 4
                    SlideRow{"EvenThumb", 500, 63, 77, 426},              // 500 - 63 - 7 - 4
                    SlideRow{"ThumbAtStart", 20, 0, 15, 9},
                    SlideRow{"NegativePress", -100, 10, 25, -121}),
    rowName<SlideRow>);

TEST(PopupSlide, RaisesOnOverflow) {
    EXPECT_THROW(vyk::popupSlideCoordinate(kInt32Min, 63, 78), platform::EIntOverflow);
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
    TrackDrag drag;
    double minValue, maxValue, step;
    double value;
};
void PrintTo(const DragRow& r, std::ostream* os) {
    *os << r.name;
}

class TrackDragTest : public testing::TestWithParam<DragRow> {};

TEST_P(TrackDragTest, MapsCursorToValue) {
    const DragRow& r = GetParam();
    EXPECT_EQ(vyk::trackDragValue(r.drag, r.orientation, r.minValue, r.maxValue, r.step), r.value);
}

// Channel 100 .. 240 with a 15-pixel thumb: usable stretch 115 .. 240, length 125; over 0 .. 10,
// 12.5 pixels per unit.
constexpr TrackDrag at(std::int32_t cursor) {
    return {cursor, 100, 240, 15};
}

INSTANTIATE_TEST_SUITE_P(Horizontal, TrackDragTest,
                         testing::Values(DragRow{"StartPlusThumbIsMin", kH, at(115), 0, 10, 0, 0},
                                         DragRow{"EndIsMax", kH, at(240), 0, 10, 0, 10},
                                         DragRow{"Inside", kH, at(165), 0, 10, 0, 4},
                                         DragRow{"LeftOfStretchStaysMin", kH, at(100), 0, 10, 0, 0},
                                         DragRow{"FarLeftStaysMin", kH, at(-5000), 0, 10, 0, 0},
                                         DragRow{"RightOfEndStaysMax", kH, at(300), 0, 10, 0, 10}),
                         rowName<DragRow>);

INSTANTIATE_TEST_SUITE_P(Vertical, TrackDragTest,
                         testing::Values(DragRow{"EndIsMin", kV, at(240), 0, 10, 0, 0},
                                         DragRow{"StartPlusThumbIsMax", kV, at(115), 0, 10, 0, 10},
                                         DragRow{"Inside", kV, at(165), 0, 10, 0, 6},
                                         DragRow{"BelowEndStaysMin", kV, at(300), 0, 10, 0, 0},
                                         DragRow{"AboveStretchStaysMax", kV, at(100), 0, 10, 0, 10},
                                         DragRow{"FarAboveStaysMax", kV, at(-5000), 0, 10, 0, 10}),
                         rowName<DragRow>);

// Channel 100 .. 215, thumb 15: length 100; over 0 .. 12.5 each pixel is 0.125.
constexpr TrackDrag at100(std::int32_t cursor) {
    return {cursor, 100, 215, 15};
}

INSTANTIATE_TEST_SUITE_P(
    Snapping, TrackDragTest,
    testing::Values(DragRow{"QuarterDownToEven", kH, at100(125), 0, 12.5, 0.5, 1.0}, // 1.25
                    DragRow{"QuarterUpToEven", kH, at100(129), 0, 12.5, 0.5, 2.0},   // 1.75
                    DragRow{"ZeroStepNoSnap", kH, at100(125), 0, 12.5, 0, 1.25},
                    DragRow{"NegativeStepNoSnap", kH, at100(125), 0, 12.5, -0.5, 1.25},
                    // 8 / 5 = 1.6 rounds to 2: 10, beyond MaxValue; the Value setter clamps
                    DragRow{"SnapsPastMax", kH, at(240), 1, 8, 5, 10},
                    DragRow{"SnapsPastMaxVertical", kV, at(115), 1, 8, 5, 10},
                    DragRow{"GridCountsFromZero", kH, at(115), 1, 8, 5, 0}),
    rowName<DragRow>);

INSTANTIATE_TEST_SUITE_P(
    Degenerate, TrackDragTest,
    testing::Values(
        DragRow{"MinEqualsMaxAnywhere", kH, at(200), 3, 3, 0, 3},
        DragRow{"MinEqualsMaxSnapped", kV, at(130), 3, 3, 2, 4}, // 1.5 -> 2
        DragRow{"ZeroLengthGivesMin", kH, {300, 100, 115, 15}, 2, 9, 0, 2},
        DragRow{"ZeroLengthVertical", kV, {0, 100, 115, 15}, 2, 9, 0, 2},
        DragRow{"NegativeLengthGivesMin", kH, {300, 100, 110, 15}, 2, 9, 0, 2},
        // 0.6 * 4 / 50 + 0.1 in extended precision, then stored: Double arithmetic
        // throughout would give 0.14800000000000002
        DragRow{"ExtendedPrecision", kH, {119, 100, 165, 15}, 0.1, 0.7, 0, 0.14799999999999999}),
    rowName<DragRow>);

TEST(TrackDrag, NegativeLengthGivesPositionZero) {
    // Limited to the length (-5) first, then raised to 0.
    EXPECT_EQ(vyk::trackDragPosition({300, 100, 110, 15}, kH), 0);
    EXPECT_EQ(vyk::trackDragPosition({0, 100, 110, 15}, kV), 0);
}

TEST(TrackDrag, RaisesOnOverflow) {
    EXPECT_THROW(vyk::trackDragValue({0, kInt32Min, 240, 15}, kH, 0, 10, 0),
                 platform::EIntOverflow);
}

} // namespace
