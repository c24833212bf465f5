#pragma once
// The raster-bar effect: two shaded bars, blue and red, swaying along sums of sines, each drawn
// from every drawn row down to the bottom edge of a 320x200 picture. Qt-free: the renderer works
// on a plain in-memory raster and the animation loop reaches its surroundings only through the
// operations its caller supplies.

#include "platform/core/Color.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <vector>

namespace drelmor {

using platform::TColor;

inline constexpr int BarWidth = 320;
inline constexpr int BarHeight = 200;

// What a frame is drawn on, 320 by 200 colour values. The loop fills it, then the renderer hands
// it the frame as bands: each drawn row's band is the rows from it down to the next drawn row,
// all of one colour per column (what drawing the rows' lines leaves there).
class BarSurface {
public:
    // Every pixel becomes c.
    virtual void fill(TColor c) = 0;
    // Rows top..bottom-1 take colours[0..BarWidth) from left to right.
    virtual void band(int top, int bottom, const TColor* colours) = 0;

protected:
    ~BarSurface() = default;
};

// 320 columns by 200 rows of colour values (0x00BBGGRR), stored contiguously row by row:
// pixel (x, y) is data()[y * Width + x]. A new raster is black. Every row starts on a 64-byte
// boundary (rows are 1280 bytes): the renderer's 32-byte stores then never straddle cache lines,
// which made a frame a third slower where malloc put the pixels 16 bytes past a page.
class BarRaster final : public BarSurface {
public:
    static constexpr int Width = BarWidth;
    static constexpr int Height = BarHeight;
    static constexpr std::size_t PixelCount = std::size_t{Width} * Height;

    BarRaster()
        : pixels_(PixelCount, platform::clBlack) {}

    TColor pixel(int x, int y) const { return pixels_[index(x, y)]; }
    void setPixel(int x, int y, TColor c) { pixels_[index(x, y)] = c; }

    TColor* data() { return pixels_.data(); }
    const TColor* data() const { return pixels_.data(); }
    TColor* row(int y) { return pixels_.data() + index(0, y); }
    const TColor* row(int y) const { return pixels_.data() + index(0, y); }

    void fill(TColor c) override;
    void band(int top, int bottom, const TColor* colours) override;

    friend bool operator==(const BarRaster& a, const BarRaster& b) {
        return a.pixels_ == b.pixels_;
    }

private:
    static constexpr std::size_t index(int x, int y) {
        return static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x);
    }

    template <class T> struct LineAligned {
        using value_type = T;
        static constexpr std::align_val_t alignment{64};
        LineAligned() = default;
        template <class U> LineAligned(const LineAligned<U>&) {}
        T* allocate(std::size_t n) {
            return static_cast<T*>(::operator new(n * sizeof(T), alignment));
        }
        void deallocate(T* p, std::size_t) { ::operator delete(p, alignment); }
        friend bool operator==(const LineAligned&, const LineAligned&) = default;
    };
    std::vector<TColor, LineAligned<TColor>> pixels_; // 250 KB: kept off the stack
};

// sin(i * 360/256 degrees) scaled by 64 (the blue bar) and by 48 (the red bar), rounded half to
// even. Zero until the first BuildSineTables(); every start of the animation rebuilds them.
extern std::array<std::int32_t, 256> SineTable64;
extern std::array<std::int32_t, 256> SineTable48;

// The shade of each of a bar's 13 lines, left to right: dark edges, light middle.
inline constexpr std::array<std::uint8_t, 13> ShadeRamp{16, 32, 48, 64, 80, 96, 112,
                                                        96, 80, 64, 48, 32, 16};
inline constexpr int BarLines = static_cast<int>(ShadeRamp.size());

// A blue-bar line of shade c: red c, green c, blue 128. A red-bar line: red 128, green c, blue c.
constexpr TColor blueBarColor(std::uint8_t c) {
    return platform::rgb(c, c, 128);
}
constexpr TColor redBarColor(std::uint8_t c) {
    return platform::rgb(128, c, c);
}

// Left columns of the two bars at row y for the given phases (each indexes its table mod 256).
constexpr int blueBarLeft(const std::array<std::int32_t, 256>& t64, std::uint8_t phaseA,
                          std::uint8_t phaseB, int y) {
    return t64[(phaseA + y) & 0xFF] + 160 + t64[(phaseB + y + 32) & 0xFF];
}
constexpr int redBarLeft(const std::array<std::int32_t, 256>& t48, std::uint8_t phaseA,
                         std::uint8_t phaseB, int y) {
    return t48[(phaseB + y) & 0xFF] + 140 + t48[(phaseA + y + 64) & 0xFF];
}

void BuildSineTables();

// Fills the raster black and draws both bars for every row 0, s, 2s, ... below 200, reading the
// current sine tables. Every pixel equals what drawing the 26 one-pixel lines of each row down to
// row 199, rows top-down, blue bar before red, would leave; the frame is written as horizontal
// bands, each pixel once. A rowStep below 1 would never end the row loop: it is drawn as 1.
void DrawBarFrame(BarRaster& raster, std::uint8_t phaseA, std::uint8_t phaseB, int rowStep);

// The operations the animation loop runs through; all but frameDrawn are required.
struct BarAnimationOps {
    std::function<void(std::chrono::milliseconds)> pause; // always asked for 5 ms
    std::function<void()> dispatch; // handle every pending event; the previous frame is shown here
    std::function<bool()> stopRequested; // read right after each dispatch
    std::function<int()> rowStep;        // read once per frame, after the fill; at least 1
    // Optional: told that a frame is finished, right before the pause that follows it; the next
    // dispatch shows it.
    std::function<void()> frameDrawn = {};
};

// Where the loop draws. Called once per frame, at the frame's fill and never before the first
// one, so a caller can create its bitmap on first use (and mark it for repainting on each call:
// nothing is dispatched until the frame is finished).
using BarCanvas = std::function<BarSurface&()>;

// The animation loop: rebuilds the tables, then per frame k (phases 2k and 3k mod 256) pauses
// 5 ms, dispatches, returns if a stop is requested, else fills black, reads the row step and draws
// the frame. A run whose stop is requested at its first dispatch never touches the canvas.
// Exceptions of the operations pass through. Re-entrant: a dispatch may start a nested run.
void RunBarAnimation(const BarCanvas& canvas, const BarAnimationOps& ops);
void RunBarAnimation(BarRaster& raster, const BarAnimationOps& ops);

// The raster as QImage::Format_RGB32 pixels (0xFFRRGGBB: the red and blue bytes swapped, opaque),
// Width * Height values into out, as the window's picture shows it.
void toArgb32(const BarRaster& raster, std::uint32_t* out);

} // namespace drelmor
