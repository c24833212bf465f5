#pragma once
// Video files through FFmpeg's libraries: libswscale turns the frames into the encoder's pixel
// format, libavcodec encodes them and libavformat writes the container, all into a temporary file
// renamed onto the target when complete.

#include "effect/BarEffect.h"

#include <filesystem>
#include <memory>

namespace drelmor::record {

struct VideoFormat {
    const char* muxer;        // libavformat's name of the container
    const char* encoder;      // libavcodec's name of the encoder
    const char* codecName;    // for messages
    const char* pixelFormat;  // the encoder's input, by libavutil's name
    const char* codecOptions; // "key=value:key=value", for the encoder
    const char* muxerOptions; // likewise, for the container
    // RGB frames untouched; otherwise Y'CbCr by the BT.709 matrix in limited (16..235) range.
    bool rgb;
};

// A video being written, as the video module hands it over: the pixels of one frame at a time
// (BarRaster::Width x BarRaster::Height, a BarRaster's layout), then finish() and commit() as a
// FrameSink's.
class VideoWriter {
public:
    virtual ~VideoWriter() = default;
    virtual void add(const TColor* pixels) = 0;
    virtual void finish() = 0;
    virtual void commit() = 0;
};

// One video of fps frames a second; each frame added lasts 1/fps.
class VideoFile final : public VideoWriter {
public:
    VideoFile(std::filesystem::path file, const VideoFormat& format, int fps);
    ~VideoFile() override;
    void add(const TColor* pixels) override;
    void finish() override;
    void commit() override;

private:
    struct Encoder;
    std::unique_ptr<Encoder> encoder_;
};

} // namespace drelmor::record
