#pragma once
// Which animation frame each frame of the output shows. Animation frame k is due k periods after
// the start; output frame i starts on the output's own clock (whole ticks of 1/ticksPerSecond,
// the nearest to i/fps) and shows the last animation frame due by then, so the output keeps the
// animation's speed whatever the two rates. The output lasts as long as the run: it holds the
// frames that start before the run's last frame is over.

#include <cstdint>

namespace drelmor::record {

class FrameSchedule {
public:
    // One output frame per animation frame: output frame i is animation frame i, still at fps.
    static FrameSchedule everyFrame(int frames, int fps, int ticksPerSecond);
    // Output frames sampled at fps from frames animation frames of periodUs microseconds each.
    static FrameSchedule sampled(int frames, std::int64_t periodUs, int fps, int ticksPerSecond);

    int animationFrames() const { return frames_; }
    int outputFrames() const { return outputFrames_; }
    // The animation frame output frame i shows; never decreasing in i.
    int animationFrame(int i) const;
    std::int64_t startTick(int i) const;
    std::int64_t durationTicks(int i) const { return startTick(i + 1) - startTick(i); }

private:
    FrameSchedule(int frames, std::int64_t periodUs, int fps, int ticksPerSecond);

    int frames_;
    std::int64_t periodUs_; // 0: every frame
    int fps_;
    int ticksPerSecond_;
    int outputFrames_ = 0;
};

} // namespace drelmor::record
