/*
 * Maps output frames to animation frames in whole-number arithmetic, working each start out from
 * zero so that rounding never builds up. Both factories pass the constructor's checks before they
 * set the output frame count, and the queries only read.
 */
#include "recorder/FrameSchedule.h"

#include <stdexcept>

namespace drelmor::record {
namespace {

constexpr std::int64_t usPerSecond = 1'000'000;

} // namespace

FrameSchedule::FrameSchedule(int frames, std::int64_t periodUs, int fps, int ticksPerSecond)
    : frames_(frames)
    , periodUs_(periodUs)
    , fps_(fps)
    , ticksPerSecond_(ticksPerSecond) {
    if (frames < 1 || periodUs < 0 || fps < 1 || ticksPerSecond < 1)
        throw std::invalid_argument("FrameSchedule: frames, fps and ticks must be positive");
}

FrameSchedule FrameSchedule::everyFrame(int frames, int fps, int ticksPerSecond) {
    FrameSchedule s(frames, 0, fps, ticksPerSecond);
    s.outputFrames_ = frames;
    return s;
}

FrameSchedule FrameSchedule::sampled(int frames, std::int64_t periodUs, int fps,
                                     int ticksPerSecond) {
    if (periodUs < 1)
        throw std::invalid_argument("FrameSchedule: the period must be positive");
    FrameSchedule s(frames, periodUs, fps, ticksPerSecond);
    // Start times in microseconds times ticksPerSecond, to stay in whole numbers.
    const std::int64_t runEnd = frames * periodUs * ticksPerSecond;
    // Four frames of 5000 us at 100 fps and 100 ticks make runEnd 2,000,000: ticks 0 and 1 start
    // below it, tick 2 does not, so two frames result.
    while (s.startTick(s.outputFrames_) * usPerSecond < runEnd)
        ++s.outputFrames_;
    return s;
}

// At 30 fps on 100 ticks, frames start at 0, 3, 7 and 10, lasting 3, 4 and 3.
std::int64_t FrameSchedule::startTick(int i) const {
    // i / fps seconds on the tick clock, to the nearest tick (halves up).
    return (2 * std::int64_t{i} * ticksPerSecond_ + fps_) / (2 * std::int64_t{fps_});
}

int FrameSchedule::animationFrame(int i) const {
    if (periodUs_ == 0)
        return i;
    return static_cast<int>(startTick(i) * usPerSecond / (periodUs_ * ticksPerSecond_));
}

} // namespace drelmor::record
