// Which animation frame each output frame shows, and when it starts, as a table of timings.
#include "recorder/FrameSchedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace drelmor::record {
namespace {

struct Timing {
    const char* name;
    int frames;
    std::int64_t periodUs; // 0: every frame
    int fps, ticksPerSecond;
    int outputFrames;
    std::vector<int> shown;          // animation frames of the first output frames
    std::vector<int> durations = {}; // ticks of the first output frames
    int lastShown = -1;              // of the last output frame, when it is not among the first
};

class Schedule : public ::testing::TestWithParam<Timing> {};

TEST_P(Schedule, ShowsTheFrameDueAtEachOutputFrame) {
    const Timing& t = GetParam();
    const FrameSchedule s =
        t.periodUs == 0 ? FrameSchedule::everyFrame(t.frames, t.fps, t.ticksPerSecond)
                        : FrameSchedule::sampled(t.frames, t.periodUs, t.fps, t.ticksPerSecond);
    EXPECT_EQ(s.animationFrames(), t.frames);
    ASSERT_EQ(s.outputFrames(), t.outputFrames);
    for (std::size_t i = 0; i < t.shown.size(); ++i)
        EXPECT_EQ(s.animationFrame(static_cast<int>(i)), t.shown[i]) << "output frame " << i;
    for (std::size_t i = 0; i < t.durations.size(); ++i)
        EXPECT_EQ(s.durationTicks(static_cast<int>(i)), t.durations[i]) << "output frame " << i;
    if (t.lastShown >= 0) {
        EXPECT_EQ(s.animationFrame(t.outputFrames - 1), t.lastShown);
    }
    // Whatever the rates: never backwards, never past the run, and the run is over by the end.
    for (int i = 1; i < std::min(s.outputFrames(), 100000); ++i)
        ASSERT_LE(s.animationFrame(i - 1), s.animationFrame(i)) << i;
    EXPECT_LT(s.animationFrame(s.outputFrames() - 1), t.frames);
    EXPECT_EQ(s.startTick(0), 0);
}

const Timing timings[] = {
    // 256 frames of 5.13 ms last 1.313 s: 66 GIF frames of 2 cs, the last one at 1.30 s.
    {"GifOfTheWindow", 256, 5130, 50, 100, 66, {0, 3, 7, 11, 15, 19}, {2, 2, 2, 2}, 253},
    // The same at 60 fps on a clock of 1/60 s: 78.8 frames' time, so 79 frames.
    {"VideoOfTheWindow", 256, 5130, 60, 60, 79, {0, 3, 6, 9, 12, 16}, {1, 1, 1}, 253},
    // Equal periods: every frame once, and a frame due exactly at its output frame is shown.
    {"SameRate", 10, 20000, 50, 100, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {2, 2}},
    // A slower animation: each of its frames twice.
    {"AnimationAtHalfTheRate", 4, 40000, 50, 100, 8, {0, 0, 1, 1, 2, 2, 3, 3}},
    // A faster one: every other frame.
    {"AnimationAtTwiceTheRate", 8, 10000, 50, 100, 4, {0, 2, 4, 6}},
    // 30 ms of run: frames start at 0 and 20 ms only.
    {"RunEndsBetweenOutputFrames", 3, 10000, 50, 100, 2, {0, 2}},
    {"OneFrame", 1, 5130, 60, 60, 1, {0}},
    // 30 fps on a GIF's 1/100 s clock: frames start at 0, 3, 7, 10, 13, 17 ... cs (the nearest
    // to i/30 s), so they last 3, 4 and 3 cs in turn; the frames of 10 cs each show thrice.
    {"GifAt30", 4, 100000, 30, 100, 12, {0, 0, 0, 1, 1, 1, 2, 2, 2, 3}, {3, 4, 3, 3, 4, 3}},
    // 40 fps: starts at 0, 2.5, 5, 7.5 and 10 cs, halves rounded up.
    {"GifAt40HalvesUp", 4, 100000, 40, 100, 16, {0, 0, 0, 0, 1}, {3, 2, 3, 2}},
    // Sub-millisecond periods stay exact: 7.5 ms.
    {"FractionalPeriod", 12, 7500, 50, 100, 5, {0, 2, 5, 8, 10}},
    {"EveryFrameGif", 5, 0, 50, 100, 5, {0, 1, 2, 3, 4}, {2, 2, 2, 2, 2}},
    {"EveryFrameGifAt30", 6, 0, 30, 100, 6, {0, 1, 2, 3, 4, 5}, {3, 4, 3, 3, 4, 3}},
    {"EveryFrameVideo", 3, 0, 24, 24, 3, {0, 1, 2}, {1, 1, 1}},
    // The longest run at the slowest animation and the fastest output: no overflow.
    {"Longest", 100000, 1000000, 240, 240, 24000000, {0, 0}, {1}, 99999},
};

INSTANTIATE_TEST_SUITE_P(Timings, Schedule, ::testing::ValuesIn(timings),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace drelmor::record
