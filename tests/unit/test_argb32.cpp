// Colour values as the 32-bit pixels of Qt's RGB32 images and X11's TrueColor visuals, at whole
// device pixel ratios.
#include "platform/core/Argb32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(Argb32, SwapsRedAndBlueAndIsOpaque) {
    EXPECT_EQ(toArgb32(rgb(0x11, 0x22, 0x33)), 0xFF112233u);
    EXPECT_EQ(toArgb32(clBlack), 0xFF000000u);
    EXPECT_EQ(toArgb32(0x00FFFFFFu), 0xFFFFFFFFu);
}

struct RowsCase {
    const char* name;
    int width, rows, scale;
};

class Argb32Rows : public ::testing::TestWithParam<RowsCase> {};

// Each colour is a scale-wide run in every one of the rows; nothing right of the row or below the
// last row is touched.
TEST_P(Argb32Rows, RepeatsEachColourAcrossAndTheRowDown) {
    const RowsCase c = GetParam();
    std::vector<TColor> colours;
    for (int x = 0; x < c.width; ++x)
        colours.push_back(rgb(std::uint8_t(x), std::uint8_t(2 * x), 7));
    const int stride = c.width * c.scale + 3; // a padded row
    constexpr std::uint32_t untouched = 0xDEADBEEF;
    std::vector<std::uint32_t> out(std::size_t(stride) * (c.rows + 1), untouched);

    toArgb32Rows(colours.data(), c.width, out.data(), stride, c.rows, c.scale);

    for (int y = 0; y <= c.rows; ++y)
        for (int x = 0; x < stride; ++x) {
            const std::uint32_t expected =
                y < c.rows && x < c.width * c.scale ? toArgb32(colours[x / c.scale]) : untouched;
            ASSERT_EQ(out[std::size_t(y) * stride + x], expected) << "x " << x << ", y " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, Argb32Rows,
                         ::testing::Values(RowsCase{"OneRow", 320, 1, 1},
                                           RowsCase{"BandOfEight", 320, 8, 1},
                                           RowsCase{"RatioTwo", 37, 6, 2},
                                           RowsCase{"RatioThree", 5, 3, 3},
                                           RowsCase{"NoRows", 4, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Argb32, BlockBecomesSquaresOfTheRatio) {
    const std::vector<TColor> block{rgb(1, 0, 0), rgb(2, 0, 0), rgb(3, 0, 0), rgb(4, 0, 0)};
    std::vector<std::uint32_t> out(16);
    toArgb32(block.data(), 2, 2, 2, out.data(), 4, 2);
    const std::uint32_t a = toArgb32(block[0]), b = toArgb32(block[1]), c = toArgb32(block[2]),
                        d = toArgb32(block[3]);
    EXPECT_EQ(out, (std::vector<std::uint32_t>{a, a, b, b, a, a, b, b, c, c, d, d, c, c, d, d}));
}

} // namespace
} // namespace platform
