#pragma once
// What each kind of output is: the ending of OUTPUT that asks for it, its clock, its rate limit
// and its writer, in one table.

#include <memory>
#include <span>
#include <string_view>

namespace drelmor::record {

enum class OutputKind { PngFolder, Gif, Mp4, WebM, Mkv };

class FrameSchedule;
class FrameSink;
struct Options;
struct VideoFormat;

struct OutputKindInfo {
    OutputKind kind;
    std::string_view ending; // OUTPUT's ending in lower case; empty: anything else
    std::string_view help;   // for --help, after the ending
    int defaultFps;          // when sampled in time
    int maxFps;
    std::string_view maxFpsReason; // when maxFps is not the general one
    // Ticks of the output's clock per second, on which its frames start; 0: one tick a frame.
    int ticksPerSecond;
    const VideoFormat* video; // for a video: its codec and container
    std::unique_ptr<FrameSink> (*open)(const Options& options, const FrameSchedule& schedule);
};

// Every kind, the one for any other ending last.
std::span<const OutputKindInfo> outputKinds();
const OutputKindInfo& outputKind(OutputKind kind);
// The kind OUTPUT's ending (in any case) asks for.
const OutputKindInfo& outputKindOf(std::string_view output);

} // namespace drelmor::record
