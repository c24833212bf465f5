// Where a picture's pixels land in device pixels at a device pixel ratio: the picture pixel each
// device pixel shows, as read back from Qt 6.4's backing store on Xvfb (a widget painting an
// image with a distinct colour per pixel, QT_SCALE_FACTOR set), and the conversions built on it.
#include "platform/core/Argb32.h"
#include "platform/core/PixelScale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

struct PlacedCase {
    const char* name;
    int offset;
    double ratio;
    int first, count;         // device pixels of a 160-pixel picture
    std::vector<int> leading; // the picture pixels its first device pixels show
};

class Placed : public ::testing::TestWithParam<PlacedCase> {};

TEST_P(Placed, ShowsThePixelsQtPaints) {
    const PlacedCase c = GetParam();
    const NearestScale s = NearestScale::placed(160, c.offset, c.ratio);
    EXPECT_EQ(s.first(), c.first);
    ASSERT_EQ(s.count(), c.count);
    std::vector<int> leading;
    for (std::size_t i = 0; i < c.leading.size(); ++i)
        leading.push_back(s.source(int(i)));
    EXPECT_EQ(leading, c.leading);
    EXPECT_EQ(s.source(s.count() - 1), 159);
    EXPECT_TRUE(s.showsEvery());
    // begin() inverts source(): each picture pixel's device pixels are one run.
    for (int p = 0; p < 160; ++p)
        for (int i = s.begin(p); i < s.begin(p + 1); ++i)
            ASSERT_EQ(s.source(i), p) << "device pixel " << i;
    EXPECT_EQ(s.begin(160), s.count());
}

INSTANTIATE_TEST_SUITE_P(
    Qt64, Placed,
    ::testing::Values(
        PlacedCase{"Ratio1", 7, 1, 7, 160, {0, 1, 2, 3}},
        PlacedCase{"Ratio2", 7, 2, 14, 320, {0, 0, 1, 1, 2, 2}},
        // Not floor(device / ratio), which would give 0 0 1 2 3 4 4 5: the first device pixel's
        // centre, then steps of 1/ratio truncated to 16.16 fixed point.
        PlacedCase{"Ratio1_25", 0, 1.25, 0, 200, {0, 1, 1, 2, 3, 4, 5, 5, 6, 7, 8, 9, 9, 10}},
        PlacedCase{"Ratio1_25_CornerInsideAPixel", 7, 1.25, 9, 200, {0, 1, 2, 2, 3, 4, 5, 6, 6}},
        PlacedCase{"Ratio1_25_CornerOnAHalf", 10, 1.25, 13, 200, {0, 1, 2, 3, 3, 4, 5, 6}},
        PlacedCase{"Ratio1_5", 0, 1.5, 0, 240, {0, 0, 1, 2, 2, 3, 4, 4}},
        PlacedCase{"Ratio1_5_CornerOnAHalf", 7, 1.5, 11, 240, {0, 1, 1, 2, 3, 3, 4, 5, 5}},
        PlacedCase{"Ratio1_75", 0, 1.75, 0, 280, {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6, 7, 7}},
        PlacedCase{"Ratio1_75_CornerInsideAPixel",
                   7,
                   1.75,
                   12,
                   280,
                   {0, 0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NearestScale, KnowsWholeRatios) {
    EXPECT_EQ(NearestScale::placed(160, 3, 2).wholeRatio(), 2);
    EXPECT_EQ(NearestScale::placed(160, 3, 3).wholeRatio(), 3);
    EXPECT_EQ(NearestScale::placed(160, 3, 1).wholeRatio(), 1);
    EXPECT_EQ(NearestScale::placed(160, 3, 2), NearestScale::whole(160, 2, 6));
    EXPECT_EQ(NearestScale::placed(160, 0, 1.5).wholeRatio(), 0);
}

TEST(NearestScale, BelowOneSomePixelsShowNowhere) {
    const NearestScale s = NearestScale::placed(160, 0, 0.5);
    EXPECT_EQ(s.count(), 80);
    EXPECT_FALSE(s.showsEvery());
}

TEST(DeviceSpan, RoundsAsQtRoundsARectangle) {
    // QRectF(8.75, 3.75, 200, 125).toRect() is (9, 4, 200, 125); the size stays when shifted.
    EXPECT_EQ(deviceSpan(7, 160, 1.25).first, 9);
    EXPECT_EQ(deviceSpan(7, 160, 1.25).count, 200);
    EXPECT_EQ(deviceSpan(10, 160, 1.25).first, 13);
    EXPECT_EQ(deviceSpan(10, 160, 1.25).count, 200);
    EXPECT_EQ(deviceSpan(3, 3, 1.5).first, 5); // 4.5 .. 9: a half goes up
    EXPECT_EQ(deviceSpan(3, 3, 1.5).count, 4);
}

// A picture into device pixels and back is the picture again; every device pixel holds the
// pixel its row and column show.
TEST(DevicePixels, ThereAndBackAgain) {
    const int w = 7, h = 5;
    std::vector<std::uint32_t> picture(w * h);
    for (int i = 0; i < w * h; ++i)
        picture[std::size_t(i)] = 0xFF000000u | std::uint32_t(i);
    const NearestScale across = NearestScale::placed(w, 3, 1.5),
                       down = NearestScale::placed(h, 1, 1.25);
    const int stride = across.count() + 2;
    std::vector<std::uint32_t> device(std::size_t(stride) * down.count());
    toDevicePixels(picture.data(), w, across, down, device.data(), stride);
    for (int y = 0; y < down.count(); ++y)
        for (int x = 0; x < across.count(); ++x)
            ASSERT_EQ(device[std::size_t(y * stride + x)],
                      picture[std::size_t(down.source(y) * w + across.source(x))]);
    std::vector<std::uint32_t> back(picture.size());
    fromDevicePixels(device.data(), stride, across, down, back.data(), w);
    EXPECT_EQ(back, picture);
}

// At a fractional ratio each colour goes to the device pixels that show it, down every row;
// device pixels of colours past the given width stay as they were.
TEST(Argb32RowsMapped, ConvertsThroughTheScale) {
    const NearestScale across = NearestScale::placed(8, 0, 1.5);
    std::vector<TColor> colours;
    for (int x = 0; x < 8; ++x)
        colours.push_back(rgb(std::uint8_t(10 * x), 0, 0));
    constexpr std::uint32_t untouched = 0xDEADBEEF;
    const int stride = across.count();
    std::vector<std::uint32_t> out(std::size_t(stride) * 3, untouched);
    toArgb32Rows(colours.data(), 5, out.data(), stride, 2, across);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < stride; ++x) {
            const bool written = y < 2 && across.source(x) < 5;
            ASSERT_EQ(out[std::size_t(y * stride + x)],
                      written ? toArgb32(colours[std::size_t(across.source(x))]) : untouched)
                << "x " << x << ", y " << y;
        }
}

} // namespace
} // namespace platform
