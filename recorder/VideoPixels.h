#pragma once
// The frames' pixel format as libswscale reads it, by the raster's bytes in memory.

#include "recorder/RasterBytes.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace drelmor::record {

constexpr AVPixelFormat rasterPixelFormat(RasterBytes bytes) {
    return bytes == RasterBytes::ZeroBlueGreenRed ? AV_PIX_FMT_0BGR : AV_PIX_FMT_RGB0;
}

} // namespace drelmor::record
