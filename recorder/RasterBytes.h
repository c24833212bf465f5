#pragma once
// How a raster's colour words (0x00BBGGRR) lie in memory byte by byte, the way the image
// libraries name their pixel layouts: it follows the machine's byte order.

#include <bit>

namespace drelmor::record {

enum class RasterBytes {
    RedGreenBlueZero, // little-endian: the word's low byte first
    ZeroBlueGreenRed, // big-endian
};

constexpr RasterBytes rasterBytes(std::endian order) {
    return order == std::endian::big ? RasterBytes::ZeroBlueGreenRed
                                     : RasterBytes::RedGreenBlueZero;
}

static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
              "a machine of mixed byte order");
inline constexpr RasterBytes NativeRasterBytes = rasterBytes(std::endian::native);

} // namespace drelmor::record
