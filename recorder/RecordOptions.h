#pragma once
// The recorder's command line: drelmor-record [OPTION]... OUTPUT.

#include "recorder/OutputKinds.h"

#include <cstdint>
#include <string>
#include <vector>

namespace drelmor::record {

// The window's frame: its 5 ms pause as this machine's clock keeps it (5.08 ms) plus one dispatch,
// measured as 194.9 iterations a second of the pause-and-dispatch loop on Xvfb.
inline constexpr std::int64_t DefaultFramePeriodUs = 5130;
inline constexpr std::int64_t MinFramePeriodUs = 1000;
inline constexpr std::int64_t MaxFramePeriodUs = 1000000;
inline constexpr int MaxFrames = 100000;
// The fastest any output plays; some kinds allow less (see OutputKinds.h).
inline constexpr int MaxFps = 240;

struct Options {
    int frames = 256; // animation frames run: one whole sway at a constant step
    int step = 3;
    std::int64_t framePeriodUs = DefaultFramePeriodUs;
    int fps = 0;             // the output's frame rate; 0 for a PNG folder that keeps every frame
    bool everyFrame = false; // one output frame per animation frame instead of sampling in time
    bool quiet = false;      // no progress line
    std::string output;
    OutputKind kind = OutputKind::PngFolder;
};

enum class Action { Record, Help, Version, Fail };

struct Command {
    Action action = Action::Fail;
    Options options;
    std::string error; // for Fail: one line naming the problem
};

// The arguments after the program name. Accepts "--frames N" and "--frames=N" (likewise every
// option with a value); "--" ends the options. OUTPUT's ending (any case) picks the kind.
Command parseCommandLine(const std::vector<std::string>& args);

std::string usage();

} // namespace drelmor::record
