#pragma once
// Colour values as the 32-bit pixels that Qt's RGB32 images and X11's 24-bit TrueColor visuals
// hold in memory: 0xFFRRGGBB (red and blue swapped against TColor, opaque).

#include "platform/core/Color.h"
#include "platform/core/PixelScale.h"

#include <cstddef>
#include <cstdint>

namespace platform {

constexpr std::uint32_t toArgb32(TColor c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// One row of colours as `rows` rows of pixels (outStride values apart), each colour `scale` pixels
// wide: a picture at an integer device pixel ratio stays crisp. The row is converted once and
// copied down. Strides are in values, not bytes; scale is at least 1.
void toArgb32Rows(const TColor* colours, int width, std::uint32_t* out, std::ptrdiff_t outStride,
                  int rows, int scale);
// The same at any ratio: device pixel i of each row (0 <= i < across.begin(width)) shows
// colours[across.source(i)]; the device pixels of colours past `width` are not touched.
void toArgb32Rows(const TColor* colours, int width, std::uint32_t* out, std::ptrdiff_t outStride,
                  int rows, const NearestScale& across);

// A block of colours (width x height; rows inStride values apart) as pixels, each colour a
// scale x scale square.
void toArgb32(const TColor* in, std::ptrdiff_t inStride, int width, int height, std::uint32_t* out,
              std::ptrdiff_t outStride, int scale);

} // namespace platform
