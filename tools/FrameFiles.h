#pragma once
// Lossless frame files: PNG frames in a folder (libpng) and one looping animated GIF (giflib).
// Each file is written under a temporary name in its target folder and renamed when complete, so
// a failure never leaves a half-written file.

#include "demo/effect/BarEffect.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace drelmor::record {

// A file or folder that cannot be written; the message names it and the reason.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The effect's 15 colours (black, then the blue bar's 7 shades, then the red bar's) and one
// unused entry, as a GIF colour table needs a power of two. -1 for any other colour.
inline constexpr int PaletteSize = 16;
TColor paletteColor(int index);
int paletteIndex(TColor c);

class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void add(const BarRaster& frame) = 0;
    virtual void finish() = 0; // after the last frame; until then the output is not in place
};

// frame-0000.png, frame-0001.png, ... in a folder, created (with its parents) if missing.
class PngFolderSink : public FrameSink {
public:
    explicit PngFolderSink(std::filesystem::path folder);
    ~PngFolderSink() override;
    void add(const BarRaster& frame) override;
    void finish() override;

private:
    std::filesystem::path folder_;
    bool createdFolder_ = false;
    int written_ = 0;
    bool finished_ = false;
};

// One animated GIF that loops forever; every frame shows for delayCs hundredths of a second.
class GifSink : public FrameSink {
public:
    explicit GifSink(std::filesystem::path file, int delayCs = 2);
    ~GifSink() override;
    void add(const BarRaster& frame) override;
    void finish() override;

private:
    struct Encoder;
    std::filesystem::path file_;
    int delayCs_;
    std::unique_ptr<Encoder> encoder_;
};

// Writes one frame as an 8-bit RGB PNG to path, through a temporary file beside it.
void writePng(const BarRaster& frame, const std::filesystem::path& path);

} // namespace drelmor::record
