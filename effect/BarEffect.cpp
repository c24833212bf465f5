#include "effect/BarEffect.h"

#include "platform/core/Argb32.h"
#include "platform/core/Checked.h"
#include "platform/core/CpuClones.h"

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

// Rows of the raster from the curtain. An explicit loop of 32-byte copies: memcpy per row (or the
// rep movs GCC inlines for it) and 16-byte copies ran at 2.2-2.9x the time of one memset of the
// frame on the target machines, this loop at 1.3-1.7x. Inlined into callers with an AVX2 clone;
// four chunks a turn (unrolled whole, a frame at step 1 took a third longer).
using Chunk = std::uint32_t __attribute__((vector_size(32), aligned(4), may_alias));

[[gnu::always_inline]] inline void copyRow(TColor* dst, const TColor* src) {
    constexpr int chunks = BarRaster::Width / 8;
    const auto* in = reinterpret_cast<const Chunk*>(src);
    auto* out = reinterpret_cast<Chunk*>(dst);
#pragma GCC unroll 4
    for (int i = 0; i < chunks; ++i)
        out[i] = in[i];
}

// The band's first row from the curtain, every row below it from the row above: that row's
// stores are still in flight, and loads of them are served from there, while loads of the
// curtain go to a cache that the frame's stores keep busy filling (a frame at step 8 took a
// tenth less).
[[gnu::always_inline]] inline void copyDown(TColor* dst, const TColor* curtain, int rows) {
    if (rows <= 0)
        return;
    copyRow(dst, curtain);
    for (int r = 1; r < rows; ++r, dst += BarRaster::Width)
        copyRow(dst + BarRaster::Width, dst);
}

DRELMOR_AVX2_CLONES void copyRows(TColor* dst, const TColor* curtain, int rows) {
    copyDown(dst, curtain, rows);
}

// A bar's shades with zeros on either side: the three chunks of eight columns that hold a bar
// (13 columns from anywhere in its first chunk) are three 32-byte loads. No shade is 0, so the
// loaded colours also tell which columns the bar covers.
struct PaddedBar {
    static constexpr int Pad = 8;
    std::array<TColor, 32> colours{};
};

constexpr PaddedBar padded(const std::array<TColor, BarLines>& shades) {
    PaddedBar bar;
    for (int i = 0; i < BarLines; ++i)
        bar.colours[PaddedBar::Pad + i] = shades[i];
    return bar;
}
static_assert(std::find(blueShades.begin(), blueShades.end(), 0) == blueShades.end() &&
              std::find(redShades.begin(), redShades.end(), 0) == redShades.end());

constexpr PaddedBar blueBar = padded(blueShades);
constexpr PaddedBar redBar = padded(redShades);

// Paints a bar's columns from `left` on into the curtain (32-byte aligned) in whole aligned
// chunks of eight: the copies that follow load exactly what these stores wrote, which the
// processor forwards to them. Loads over the 4- and 16-byte stores of a plain copy waited for
// those to reach the cache first.
// Always three chunks, the last one possibly untouched: a loop of two or three turns was
// mispredicted half the time. The columns the bar covers are those whose colour is not 0 (a
// shade's negation has its sign bit set), so there is no mask table: at step 1 the next row's
// paint reads the chunk back, and a masked merge (the mask's load, three logic operations, the
// chunk loaded twice) made a frame 11-14 % slower. A vector select (?:) was as fast with AVX2,
// but without it GCC made it a scalar cmov per column, and that frame 40 % slower.
[[gnu::always_inline]] inline void paintBar(TColor* curtain, const PaddedBar& bar, int left) {
    const int first = left / 8;
#pragma GCC unroll 3
    for (int c = first; c < first + 3; ++c) {
        const int from = 8 * c - left + PaddedBar::Pad;
        const Chunk colours = *reinterpret_cast<const Chunk*>(bar.colours.data() + from);
        auto* chunk = reinterpret_cast<Chunk*>(curtain + 8 * c);
        using Lanes = std::int32_t __attribute__((vector_size(32), aligned(4)));
        const Chunk covered = reinterpret_cast<Chunk>(-reinterpret_cast<Lanes>(colours) >> 31);
        *chunk = (*chunk & ~covered) | colours;
    }
}

