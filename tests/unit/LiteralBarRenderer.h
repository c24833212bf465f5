#pragma once
// The frame drawn the literal way: fill black, then for each drawn row 26 pen colour changes and
// 26 one-pixel lines from the row down to row 199. Slow on purpose; the reference for the shipped
// band renderer and the baseline of its benchmark.

#include "effect/BarEffect.h"

#include <cstdint>

namespace drelmor::literal {

class Canvas {
public:
    explicit Canvas(BarRaster& raster)
        : raster_(raster) {}

    void fillBlack() {
        for (int y = 0; y < BarRaster::Height; ++y)
            for (int x = 0; x < BarRaster::Width; ++x)
                raster_.setPixel(x, y, platform::clBlack);
    }
    void setPen(TColor c) { pen_ = c; }
    // MoveTo(x, y); LineTo(x, 200): the end point is left out.
    void lineDown(int x, int y) {
        for (int row = y; row < BarRaster::Height; ++row)
            raster_.setPixel(x, row, pen_);
    }

private:
    BarRaster& raster_;
    TColor pen_ = platform::clBlack;
};

inline void drawFrame(BarRaster& raster, std::uint8_t phaseA, std::uint8_t phaseB, int rowStep) {
    Canvas canvas(raster);
    canvas.fillBlack();
    int y = 0;
    do {
        int x = SineTable64[(phaseA + y) % 256] + 160 + SineTable64[(phaseB + y + 32) % 256];
        for (int i = 0; i < 13; ++i) {
            const int c = ShadeRamp[i];
            canvas.setPen(static_cast<TColor>(0x800000 + 0x100 * c + c));
            canvas.lineDown(x + i, y);
        }
        x = SineTable48[(phaseB + y) % 256] + 140 + SineTable48[(phaseA + y + 64) % 256];
        for (int i = 0; i < 13; ++i) {
            const int c = ShadeRamp[i];
            canvas.setPen(static_cast<TColor>(0x10000 * c + 0x100 * c + 0x80));
            canvas.lineDown(x + i, y);
        }
        y += rowStep;
    } while (y < BarRaster::Height);
}

} // namespace drelmor::literal
