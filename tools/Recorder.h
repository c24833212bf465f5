#pragma once
// Runs the animation loop without a window: the pause does nothing, and each dispatch hands the
// frame finished before it to the sink, as a window would show it then, once for every output
// frame that shows it.

#include "tools/FrameFiles.h"
#include "tools/FrameSchedule.h"
#include "tools/RecordOptions.h"

#include <functional>

namespace drelmor::record {

// After each animation frame: how many of them are done.
using ProgressReport = std::function<void(int done)>;

// The schedule's animation frames of a run at a constant step, then finish() on the sink.
void recordRun(const FrameSchedule& schedule, int step, FrameSink& sink,
               const ProgressReport& progress = {});

// The schedule that options ask for, on the clock of their output.
FrameSchedule scheduleFor(const Options& options);

// The whole command: the sink that options.output asks for, then recordRun.
void record(const Options& options, const ProgressReport& progress = {});

} // namespace drelmor::record