// Every pixel keeps the colour of the last line drawn through it, so each column of a band shows
// the colour that the rows so far left at that column: the "curtain". Each drawn row paints its
// 26 columns into the curtain in drawing order, then the curtain goes down the band (`band` is
// called with the band's first row, the next band's and the curtain). Chunked: the bars are
// painted in aligned chunks, for copies that load the curtain 32 bytes at a time; otherwise
// value by value, for a surface that reads it its own way. Always inlined, so that a caller's
// clone compiles it for its own instruction set.
template <bool Chunked, class Band>
[[gnu::always_inline]] inline void drawBands(std::uint8_t phaseA, std::uint8_t phaseB, int rowStep,
                                             Band band) {
    const int step = std::max(rowStep, 1);
    // Aligned as the raster's rows; a spare chunk past the end takes a bar's untouched third.
    alignas(64) std::array<TColor, BarRaster::Width + 8> curtain{};
    int blue = blueBarLeft(SineTable64, phaseA, phaseB, 0);
    int red = redBarLeft(SineTable48, phaseA, phaseB, 0);
    for (int y = 0; y < BarRaster::Height;) {
        if constexpr (Chunked) {
            paintBar(curtain.data(), blueBar, blue);
            paintBar(curtain.data(), redBar, red);
        } else {
            std::copy(blueShades.begin(), blueShades.end(), curtain.begin() + blue);
            std::copy(redShades.begin(), redShades.end(), curtain.begin() + red);
        }
        const int end = nextDrawnRow(y, step);
        // The next band's places, looked up before this band's copies: its paint's stores then
        // have their addresses at once, and the copies' loads need not wait or be replayed.
        blue = blueBarLeft(SineTable64, phaseA, phaseB, end);
        red = redBarLeft(SineTable48, phaseA, phaseB, end);
        band(y, end, curtain.data());
        y = end;
    }
}

// A surface of the caller's (the window's picture): each band through its band().
void drawBands(BarSurface& surface, std::uint8_t phaseA, std::uint8_t phaseB, int rowStep) {
    drawBands<false>(phaseA, phaseB, rowStep,
                     [&surface](int top, int bottom, const TColor* curtain) {
                         surface.band(top, bottom, curtain);
                     });
}

// A raster's whole frame in one function, the copies inlined into it: no call per band, and
// each clone compiles the whole loop for its instruction set. The bands cover every row, so they
// are the fill as well.
DRELMOR_AVX2_CLONES void drawRaster(BarRaster& raster, std::uint8_t phaseA, std::uint8_t phaseB,
                                    int rowStep) {
    TColor* const pixels = raster.data();
    drawBands<true>(
        phaseA, phaseB, rowStep,
        [pixels](int top, int bottom, const TColor* curtain) __attribute__((always_inline)) {
            copyDown(pixels + std::ptrdiff_t{top} * BarRaster::Width, curtain, bottom - top);
        });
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
    drawRaster(raster, phaseA, phaseB, rowStep);
}

namespace {

// The loop, with `frame` drawing frame (phaseA, phaseB) on the canvas at the step it reads.
template <class Frame> void runAnimation(const BarAnimationOps& ops, Frame frame) {
    using namespace std::chrono_literals;
    BuildSineTables();
    std::uint8_t phaseA = 0;
    std::uint8_t phaseB = 0;
    for (;;) {
        ops.pause(5ms);
        ops.dispatch();
        if (ops.stopRequested())
            return;
        frame(phaseA, phaseB);
        phaseA = static_cast<std::uint8_t>(phaseA + 2);
        phaseB = static_cast<std::uint8_t>(phaseB + 3);
        if (ops.frameDrawn)
            ops.frameDrawn();
    }
}

} // namespace

void RunBarAnimation(const BarCanvas& canvas, const BarAnimationOps& ops) {
    runAnimation(ops, [&](std::uint8_t phaseA, std::uint8_t phaseB) {
        BarSurface& surface = canvas();
        surface.fill(platform::clBlack); // the fill comes before the step is read
        drawBands(surface, phaseA, phaseB, ops.rowStep());
    });
}

// A raster shows nothing between the fill and the bands, and the bands cover it whole: the frame
// is drawn as DrawBarFrame draws it, without a fill first (a memset of the frame, as much again).
void RunBarAnimation(BarRaster& raster, const BarAnimationOps& ops) {
    runAnimation(ops, [&](std::uint8_t phaseA, std::uint8_t phaseB) {
        drawRaster(raster, phaseA, phaseB, ops.rowStep());
    });
}

void toArgb32(const BarRaster& raster, std::uint32_t* out) {
    platform::toArgb32(raster.data(), BarRaster::Width, BarRaster::Width, BarRaster::Height, out,
                       BarRaster::Width, 1);
}

} // namespace drelmor
