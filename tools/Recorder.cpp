#include "tools/Recorder.h"

namespace drelmor::record {

void recordRun(int frames, int step, FrameSink& sink) {
    BarRaster raster;
    int drawn = 0;
    int recorded = 0;
    BarAnimationOps ops{
        [](std::chrono::milliseconds) {},
        [&] {
            if (recorded == drawn)
                return;
            sink.add(raster);
            ++recorded;
        },
        [&] { return recorded >= frames; },
        [&] {
            ++drawn;
            return step;
        },
    };
    RunBarAnimation(raster, ops);
    sink.finish();
}

void record(const Options& options) {
    if (options.kind == OutputKind::Gif) {
        GifSink sink(options.output);
        recordRun(options.frames, options.step, sink);
    } else {
        PngFolderSink sink(options.output);
        recordRun(options.frames, options.step, sink);
    }
}

} // namespace drelmor::record
