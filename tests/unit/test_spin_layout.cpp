// Where the spin edit's parts lie for the control's size and settings, in the control's own
// coordinates. Rows without a frame (client origin 0) read as the client coordinates of the
// original component.

#include "controls/model/SpinLayout.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace vyk {
// Found by gtest next to the type: a rectangle prints as its numbers.
void PrintTo(const PartRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
}
} // namespace vyk

namespace {

using vyk::PartRect;
using vyk::SpinLayoutInput;
using vyk::UpDownOrientation;

template <class Row> std::string rowName(const testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

struct LayoutRow {
    const char* name;
    SpinLayoutInput in;
    PartRect panel, upDown, drop, gauge, up, down;
    std::int32_t upDownWidthAfter;
};
void PrintTo(const LayoutRow& r, std::ostream* os) {
    *os << r.name;
}

SpinLayoutInput input(std::int32_t width, std::int32_t height, bool trackBar, std::int32_t upDown,
                      UpDownOrientation orientation = UpDownOrientation::Vertical,
                      std::int32_t gaugeHeight = 5, bool rightToLeft = false,
                      std::int32_t origin = 0) {
    SpinLayoutInput in;
    in.width = width;
    in.height = height;
    in.gaugeHeight = gaugeHeight;
    in.clientOrigin = origin;
    in.trackBarEnabled = trackBar;
    in.upDownOrientation = orientation;
    in.rightToLeft = rightToLeft;
    in.upDownWidth = upDown;
    return in;
}

constexpr auto kH = UpDownOrientation::Horizontal;
constexpr auto kV = UpDownOrientation::Vertical;

class SpinLayoutTest : public testing::TestWithParam<LayoutRow> {};

TEST_P(SpinLayoutTest, PlacesEveryPart) {
    const LayoutRow& row = GetParam();
    const vyk::SpinLayout out = vyk::layoutSpinParts(row.in);
    EXPECT_EQ(out.FButtonPanel, row.panel);
    EXPECT_EQ(out.FUpDown, row.upDown);
    EXPECT_EQ(out.FDropButton, row.drop);
    EXPECT_EQ(out.FGauge, row.gauge);
    EXPECT_EQ(out.up, row.up);
    EXPECT_EQ(out.down, row.down);
    EXPECT_EQ(out.upDownWidth, row.upDownWidthAfter);
    EXPECT_EQ(out.dropButtonVisible, row.in.trackBarEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpinLayoutTest,
    testing::Values(
        // The demo's field: 73 x 28, no drop button, the up-down 16 wide after the first layout.
        LayoutRow{"DemoField",
                  input(73, 28, false, 16),
                  {50, 0, 19, 19},
                  {52, 1, 16, 17},
                  {65, 1, 13, 17},
                  {0, 18, 69, 7},
                  {52, 1, 16, 8},
                  {52, 9, 16, 9},
                  16},
        // The same inside the edit's 2-pixel frame: everything 2 pixels right and down.
        LayoutRow{"DemoFieldInFrame",
                  input(73, 28, false, 16, kV, 5, false, 2),
                  {52, 2, 19, 19},
                  {54, 3, 16, 17},
                  {67, 3, 13, 17},
                  {2, 20, 69, 7},
                  {54, 3, 16, 8},
                  {54, 11, 16, 9},
                  16},
        // With the drop button the panel is 32 wide and starts 36 left of the outer right edge;
        // the up-down covers the button's three leftmost columns, 4 columns stay free right of it.
        LayoutRow{"DropButtonShown",
                  input(121, 28, true, 16),
                  {85, 0, 32, 19},
                  {87, 1, 16, 17},
                  {100, 1, 13, 17},
                  {0, 18, 117, 7},
                  {87, 1, 16, 8},
                  {87, 9, 16, 9},
                  16},
        // The panel is sized from the up-down's width before the layout: construction's 15.
        LayoutRow{"FirstLayoutUsesWidthFromConstruction",
                  input(121, 28, true, 15),
                  {86, 0, 31, 19},
                  {88, 1, 16, 17},
                  {101, 1, 13, 17},
                  {0, 18, 117, 7},
                  {88, 1, 16, 8},
                  {88, 9, 16, 9},
                  16},
        // Without the drop button the panel is 13 narrower and 13 further right.
        LayoutRow{"DropButtonHidden",
                  input(121, 28, false, 16),
                  {98, 0, 19, 19},
                  {100, 1, 16, 17},
                  {113, 1, 13, 17},
                  {0, 18, 117, 7},
                  {100, 1, 16, 8},
                  {100, 9, 16, 9},
                  16},
        // Horizontal: the up-down is 21 wide at once, the panel still sized from 16 ...
        LayoutRow{"HorizontalFirstLayout",
                  input(73, 28, false, 16, kH),
                  {50, 0, 19, 19},
                  {52, 1, 21, 17},
                  {65, 1, 13, 17},
                  {0, 18, 69, 7},
                  {62, 1, 11, 17},
                  {52, 1, 10, 17},
                  21},
        // ... and from 21 at the layout after: left half down, right half up.
        LayoutRow{"HorizontalSecondLayout",
                  input(73, 28, false, 21, kH),
                  {45, 0, 24, 19},
                  {47, 1, 21, 17},
                  {60, 1, 13, 17},
                  {0, 18, 69, 7},
                  {57, 1, 11, 17},
                  {47, 1, 10, 17},
                  21},
        // A taller strip within the same height: the panel gets shorter.
        LayoutRow{"TallerGauge",
                  input(73, 28, false, 16, kV, 9),
                  {50, 0, 19, 15},
                  {52, 1, 16, 13},
                  {65, 1, 13, 13},
                  {0, 14, 69, 11},
                  {52, 1, 16, 6},
                  {52, 7, 16, 7},
                  16},
        // Right to left the panel stands at the left end and its parts are mirrored in it; the
        // strip stays where it is.
        LayoutRow{"RightToLeft",
                  input(73, 28, false, 16, kV, 5, true),
                  {4, 0, 19, 19},
                  {5, 1, 16, 17},
                  {-5, 1, 13, 17},
                  {0, 18, 69, 7},
                  {5, 1, 16, 8},
                  {5, 9, 16, 9},
                  16},
        // In the frame the panel mirrors within the whole control, as Qt mirrors a child.
        LayoutRow{"RightToLeftInFrame",
                  input(73, 28, false, 16, kV, 5, true, 2),
                  {2, 2, 19, 19},
                  {3, 3, 16, 17},
                  {-7, 3, 13, 17},
                  {2, 20, 69, 7},
                  {3, 3, 16, 8},
                  {3, 11, 16, 9},
                  16},
        LayoutRow{"RightToLeftWithDropButton",
                  input(121, 28, true, 16, kV, 5, true),
                  {4, 0, 32, 19},
                  {18, 1, 16, 17},
                  {8, 1, 13, 17},
                  {0, 18, 117, 7},
                  {18, 1, 16, 8},
                  {18, 9, 16, 9},
                  16},
        // Too small for its parts: the rectangles go empty or negative, nothing fails.
        LayoutRow{"TooSmall",
                  input(10, 6, true, 16),
                  {-26, 0, 32, -3},
                  {-24, 1, 16, -5},
                  {-11, 1, 13, -5},
                  {0, -4, 6, 7},
                  {-24, 1, 16, -2},
                  {-24, -1, 16, -3},
                  16}),
    rowName<LayoutRow>);

TEST(SpinLayout, HitTestsTheHalfOpenRectangle) {
    const PartRect r{10, 20, 3, 2};
    EXPECT_TRUE(r.contains(10, 20));
    EXPECT_TRUE(r.contains(12, 21));
    EXPECT_FALSE(r.contains(13, 21));
    EXPECT_FALSE(r.contains(12, 22));
    EXPECT_FALSE(r.contains(9, 20));
    EXPECT_FALSE((PartRect{0, 0, -3, 5}.contains(-1, 1)));
}

TEST(SpinLayout, PanelReachIsWhatTheTextLeaves) {
    EXPECT_EQ(vyk::buttonPanelReach(input(121, 28, true, 16)), 36);
    EXPECT_EQ(vyk::buttonPanelReach(input(121, 28, false, 16)), 23);
    EXPECT_EQ(vyk::buttonPanelReach(input(121, 28, false, 21, kH)), 28);
}

struct OverflowRow {
    const char* name;
    SpinLayoutInput in;
};
void PrintTo(const OverflowRow& r, std::ostream* os) {
    *os << r.name;
}

class SpinLayoutOverflowTest : public testing::TestWithParam<OverflowRow> {};

TEST_P(SpinLayoutOverflowTest, RaisesIntegerOverflow) {
    EXPECT_THROW(vyk::layoutSpinParts(GetParam().in), platform::EIntOverflow);
}

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Table, SpinLayoutOverflowTest,
    testing::Values(OverflowRow{"LowestWidth", input(kMin, 28, true, 16)},
                    OverflowRow{"LowestHeight", input(121, kMin, true, 16)},
                    OverflowRow{"HighestGaugeHeight", input(121, 28, true, 16, kV, kMax)},
                    OverflowRow{"LowestGaugeHeight", input(121, 28, true, 16, kV, kMin)}),
    rowName<OverflowRow>);

} // namespace
