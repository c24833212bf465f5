// The sine tables, the frame renderer against the literal reference, and the frame layout.
#include "effect/BarEffect.h"
#include "tests/unit/LiteralBarRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace drelmor {
namespace {

using platform::clBlack;

// The shade goes into red and green alike while blue stays at 128, so blue(16) is a deep blue and
// blue(112) a pale one close to grey.
constexpr TColor blue(int shade) {
    return platform::rgb(shade, shade, 128);
}
// The counterpart of blue(): red stays at 128 and the shade fills green and blue, so red(112) is
// rgb(128, 112, 112).
constexpr TColor red(int shade) {
    return platform::rgb(128, shade, shade);
}

// Left columns of the bars of row y, written out as the effect defines them.
int blueLeft(int a, int b, int y) {
    // The indices wrap at 256 entries, and BuildSineTables() must have run. Row 0 at phases 0
    // gives 0 + 160 + 45 = 205. With entries between -64 and 64 the result lies in 32..288, so a
    // bar of 13 columns ends at 300 at the latest, inside the 320-pixel row.
    return SineTable64[(a + y) % 256] + 160 + SineTable64[(b + y + 32) % 256];
}
int redLeft(int a, int b, int y) {
    // Phase b drives the first term here and phase a the second, the other way round from
    // blueLeft(), and the offset is 64 instead of 32. Row 0 at phases 0 gives 0 + 140 + 48 = 188.
    return SineTable48[(b + y) % 256] + 140 + SineTable48[(a + y + 64) % 256];
}

// A test-name suffix; built by append, since GCC 12 warns falsely on "literal" + std::string.
std::string named(const char* prefix, int value) {
    std::string s(prefix);
    s.append(std::to_string(value));
    return s;
}

// The sine tables are globals that blueLeft() and redLeft() read too. Rebuilding them before each
// test keeps a test from depending on what ran before it.
class BarEffect : public ::testing::Test {
protected:
    void SetUp() override { BuildSineTables(); }
};

// --- sine tables -------------------------------------------------------------------------------

struct SineEntry {
    int i, v64, v48;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the one from BarEffect. The other parameterised fixtures below are built the same
// way.
class SineTableEntry : public BarEffect, public ::testing::WithParamInterface<SineEntry> {};

TEST_P(SineTableEntry, MatchesPublishedValue) {
    const SineEntry e = GetParam();
    EXPECT_EQ(SineTable64[e.i], e.v64);
    EXPECT_EQ(SineTable48[e.i], e.v48);
}

std::vector<SineEntry> publishedEntries() {
    std::vector<SineEntry> rows{{0, 0, 0},    {1, 2, 1},     {2, 3, 2},       {8, 12, 9},
                                {16, 24, 18}, {32, 45, 34},  {48, 59, 44},    {96, 45, 34},
                                {128, 0, 0},  {129, -2, -1}, {160, -45, -34}, {192, -64, -48},
                                {255, -2, -1}};
    // The peak is flat: 64 * sin(2 * pi * 59 / 256) is about 63.5 and rounds to 64, and entry 69
    // mirrors entry 59 about entry 64.
    for (int i = 59; i <= 69; ++i)
        rows.push_back({i, 64, 48});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Published, SineTableEntry, ::testing::ValuesIn(publishedEntries()),
                         [](const auto& info) { return named("i", info.param.i); });

TEST_F(BarEffect, SineTablesAreOddAndMirrorAroundAQuarterTurn) {
    for (int i = 0; i < 256; ++i) {
        SCOPED_TRACE(i);
        // The remainder brings i = 0 back to entry 0, which must then equal its own negative and
        // so be 0.
        EXPECT_EQ(SineTable64[(256 - i) % 256], -SineTable64[i]);
        EXPECT_EQ(SineTable48[(256 - i) % 256], -SineTable48[i]);
        // The mirror is entry 64: i = 10 pairs with 118. Above 128 the difference is negative and
        // % would keep that sign, so 256 is added first: i = 200 pairs with 184.
        EXPECT_EQ(SineTable64[(128 - i + 256) % 256], SineTable64[i]);
        EXPECT_EQ(SineTable48[(128 - i + 256) % 256], SineTable48[i]);
    }
}

// --- the first frame of a run at step 3 --------------------------------------------------------

struct PixelCase {
    const char* name;
    int x, y;
    TColor color;
};

class FirstFrameAtStep3 : public BarEffect, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(FirstFrameAtStep3, Pixel) {
    BarRaster raster;
    // With both phases 0 only the row number is left in the sine indices, so the expected columns
    // can be worked out by hand.
    DrawBarFrame(raster, 0, 0, 3);
    const PixelCase c = GetParam();
    EXPECT_EQ(raster.pixel(c.x, c.y), c.color);
}

// A bar is 13 columns wide, so its middle is left + 6 and its right edge left + 12: 205, 211 and
// 217 for blue in row 0, with black at 204 and 218. Row 3 moves blue's left edge to 5 + 160 + 48 =
// 213.
INSTANTIATE_TEST_SUITE_P(
    Rows0And3And198, FirstFrameAtStep3,
    ::testing::Values(
        PixelCase{"BlueEdgeRow0", 205, 0, blue(16)}, PixelCase{"BlueMiddleRow0", 211, 0, blue(112)},
        PixelCase{"BlueRightEdgeRow0", 217, 0, blue(16)},
        PixelCase{"RightOfBlueRow0", 218, 0, clBlack}, PixelCase{"LeftOfBlueRow0", 204, 0, clBlack},
        PixelCase{"RedEdgeRow0", 188, 0, red(16)}, PixelCase{"RedMiddleRow0", 194, 0, red(112)},
        PixelCase{"RedRightEdgeRow0", 200, 0, red(16)}, PixelCase{"LeftOfRedRow0", 187, 0, clBlack},
        PixelCase{"BlueEdgeRow3", 213, 3, blue(16)}, PixelCase{"BlueMiddleRow3", 219, 3, blue(112)},
        PixelCase{"RedEdgeRow3", 192, 3, red(16)}, PixelCase{"RedMiddleRow3", 198, 3, red(112)},
        PixelCase{"BlueEdgeRow198", 59, 198, blue(16)},
        PixelCase{"BlueMiddleRow198", 65, 198, blue(112)},
        PixelCase{"RedEdgeRow198", 100, 198, red(16)},
        PixelCase{"RedMiddleRow198", 106, 198, red(112)}, PixelCase{"TopLeftCorner", 0, 0, clBlack},
        PixelCase{"BottomRightCorner", 319, 199, clBlack}),
    [](const auto& info) { return std::string(info.param.name); });

// --- bands ---------------------------------------------------------------------------------------

struct BandCase {
    int step;
    int drawnRows;
    int lastBandTop;
};

class Bands : public BarEffect, public ::testing::WithParamInterface<BandCase> {};

// Each drawn row shows its own two bars (red in front), and every row below it up to the next
// drawn row repeats it: the frame is a stack of bands, the last one reaching row 199.
TEST_P(Bands, DrawnRowsShowTheirBarsAndTheRowsBetweenRepeatThem) {
    const BandCase c = GetParam();
    BarRaster raster;
    DrawBarFrame(raster, 0, 0, c.step);

    std::vector<int> drawn;
    for (int y = 0; y < BarRaster::Height; y += c.step)
        drawn.push_back(y);
    ASSERT_EQ(static_cast<int>(drawn.size()), c.drawnRows);
    EXPECT_EQ(drawn.back(), c.lastBandTop);

    for (int y : drawn) {
        SCOPED_TRACE(named("row ", y));
        const int b = blueLeft(0, 0, y);
        const int r = redLeft(0, 0, y);
        for (int i = 0; i < 13; ++i) {
            EXPECT_EQ(raster.pixel(r + i, y), red(ShadeRamp[i]));
            // Red covers columns r to r + 12, so blue can be checked only outside them.
            if (b + i < r || b + i > r + 12) {
                EXPECT_EQ(raster.pixel(b + i, y), blue(ShadeRamp[i]));
            }
        }
    }
    // Comparing each undrawn row with the one above it chains back to the drawn row: at step 8,
    // row 15 must equal row 14, and so on up to row 8. Row 0 has no row above it, so the loop
    // starts at 1.
    for (int y = 1; y < BarRaster::Height; ++y) {
        if (y % c.step == 0)
            continue;
        for (int x = 0; x < BarRaster::Width; ++x)
            ASSERT_EQ(raster.pixel(x, y), raster.pixel(x, y - 1)) << x << "," << y;
    }
}

// Step 8 divides the 200 rows evenly into 25 bands. Step 3 does not: its 67th band starts at 66 *
// 3 = 198 and is cut to two rows.
INSTANTIATE_TEST_SUITE_P(Steps, Bands,
                         ::testing::Values(BandCase{1, 200, 199}, BandCase{3, 67, 198},
                                           BandCase{8, 25, 192}),
                         [](const auto& info) { return named("Step", info.param.step); });

// Over a whole run at step 1, wherever the two bars of one row share columns, red shows there.
TEST_F(BarEffect, RedBarIsInFrontWhereTheBarsOfARowOverlap) {
    BarRaster raster;
    int overlaps = 0;
    for (int k = 0; k < 256; ++k) {
        const int a = (2 * k) % 256, b = (3 * k) % 256;
        DrawBarFrame(raster, static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), 1);
        for (int y = 0; y < BarRaster::Height; ++y) {
            const int bl = blueLeft(a, b, y), rl = redLeft(a, b, y);
            // The shared columns run from the larger left edge to the smaller right edge: bars at
            // 100 and 105 share 105..112. Bars 13 or more columns apart give an empty range, and x
            // - rl stays within the ramp's 0..12.
            for (int x = std::max(bl, rl); x <= std::min(bl, rl) + 12; ++x) {
                ++overlaps;
                ASSERT_EQ(raster.pixel(x, y), red(ShadeRamp[x - rl]))
                    << "frame " << k << " at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(overlaps, 0) << "the run never overlaps the bars: the check above proved nothing";
}

// --- the shipped renderer against the literal reference ----------------------------------------

class AgainstLiteral : public BarEffect, public ::testing::WithParamInterface<int> {};

TEST_P(AgainstLiteral, EveryFrameOfARunIsPixelExact) {
    const int step = GetParam();
    BarRaster shipped, reference;
    shipped.fill(0x00ABCDEF); // whatever was there before is overwritten
    for (int k = 0; k < 256; ++k) {
        // The casts wrap the phases modulo 256, so frame 128 has phases 0 and 128.
        const auto a = static_cast<std::uint8_t>(2 * k), b = static_cast<std::uint8_t>(3 * k);
        DrawBarFrame(shipped, a, b, step);
        literal::drawFrame(reference, a, b, step);
        // Whole frames are compared first; the pixel search runs only after a mismatch, to report
        // the first differing position.
        if (shipped == reference)
            continue;
        for (int y = 0; y < BarRaster::Height; ++y)
            for (int x = 0; x < BarRaster::Width; ++x)
                ASSERT_EQ(shipped.pixel(x, y), reference.pixel(x, y))
                    << "phases " << int(a) << "/" << int(b) << " at " << x << "," << y;
    }
}

// Range leaves out its end value, so the steps are 1 to 8.
INSTANTIATE_TEST_SUITE_P(Steps1To8, AgainstLiteral, ::testing::Range(1, 9),
                         [](const auto& info) { return named("Step", info.param); });

struct OddStep {
    const char* name;
    int step;
    int drawnAs; // the step the literal drawing of the same frame uses
};

class OutOfRangeStep : public BarEffect, public ::testing::WithParamInterface<OddStep> {};

// Steps the window never supplies: below 1 (which would never end the row loop) draws as 1, and
// a step past the bottom edge draws row 0 alone, without overflowing the row counter.
TEST_P(OutOfRangeStep, DrawsLikeTheNearestStepThatEnds) {
    const OddStep c = GetParam();
    BarRaster shipped, reference;
    DrawBarFrame(shipped, 10, 20, c.step);
    literal::drawFrame(reference, 10, 20, c.drawnAs);
    EXPECT_TRUE(shipped == reference);
}

// 200 is the raster's height, so a second drawn row would already lie below row 199 and the frame
// is a single band from row 0.
INSTANTIATE_TEST_SUITE_P(Steps, OutOfRangeStep,
                         ::testing::Values(OddStep{"Zero", 0, 1}, OddStep{"Negative", -5, 1},
                                           OddStep{"PastTheEdge", 200, 200},
                                           OddStep{"Largest", INT_MAX, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- conversion for the window -----------------------------------------------------------------

TEST(ToArgb32, SwapsRedAndBlueAndIsOpaque) {
    BarRaster raster;
    raster.setPixel(0, 0, platform::rgb(0x11, 0x22, 0x33));
    raster.setPixel(319, 199, blue(16));
    raster.setPixel(1, 0, red(112));
    std::vector<std::uint32_t> out(BarRaster::PixelCount);
    // Pixels come out row by row, (0, 0) first and (319, 199) last. Pixel (2, 0) was not set, so
    // out[2] also shows that a new raster is black.
    toArgb32(raster, out.data());
    EXPECT_EQ(out[0], 0xFF112233u);
    EXPECT_EQ(out[1], 0xFF807070u);
    EXPECT_EQ(out[2], 0xFF000000u);
    EXPECT_EQ(out.back(), 0xFF101080u);
}

} // namespace
} // namespace drelmor
