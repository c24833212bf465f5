#include "platform/core/Argb32.h"
#include "platform/core/CpuClones.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Loops the compiler vectorises; the AVX2 clone converts a 320-pixel row in about half the time
// of the SSE2 one on the target machines.
DRELMOR_AVX2_CLONES void convertRow(const TColor* __restrict in, std::uint32_t* __restrict out,
                                    int width) {
    for (int x = 0; x < width; ++x)
        out[x] = toArgb32(in[x]);
}

// Each pixel twice and three times: with the run's length fixed the compiler vectorises the
// loop; a run of variable length (any other ratio) goes pixel by pixel, several times slower.
DRELMOR_AVX2_CLONES void convertRowTwice(const TColor* __restrict in, std::uint32_t* __restrict out,
                                         int width) {
    for (int x = 0; x < width; ++x)
        out[2 * x] = out[2 * x + 1] = toArgb32(in[x]);
}

DRELMOR_AVX2_CLONES void convertRowThrice(const TColor* __restrict in,
                                          std::uint32_t* __restrict out, int width) {
    for (int x = 0; x < width; ++x)
        out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = toArgb32(in[x]);
}

// Any other ratio: each device pixel looks its colour up; the AVX2 clone gathers eight at a time.
DRELMOR_AVX2_CLONES void convertRowMapped(const TColor* __restrict in,
                                          const int* __restrict sources,
                                          std::uint32_t* __restrict out, int count) {
    for (int i = 0; i < count; ++i)
        out[i] = toArgb32(in[sources[i]]);
}

void convertRowScaled(const TColor* in, std::uint32_t* out, int width, int scale) {
    if (scale == 2)
        return convertRowTwice(in, out, width);
    if (scale == 3)
        return convertRowThrice(in, out, width);
    for (int x = 0; x < width; ++x)
        std::fill_n(out + std::ptrdiff_t{x} * scale, scale, toArgb32(in[x]));
}

} // namespace

void toArgb32Rows(const TColor* colours, int width, std::uint32_t* out, std::ptrdiff_t outStride,
                  int rows, int scale) {
    if (width <= 0 || rows <= 0)
        return;
    scale = std::max(scale, 1);
    if (scale == 1)
        convertRow(colours, out, width);
    else
        convertRowScaled(colours, out, width, scale);
    const std::size_t rowBytes = sizeof(std::uint32_t) * std::size_t(width) * std::size_t(scale);
    for (int j = 1; j < rows; ++j)
        std::memcpy(out + j * outStride, out, rowBytes);
}

void toArgb32Rows(const TColor* colours, int width, std::uint32_t* out, std::ptrdiff_t outStride,
                  int rows, const NearestScale& across) {
    if (across.wholeRatio())
        return toArgb32Rows(colours, std::min(width, across.length()), out, outStride, rows,
                            across.wholeRatio());
    const int count = across.begin(std::clamp(width, 0, across.length()));
    if (count <= 0 || rows <= 0)
        return;
    convertRowMapped(colours, across.sources(), out, count);
    const std::size_t rowBytes = sizeof(std::uint32_t) * std::size_t(count);
    for (int j = 1; j < rows; ++j)
        std::memcpy(out + j * outStride, out, rowBytes);
}

void toArgb32(const TColor* in, std::ptrdiff_t inStride, int width, int height, std::uint32_t* out,
              std::ptrdiff_t outStride, int scale) {
    scale = std::max(scale, 1);
    for (int y = 0; y < height; ++y)
        toArgb32Rows(in + y * inStride, width, out + std::ptrdiff_t{y} * scale * outStride,
                     outStride, scale, scale);
}

} // namespace platform
