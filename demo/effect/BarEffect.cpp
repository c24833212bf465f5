#include "demo/effect/BarEffect.h"

#include "platform/core/Argb32.h"
#include "platform/core/Checked.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace drelmor {

std::array<std::int32_t, 256> SineTable64{};
std::array<std::int32_t, 256> SineTable48{};

namespace {

constexpr std::array<TColor, BarLines> shadesOf(TColor (*color)(std::uint8_t)) {
    std::array<TColor, BarLines> out{};
    for (int i = 0; i < BarLines; ++i)
        out[i] = color(ShadeRamp[i]);
    return out;
}

constexpr auto blueShades = shadesOf(blueBarColor);
constexpr auto redShades = shadesOf(redBarColor);

// First row of the band after the one starting at y; never overflows, whatever the step.
constexpr int nextDrawnRow(int y, int step) {
    return step >= BarRaster::Height - y ? BarRaster::Height : y + step;
}

// Rows of the raster from the curtain. An explicit loop of 32-byte copies, with an AVX2 clone:
// memcpy per row (or the rep movs GCC inlines for it) and 16-byte copies ran at 2.2-2.9x the
// time of one memset of the frame on the target machines, this loop at 1.3-1.7x.
using Chunk = std::uint32_t __attribute__((vector_size(32), aligned(4), may_alias));

__attribute__((target_clones("avx2", "default"))) void copyRows(TColor* dst, const TColor* curtain,
                                                                int rows) {
    constexpr int chunks = BarRaster::Width / 8;
    const auto* src = reinterpret_cast<const Chunk*>(curtain);
    for (int r = 0; r < rows; ++r, dst += BarRaster::Width) {
        auto* out = reinterpret_cast<Chunk*>(dst);
        for (int i = 0; i < chunks; ++i)
            out[i] = src[i];
    }
}

// Every pixel keeps the colour of the last line drawn through it, so each column of a band shows
// the colour that the rows so far left at that column: the "curtain". Each drawn row paints its
// 26 columns into the curtain in drawing order, then the curtain goes down the band.
void drawBands(BarSurface& surface, std::uint8_t phaseA, std::uint8_t phaseB, int rowStep) {
    const int step = std::max(rowStep, 1);
    std::array<TColor, BarRaster::Width> curtain{};
    for (int y = 0; y < BarRaster::Height;) {
        const int blue = blueBarLeft(SineTable64, phaseA, phaseB, y);
        std::copy(blueShades.begin(), blueShades.end(), curtain.begin() + blue);
        const int red = redBarLeft(SineTable48, phaseA, phaseB, y);
        std::copy(redShades.begin(), redShades.end(), curtain.begin() + red);

        const int end = nextDrawnRow(y, step);
        surface.band(y, end, curtain.data());
        y = end;
    }
}

} // namespace

void BarRaster::fill(TColor c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
}

void BarRaster::band(int top, int bottom, const TColor* colours) {
    top = std::clamp(top, 0, Height);
    bottom = std::clamp(bottom, top, Height);
    copyRows(row(top), colours, bottom - top);
}

void BuildSineTables() {
    // The products in the original order and in extended precision, so every entry matches.
    const long double degrees = 1.40625L; // 360 / 256
    const long double pi = std::numbers::pi_v<long double>;
    for (int i = 0; i < 256; ++i) {
        const long double theta = static_cast<long double>(i) * degrees * pi / 180.0L;
        const long double s = std::sin(theta);
        SineTable64[i] = static_cast<std::int32_t>(platform::roundToInt64(s * 64));
        SineTable48[i] = static_cast<std::int32_t>(platform::roundToInt64(s * 48));
    }
}

void DrawBarFrame(BarRaster& raster, std::uint8_t phaseA, std::uint8_t phaseB, int rowStep) {
    // The bands cover every pixel, black included, so they are the fill as well.
    drawBands(raster, phaseA, phaseB, rowStep);
}

void RunBarAnimation(const BarCanvas& canvas, const BarAnimationOps& ops) {
    using namespace std::chrono_literals;
    BuildSineTables();
    std::uint8_t phaseA = 0;
    std::uint8_t phaseB = 0;
    for (;;) {
        ops.pause(5ms);
        ops.dispatch();
        if (ops.stopRequested())
            return;
        BarSurface& surface = canvas();
        surface.fill(platform::clBlack); // the fill comes before the step is read
        const int step = ops.rowStep();
        drawBands(surface, phaseA, phaseB, step);
        phaseA = static_cast<std::uint8_t>(phaseA + 2);
        phaseB = static_cast<std::uint8_t>(phaseB + 3);
        if (ops.frameDrawn)
            ops.frameDrawn();
    }
}

void RunBarAnimation(BarRaster& raster, const BarAnimationOps& ops) {
    RunBarAnimation([&raster]() -> BarSurface& { return raster; }, ops);
}

void toArgb32(const BarRaster& raster, std::uint32_t* out) {
    platform::toArgb32(raster.data(), BarRaster::Width, BarRaster::Width, BarRaster::Height, out,
                       BarRaster::Width, 1);
}

} // namespace drelmor
