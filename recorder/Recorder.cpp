/*
 * Builds a schedule and a sink from the options, then lets the animation loop draw into one raster
 * while its dispatch callback feeds the sink. Counters shared by the callbacks match animation
 * frames to output frames. The sink gets its add() calls first, then finish(), then commit().
 */
#include "recorder/Recorder.h"

#include <memory>

namespace drelmor::record {

void recordRun(const FrameSchedule& schedule, int step, FrameSink& sink, const RunHooks& hooks) {
    const auto checkpoint = [&] {
        if (hooks.checkpoint)
            hooks.checkpoint();
    };
    checkpoint();
    BarRaster raster;
    int drawn = 0;
    int done = 0;
    int output = 0;
    BarAnimationOps ops{
        [](std::chrono::milliseconds) {},
        [&] {
            if (done == drawn)
                return;
            // Until the increment below, done is the zero-based index of the frame in the raster.
            // If outputs 0, 1 and 2 show frames 0, 0 and 2, frame 0 is added twice and frame 1
            // skipped.
            for (; output < schedule.outputFrames() && schedule.animationFrame(output) == done;
                 ++output)
                sink.add(raster);
            ++done;
            if (hooks.progress)
                hooks.progress(done);
            checkpoint();
        },
        [&] { return done >= schedule.animationFrames(); },
        [&] { return step; },
        [&] { ++drawn; },
    };
    RunBarAnimation(raster, ops);
    sink.finish();
    checkpoint();
    sink.commit();
}

FrameSchedule scheduleFor(const Options& options) {
    if (options.fps == 0) // a folder that keeps every frame: no clock, only the frames count
        return FrameSchedule::everyFrame(options.frames, 1, 1);
    const int clock = outputKind(options.kind).ticksPerSecond;
    // A kind without a clock of its own (0) gets one tick per output frame: 25 ticks a second at
    // 25 fps.
    const int ticksPerSecond = clock != 0 ? clock : options.fps;
    if (options.everyFrame)
        return FrameSchedule::everyFrame(options.frames, options.fps, ticksPerSecond);
    return FrameSchedule::sampled(options.frames, options.framePeriodUs, options.fps,
                                  ticksPerSecond);
}

void record(const Options& options, const RunHooks& hooks) {
    const FrameSchedule schedule = scheduleFor(options);
    const std::unique_ptr<FrameSink> sink = outputKind(options.kind).open(options, schedule);
    if (hooks.progress)
        hooks.progress(0);
    recordRun(schedule, options.step, *sink, hooks);
}

} // namespace drelmor::record
