#pragma once
// The video writer is a module of its own, loaded only when a video is asked for: FFmpeg's
// libraries (over a hundred of them, 40-60 ms to load) stay out of --help, GIF and PNG runs.

#include "tools/FrameFiles.h"
#include "tools/VideoFile.h"

#include <filesystem>
#include <memory>

namespace drelmor::record {

// The module's one exported function, by this name: a new VideoSink, or a RecordError thrown.
using OpenVideoFunction = FrameSink*(const std::filesystem::path& file, const VideoFormat& format,
                                     int fps);
inline constexpr const char* OpenVideoSymbol = "drelmor_record_open_video";

// A VideoSink made by the module, found beside the program (its place relative to the program's
// folder is fixed when the project is configured). Without the module, the message says so in the
// way a missing encoder's does.
std::unique_ptr<FrameSink> openVideo(const std::filesystem::path& file, const VideoFormat& format,
                                     int fps);

} // namespace drelmor::record
