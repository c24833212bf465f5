#pragma once
// Lossless frame files: PNG frames in a folder (libpng) and one looping animated GIF (giflib).
// Each file is written under a temporary name in its target folder and renamed when complete, so
// a failure never leaves a half-written file.

#include "effect/BarEffect.h"
#include "recorder/FrameSchedule.h"
#include "recorder/RasterBytes.h"

#include <filesystem>
#include <memory>
#include <string>

namespace drelmor::record {

// The effect's 15 colours (black, then the blue bar's 7 shades, then the red bar's) and one
// unused entry, as a GIF colour table needs a power of two. -1 for any other colour.
inline constexpr int PaletteSize = 16;
TColor paletteColor(int index);
int paletteIndex(TColor c);

class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void add(const BarRaster& frame) = 0;
    // After the last frame: writes what is left and closes the output, not yet in place.
    virtual void finish() = 0;
    // Puts the finished output in place; one never committed leaves nothing behind (a folder
    // keeps the frames it was given, each put in place as it is written).
    virtual void commit() = 0;
};

// Writes frames as 8-bit RGB PNG files, each through a temporary file beside it. The memory
// libpng and zlib take for one file is kept for the next: taken anew for each, their 270 KB
// cost a fifth of the time in page faults and in growing and trimming the heap.
class PngWriter {
public:
    PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;
    ~PngWriter();

    // The frame's words are read as lying in memory as `bytes`: the machine's own order, or the
    // other one for a frame whose words were swapped as that order lays them.
    void write(const BarRaster& frame, const std::filesystem::path& path,
               RasterBytes bytes = NativeRasterBytes);

private:
    std::unique_ptr<class PngMemory> memory_;
};

// frame-0000.png, frame-0001.png, ... in a folder, created (with its parents) if missing.
class PngFolderSink : public FrameSink {
public:
    explicit PngFolderSink(std::filesystem::path folder);
    ~PngFolderSink() override;
    void add(const BarRaster& frame) override;
    void finish() override;
    void commit() override;

private:
    std::filesystem::path folder_;
    PngWriter png_;
    bool createdFolder_ = false;
    int written_ = 0;
    bool finished_ = false;
};

// A GIF's clock: its frames last whole hundredths of a second.
inline constexpr int GifTicksPerSecond = 100;

// One animated GIF that loops forever; frame n lasts the schedule's durationTicks(n), made on
// the GIF's clock.
class GifSink : public FrameSink {
public:
    GifSink(std::filesystem::path file, const FrameSchedule& schedule);
    ~GifSink() override;
    void add(const BarRaster& frame) override;
    void finish() override;
    void commit() override;

private:
    struct Encoder;
    std::filesystem::path file_;
    FrameSchedule schedule_;
    std::unique_ptr<Encoder> encoder_;
};

} // namespace drelmor::record
