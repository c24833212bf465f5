#pragma once
// Runs the animation loop without a window: the pause does nothing, and each dispatch hands the
// frame finished before it to the sink, as a window would show it then, once for every output
// frame that shows it.

#include "recorder/FrameFiles.h"
#include "recorder/FrameSchedule.h"
#include "recorder/RecordOptions.h"

#include <functional>

namespace drelmor::record {

struct RunHooks {
    // After each animation frame: how many of them are done.
    std::function<void(int done)> progress;
    // Before the first frame, after each one and once the output is finished, right before it is
    // put in place: an exception thrown here ends the run with nothing put in place.
    std::function<void()> checkpoint;
};

// The schedule's animation frames of a run at a constant step, then the sink finished and
// committed.
void recordRun(const FrameSchedule& schedule, int step, FrameSink& sink,
               const RunHooks& hooks = {});

// The schedule that options ask for, on the clock of their output.
FrameSchedule scheduleFor(const Options& options);

// The whole command: the sink that options.output asks for, then recordRun.
void record(const Options& options, const RunHooks& hooks = {});

} // namespace drelmor::record
