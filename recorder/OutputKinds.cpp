#include "recorder/OutputKinds.h"
#include "recorder/FrameFiles.h"
#include "recorder/RecordOptions.h"
#include "recorder/VideoFile.h"
#include "recorder/VideoModule.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace drelmor::record {
namespace {

// H.264 at CRF 12 with x264's tuning for flat, sharp-edged pictures: the bars' one-pixel shades
// come back as sharp as 4:2:0 chroma lets them (CRF 14 and above start to mottle them). VP9 in
// constant-quality mode at the same fidelity. FFV1 version 3 with checksummed slices, 2x2 of
// them, encoded in parallel: more make the file larger (16: by 38 %) and this no faster.
constexpr VideoFormat mp4{
    .muxer = "mp4",
    .encoder = "libx264",
    .codecName = "H.264",
    .pixelFormat = "yuv420p",
    .codecOptions = "crf=12:preset=slow:tune=animation",
    .muxerOptions = "movflags=+faststart", // the index first: a web page plays it while loading
    .rgb = false,
};
constexpr VideoFormat webm{
    .muxer = "webm",
    .encoder = "libvpx-vp9",
    .codecName = "VP9",
    .pixelFormat = "yuv420p",
    .codecOptions = "crf=15:b=0:deadline=good:cpu-used=2:row-mt=1",
    .muxerOptions = "",
    .rgb = false,
};
constexpr VideoFormat mkv{
    .muxer = "matroska",
    .encoder = "ffv1",
    .codecName = "FFV1",
    .pixelFormat = "bgr0",
    .codecOptions = "level=3:slicecrc=1:slices=4",
    .muxerOptions = "",
    .rgb = true,
};

std::unique_ptr<FrameSink> openFolder(const Options& options, const FrameSchedule&) {
    return std::make_unique<PngFolderSink>(options.output);
}

std::unique_ptr<FrameSink> openGif(const Options& options, const FrameSchedule& schedule) {
    return std::make_unique<GifSink>(options.output, schedule);
}

std::unique_ptr<FrameSink> openVideoKind(const Options& options, const FrameSchedule&) {
    return openVideo(options.output, *outputKind(options.kind).video, options.fps);
}

// Browsers show a GIF frame of less than 2 hundredths of a second for 10 of them.
constexpr int maxGifFps = 50;
constexpr int defaultVideoFps = 60;

constexpr OutputKindInfo kinds[] = {
    {OutputKind::Gif, ".gif", "one looping animated GIF with the effect's exact 16 colours", 50,
     maxGifFps, "browsers slow shorter frames down", GifTicksPerSecond, nullptr, openGif},
    {OutputKind::Mp4, ".mp4", "H.264 video (yuv420p, BT.709), plays in every browser and player",
     defaultVideoFps, MaxFps, "", 0, &mp4, openVideoKind},
    {OutputKind::WebM, ".webm", "VP9 video (yuv420p, BT.709)", defaultVideoFps, MaxFps, "", 0,
     &webm, openVideoKind},
    {OutputKind::Mkv, ".mkv", "lossless FFV1 video in Matroska: every pixel exact", defaultVideoFps,
     MaxFps, "", 0, &mkv, openVideoKind},
    // A folder's names count frames as a video's clock ticks.
    {OutputKind::PngFolder, "",
     "a folder (created if missing) that receives frame-0000.png,\n"
     "frame-0001.png, ...",
     defaultVideoFps, MaxFps, "", 0, nullptr, openFolder},
};

bool endsWith(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() &&
           std::equal(
               ending.begin(), ending.end(), text.end() - long(ending.size()),
               [](char e, char c) { return e == std::tolower(static_cast<unsigned char>(c)); });
}

} // namespace

std::span<const OutputKindInfo> outputKinds() {
    return kinds;
}

const OutputKindInfo& outputKind(OutputKind kind) {
    for (const OutputKindInfo& k : kinds)
        if (k.kind == kind)
            return k;
    throw std::invalid_argument("outputKind: no such kind");
}

const OutputKindInfo& outputKindOf(std::string_view output) {
    for (const OutputKindInfo& k : kinds)
        if (k.ending.empty() || endsWith(output, k.ending))
            return k;
    throw std::logic_error("outputKindOf: the table lacks its last entry");
}

} // namespace drelmor::record
