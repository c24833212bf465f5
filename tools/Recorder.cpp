/*
 * Drives the animation loop through callbacks and passes its frames to a sink. record() picks the
 * schedule and the sink, then recordRun() runs the loop. The step callback counts a frame as
 * drawn, and the next dispatch hands it over and counts it as done. finish() is reached only if
 * nothing threw.
 */
#include "tools/Recorder.h"
#include "tools/VideoFile.h"

#include <memory>

namespace drelmor::record {

void recordRun(const FrameSchedule& schedule, int step, FrameSink& sink,
               const ProgressReport& progress) {
    BarRaster raster;
    int drawn = 0;
    int done = 0;
    int output = 0;
    BarAnimationOps ops{
        [](std::chrono::milliseconds) {},
        [&] {
            // No frame has been started since the last dispatch, so there is nothing new to hand
            // over.
            if (done == drawn)
                return;
            // done is the index of the frame now in the raster. If outputs 0, 1, 2 show animation
            // frames 0, 0, 2, frame 0 is added twice, frame 1 not at all and frame 2 once. This
            // relies on animationFrame() never going backwards.
            for (; output < schedule.outputFrames() && schedule.animationFrame(output) == done;
                 ++output)
                sink.add(raster);
            ++done;
            if (progress)
                progress(done);
        },
        [&] { return done >= schedule.animationFrames(); },
        [&] {
            ++drawn;
            return step;
        },
    };
    RunBarAnimation(raster, ops);
    sink.finish();
}

FrameSchedule scheduleFor(const Options& options) {
    if (options.fps == 0) // a folder that keeps every frame: no clock, only the frames count
        return FrameSchedule::everyFrame(options.frames, 1, 1);
    // A video's clock ticks once a frame; a folder's names count frames the same way.
    const int ticksPerSecond = options.kind == OutputKind::Gif ? GifTicksPerSecond : options.fps;
    if (options.everyFrame)
        return FrameSchedule::everyFrame(options.frames, options.fps, ticksPerSecond);
    return FrameSchedule::sampled(options.frames, options.framePeriodUs, options.fps,
                                  ticksPerSecond);
}

void record(const Options& options, const ProgressReport& progress) {
    const FrameSchedule schedule = scheduleFor(options);
    std::unique_ptr<FrameSink> sink;
    switch (options.kind) {
    case OutputKind::PngFolder:
        sink = std::make_unique<PngFolderSink>(options.output);
        break;
    case OutputKind::Gif:
        sink = std::make_unique<GifSink>(options.output, schedule);
        break;
    case OutputKind::Mp4:
    case OutputKind::WebM:
    case OutputKind::Mkv:
        sink = std::make_unique<VideoSink>(options.output, videoFormat(options.kind), options.fps);
        break;
    }
    // The sink exists by now, so an output that cannot be opened throws before any progress is
    // reported.
    if (progress)
        progress(0);
    recordRun(schedule, options.step, *sink, progress);
}

} // namespace drelmor::record
