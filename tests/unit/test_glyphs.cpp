// The drop button's glyph files, read byte by byte: file and information header, palette, row
// order, padding and every pixel.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#ifndef DRELMOR_GLYPH_DIR
#error "DRELMOR_GLYPH_DIR must name the folder of the glyph bitmaps"
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;

// Rows top to bottom; X black, '.' olive.
struct GlyphRow {
    // This name is used twice: SetUp adds ".bmp" to it to find the file, and the suite's name
    // generator makes it the test suffix, where GoogleTest accepts just letters, digits and
    // underscores.
    const char* name;
    // SetUp takes the expected width from the first row and the height from the row count, so
    // there must be at least one row and all rows must have equal length.
    std::vector<std::string> rows;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as GlyphRow.
void PrintTo(const GlyphRow& r, std::ostream* os) {
    *os << r.name;
}

const GlyphRow kDropDown{"DropDown",
                         {
                             ".........",
                             ".XXXXXXX.",
                             "..XXXXX..",
                             "...XXX...",
                             "....X....",
                             ".........",
                             ".XXXXXXX.",
                             ".........",
                         }};

const GlyphRow kDropLeft{"DropLeft",
                         {
                             ".........",
                             ".X....X..",
                             ".XX...X..",
                             ".XXX..X..",
                             ".XXXX.X..",
                             ".XXX..X..",
                             ".XX...X..",
                             ".X....X..",
                             ".........",
                         }};

constexpr int kBlack = 0;
constexpr int kOlive = 3;
constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;
// 14 + 40 + 64 = 118: sixteen palette entries of 4 bytes each follow the two headers, and the
// pixels start right after them.
constexpr std::size_t kPixelOffset = kFileHeader + kInfoHeader + 16 * 4;
constexpr std::size_t kStride = 8; // 9 pixels of 4 bits: 5 bytes, padded to a multiple of 4

// The standard 16-colour palette as red, green, blue; 0 black and 3 olive are the ones drawn.
constexpr std::array<std::array<std::uint8_t, 3>, 16> kPalette{{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

// A file that can't be opened gives an empty vector, because the iterator is at its end at once;
// SetUp relies on that. Binary mode keeps newline translation from altering the bytes.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Assembles a little-endian value: the bytes 76 00 00 00 (hex) give 118. Each byte is widened
// before its shift so that the top one can't run into the sign bit of an int, and at() throws if
// the file is too short.
std::uint32_t u32(const Bytes& b, std::size_t at) {
    return std::uint32_t{b.at(at)} | std::uint32_t{b.at(at + 1)} << 8 |
           std::uint32_t{b.at(at + 2)} << 16 | std::uint32_t{b.at(at + 3)} << 24;
}
std::int32_t i32(const Bytes& b, std::size_t at) {
    return static_cast<std::int32_t>(u32(b, at));
}
std::uint16_t u16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b.at(at) | b.at(at + 1) << 8);
}

// The palette index of pixel x in the stored row (bottom row first).
int storedPixel(const Bytes& b, std::size_t storedRow, std::size_t x) {
    // Two pixels share a byte, the left one in the high nibble: x = 3 is the low nibble of byte 1,
    // x = 8 the high nibble of byte 4.
    const std::uint8_t byte = b.at(kPixelOffset + storedRow * kStride + x / 2);
    return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

class GlyphFileTest : public testing::TestWithParam<GlyphRow> {
protected:
    void SetUp() override {
        bytes = readFile(std::string(DRELMOR_GLYPH_DIR) + "/" + GetParam().name + ".bmp");
        // A fatal failure in SetUp keeps the test body from running, so the bodies can index the
        // headers without checking for an empty file.
        ASSERT_FALSE(bytes.empty()) << "cannot read " << GetParam().name;
        width = static_cast<std::int32_t>(GetParam().rows.front().size());
        height = static_cast<std::int32_t>(GetParam().rows.size());
    }
    Bytes bytes;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

TEST_P(GlyphFileTest, FileHeaderPointsAtThePixels) {
    // With 8 rows DropDown must be 118 + 64 = 182 bytes long, and DropLeft with 9 rows 190, so
    // trailing bytes fail as well.
    EXPECT_EQ(bytes.size(), kPixelOffset + kStride * static_cast<std::size_t>(height));
    EXPECT_EQ(bytes.at(0), 'B');
    EXPECT_EQ(bytes.at(1), 'M');
    EXPECT_EQ(u32(bytes, 2), bytes.size());
    EXPECT_EQ(u32(bytes, 6), 0u); // both reserved words
    EXPECT_EQ(u32(bytes, 10), kPixelOffset);
}

TEST_P(GlyphFileTest, InfoHeaderIsFourBitUncompressedBottomUp) {
    constexpr std::size_t at = kFileHeader;
    EXPECT_EQ(u32(bytes, at), kInfoHeader);
    EXPECT_EQ(i32(bytes, at + 4), width);
    EXPECT_EQ(i32(bytes, at + 8), height); // positive: bottom row first
    EXPECT_EQ(u16(bytes, at + 12), 1);     // planes
    EXPECT_EQ(u16(bytes, at + 14), 4);     // bits per pixel
    EXPECT_EQ(u32(bytes, at + 16), 0u);    // BI_RGB
    EXPECT_EQ(u32(bytes, at + 20), kStride * static_cast<std::size_t>(height));
    EXPECT_EQ(u32(bytes, at + 32), 0u); // colours used: all 16
    EXPECT_EQ(u32(bytes, at + 36), 0u); // colours important: all
}

TEST_P(GlyphFileTest, PaletteIsTheStandardSixteen) {
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        // The file order is the reverse of kPalette's, hence the crossed indices below. Olive,
        // entry 3, starts at 54 + 12 = 66 and reads 0, 128, 128, 0.
        const std::size_t at = kFileHeader + kInfoHeader + 4 * i; // blue, green, red, 0
        EXPECT_EQ(bytes.at(at + 2), kPalette[i][0]) << "red of " << i;
        EXPECT_EQ(bytes.at(at + 1), kPalette[i][1]) << "green of " << i;
        EXPECT_EQ(bytes.at(at), kPalette[i][2]) << "blue of " << i;
        EXPECT_EQ(bytes.at(at + 3), 0) << "reserved of " << i;
    }
}

TEST_P(GlyphFileTest, EveryPixelMatchesTheTableBottomRowFirst) {
    const auto& rows = GetParam().rows;
    for (std::int32_t stored = 0; stored < height; ++stored) {
        // Turns the table upside down to match the file: with 8 rows, stored row 0 is compared
        // with rows[7] and stored row 7 with rows[0].
        const std::string& row = rows.at(static_cast<std::size_t>(height - 1 - stored));
        for (std::size_t x = 0; x < row.size(); ++x)
            EXPECT_EQ(storedPixel(bytes, static_cast<std::size_t>(stored), x),
                      row[x] == 'X' ? kBlack : kOlive)
                << "row " << height - stored << " (from the top), column " << x + 1;
    }
    EXPECT_EQ(storedPixel(bytes, 0, 0), kOlive) << "bottom-left is the transparent colour";
}

TEST_P(GlyphFileTest, RowPaddingIsZero) {
    for (std::int32_t stored = 0; stored < height; ++stored) {
        const std::size_t row = kPixelOffset + static_cast<std::size_t>(stored) * kStride;
        // The ninth pixel fills just the high nibble of byte 4, so the low nibble and bytes 5 to 7
        // are filler.
        EXPECT_EQ(bytes.at(row + 4) & 0x0F, 0) << "nibble after the 9th pixel, row " << stored;
        for (std::size_t pad = 5; pad < kStride; ++pad)
            EXPECT_EQ(bytes.at(row + pad), 0) << "stored row " << stored << " byte " << pad;
    }
}

INSTANTIATE_TEST_SUITE_P(Glyphs, GlyphFileTest, testing::Values(kDropDown, kDropLeft),
                         [](const testing::TestParamInfo<GlyphRow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
