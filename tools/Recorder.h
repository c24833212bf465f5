#pragma once
// Runs the animation loop without a window: the pause does nothing, and each dispatch hands the
// frame finished before it to the sink, as a window would show it then.

#include "tools/FrameFiles.h"
#include "tools/RecordOptions.h"

namespace drelmor::record {

// Frames 0 .. frames-1 of a run at a constant step, then finish() on the sink.
void recordRun(int frames, int step, FrameSink& sink);

// The whole command: the sink that options.output asks for, then recordRun.
void record(const Options& options);

} // namespace drelmor::record
