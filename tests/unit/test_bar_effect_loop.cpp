// The animation loop: its order of operations, phases, row step reads, stop test and re-entry.
#include "effect/BarEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace drelmor {
namespace {

using namespace std::chrono_literals;

BarRaster frame(int phaseA, int phaseB, int step) {
    BarRaster r;
    DrawBarFrame(r, static_cast<std::uint8_t>(phaseA), static_cast<std::uint8_t>(phaseB), step);
    return r;
}

// A caller of the loop without a window: it logs every operation, keeps each finished frame when
// the next dispatch comes (as a window shows it then) and asks to stop after a number of frames.
class Host {
public:
    explicit Host(int framesBeforeStop)
        : framesBeforeStop_(framesBeforeStop) {}

    std::vector<std::string> log;
    std::vector<BarRaster> shown;
    std::vector<int> steps{3}; // the row step of frame k is steps[min(k, last)]
    bool stopFlag = false;
    BarRaster raster;
    int canvasCalls = 0;
    int framesDrawn = 0; // one row step read per frame
    int lastStep = 0;

    BarAnimationOps ops() {
        return {
            [this](std::chrono::milliseconds ms) {
                log.push_back("pause " + std::to_string(ms.count()));
            },
            [this] {
                log.push_back("dispatch");
                if (framesDrawn > static_cast<int>(shown.size()))
                    shown.push_back(raster);
                if (static_cast<int>(shown.size()) == framesBeforeStop_)
                    stopFlag = true;
            },
            [this] {
                log.push_back("stop?");
                return stopFlag;
            },
            [this] {
                const bool black = raster == BarRaster();
                log.push_back(black ? "step (raster black)" : "step (raster not black)");
                const auto k = static_cast<std::size_t>(framesDrawn++);
                lastStep = steps[std::min(k, steps.size() - 1)];
                return lastStep;
            },
            [this] {
                // The frame is whole by now: the next dispatch may show it.
                const int k = framesDrawn - 1;
                log.push_back(raster == frame(2 * k, 3 * k, lastStep) ? "drawn (whole frame)"
                                                                      : "drawn (frame not whole)");
            },
        };
    }
    BarCanvas canvas() {
        return [this]() -> BarRaster& {
            ++canvasCalls;
            log.push_back("canvas");
            return raster;
        };
    }

private:
    int framesBeforeStop_;
};

TEST(BarAnimation, EachFramePausesDispatchesTestsStopThenFillsReadsTheStepDrawsAndTellsSo) {
    Host host(2);
    host.raster.fill(0x00FFFFFF);
    RunBarAnimation(host.canvas(), host.ops());
    const std::vector<std::string> perFrame{
        "pause 5", "dispatch", "stop?", "canvas", "step (raster black)", "drawn (whole frame)"};
    std::vector<std::string> expected;
    for (int k = 0; k < 2; ++k)
        expected.insert(expected.end(), perFrame.begin(), perFrame.end());
    expected.insert(expected.end(), {"pause 5", "dispatch", "stop?"});
    EXPECT_EQ(host.log, expected);
}

TEST(BarAnimation, FrameKHasPhases2kAnd3kAndTheRunRepeatsEvery256Frames) {
    Host host(257);
    RunBarAnimation(host.raster, host.ops());
    ASSERT_EQ(host.shown.size(), 257u);
    for (int k : {0, 1, 2, 85, 127, 200, 255}) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(host.shown[k] == frame(2 * k % 256, 3 * k % 256, 3));
    }
    EXPECT_TRUE(host.shown[128] == frame(0, 128, 3));
    EXPECT_TRUE(host.shown[256] == host.shown[0]);
    EXPECT_TRUE(host.raster == host.shown[256]) << "the picture keeps the last frame";
}

TEST(BarAnimation, ReadsTheRowStepAfreshForEveryFrame) {
    Host host(3);
    host.steps = {1, 8, 5};
    RunBarAnimation(host.raster, host.ops());
    ASSERT_EQ(host.shown.size(), 3u);
    EXPECT_TRUE(host.shown[0] == frame(0, 0, 1));
    EXPECT_TRUE(host.shown[1] == frame(2, 3, 8));
    EXPECT_TRUE(host.shown[2] == frame(4, 6, 5));
}

TEST(BarAnimation, StopSetBeforeTheFirstDispatchDrawsNothingButStillRebuildsTheTables) {
    SineTable64.fill(0);
    SineTable48.fill(0);
    Host host(0);
    host.stopFlag = true;
    host.raster.fill(0x00123456);
    const BarRaster before = host.raster;

    RunBarAnimation(host.canvas(), host.ops());

    EXPECT_EQ(host.log, (std::vector<std::string>{"pause 5", "dispatch", "stop?"}));
    EXPECT_EQ(host.canvasCalls, 0) << "the canvas is not even obtained";
    EXPECT_TRUE(host.raster == before);
    EXPECT_EQ(SineTable64[64], 64);
    EXPECT_EQ(SineTable48[192], -48);
}

// START during the animation: the nested run restarts from phases 0 and draws every frame itself;
// once it stops, the outer run returns at its next stop test without another frame.
TEST(BarAnimation, NestedRunRestartsTheSwayAndStopEndsBothRuns) {
    BarRaster raster;
    bool stop = false;
    int framesDrawn = 0;
    int outerDispatches = 0, innerDispatches = 0;
    const BarCanvas canvas = [&]() -> BarRaster& {
        ++framesDrawn;
        return raster;
    };
    const BarAnimationOps inner{[](auto) {},
                                [&] {
                                    if (++innerDispatches == 3)
                                        stop = true;
                                },
                                [&] { return stop; }, [] { return 3; }};
    const BarAnimationOps outer{[](auto) {},
                                [&] {
                                    if (++outerDispatches == 3)
                                        RunBarAnimation(canvas, inner);
                                },
                                [&] { return stop; }, [] { return 3; }};

    RunBarAnimation(canvas, outer);

    EXPECT_EQ(outerDispatches, 3);
    EXPECT_EQ(innerDispatches, 3);
    EXPECT_EQ(framesDrawn, 2 + 2);
    EXPECT_TRUE(raster == frame(2, 3, 3)) << "the last frame is the nested run's frame 1";
}

// A surface other than a raster gets the fill, then the frame as bands: top-down, each drawn row
// down to the next one, together covering every row once.
TEST(BarAnimation, DrawsOnAnySurfaceAsFillThenBands) {
    struct Recorder final : BarSurface {
        std::vector<std::string> calls;
        BarRaster raster;
        void fill(TColor c) override {
            calls.push_back("fill " + std::to_string(c));
            raster.fill(c);
        }
        void band(int top, int bottom, const TColor* colours) override {
            calls.push_back("band " + std::to_string(top) + ".." + std::to_string(bottom));
            raster.band(top, bottom, colours);
        }
    } surface;
    int dispatches = 0;
    const BarAnimationOps ops{[](auto) {}, [&] { ++dispatches; }, [&] { return dispatches == 2; },
                              [] { return 80; }};
    RunBarAnimation([&]() -> BarSurface& { return surface; }, ops);
    EXPECT_EQ(surface.calls,
              (std::vector<std::string>{"fill 0", "band 0..80", "band 80..160", "band 160..200"}));
    EXPECT_TRUE(surface.raster == frame(0, 0, 80));
}

} // namespace
} // namespace drelmor
