#pragma once
// The video writer is a module of its own, loaded only when a video is asked for: FFmpeg's
// libraries (over a hundred of them, 40-60 ms to load) stay out of --help, GIF and PNG runs.

#include "recorder/FrameFiles.h"
#include "recorder/VideoFile.h"

#include <filesystem>
#include <memory>
#include <utility>

namespace drelmor::record {

// The module's one exported function, by this name: a new VideoFile, or a RecordError thrown.
using OpenVideoFunction = VideoWriter*(const std::filesystem::path& file, const VideoFormat& format,
                                       int fps);
inline constexpr const char* OpenVideoSymbol = "drelmor_record_open_video";

// A video as a sink of frames: their pixels handed to a writer.
class VideoSink : public FrameSink {
public:
    explicit VideoSink(std::unique_ptr<VideoWriter> writer)
        : writer_(std::move(writer)) {}
    void add(const BarRaster& frame) override { writer_->add(frame.data()); }
    void finish() override { writer_->finish(); }
    void commit() override { writer_->commit(); }

private:
    std::unique_ptr<VideoWriter> writer_;
};

// A video written by the module, found beside the program (its place relative to the program's
// folder is fixed when the project is configured). Without the module, the message says so in the
// way a missing encoder's does.
std::unique_ptr<FrameSink> openVideo(const std::filesystem::path& file, const VideoFormat& format,
                                     int fps);

} // namespace drelmor::record
