// The animation's frame rate in the real window against a bare loop of the same 5 ms pause and
// dispatch (ProcessMessages), in alternating runs so that drift in the machine's load hits both
// alike. Needs a display (X11 or Wayland). For each kind of run it prints the median and the
// spread (lowest to highest), then the ratio of the medians, and where the animation's time goes
// per frame, measured inside the running loop (caches as cold as the pause leaves them):
//  - drawing: the effect's frame, from its fill until it is finished, conversion taken out;
//  - conversion: the effect's colours into the picture's pixels as each band goes into it (the
//    picture times every 8th band);
//  - presenting: what the dispatch costs beyond the bare loop's (the picture's put, or its paint
//    and flush, and the events that come back for it).
// Usage: drelmor-framerate [SECONDS_PER_RUN [RUNS [STEP]]]   (defaults 2, 5, 1)

#include "controls/VYKSpinEdit.h"
#include "demo/Unit1.h"
#include "platform/core/TimerSlack.h"
#include "platform/qt/Application.h"
#include "platform/qt/Image.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}
double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

struct BareRun {
    double rate = 0;       // iterations per second
    double pauseUs = 0;    // per iteration
    double dispatchUs = 0; // per iteration
};

BareRun bareLoop(platform::TApplication& app, Clock::duration length) {
    // The same pause as the animation's, timer slack included.
    const platform::ScopedTimerSlack slack(AnimationTimerSlack);
    long iterations = 0;
    Clock::duration pausing{}, dispatching{};
    const auto start = Clock::now();
    while (Clock::now() - start < length) {
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(5ms);
        const auto t1 = Clock::now();
        app.ProcessMessages();
        const auto t2 = Clock::now();
        pausing += t1 - t0;
        dispatching += t2 - t1;
        ++iterations;
    }
    return {iterations / seconds(Clock::now() - start), microseconds(pausing) / iterations,
            microseconds(dispatching) / iterations};
}

struct AnimationRun {
    double drawn = 0, shown = 0;                                         // frames per second
    double pauseUs = 0, dispatchUs = 0, drawingUs = 0, conversionUs = 0; // per frame
    long waits = 0;
};

AnimationRun animation(TForm1& form, Clock::duration length) {
    // Counted from the first frame on, so the run's start-up is not measured.
    Clock::time_point start = Clock::now();
    long frames0 = 0;
    TForm1::LoopTimes loop0;
    platform::TImage::Statistics picture0;
    QTimer::singleShot(0, [&] {
        start = Clock::now();
        frames0 = form.framesDrawn();
        loop0 = form.loopTimes();
        picture0 = form.Image1->statistics();
    });
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (Clock::now() - start >= length)
            StopFlag = true;
    });
    stopper.start(10);
    StopFlag = false;
    form.Button1Click();
    StopFlag = false;
    const double elapsed = seconds(Clock::now() - start);
    const long frames = std::max(1L, form.framesDrawn() - frames0);
    const TForm1::LoopTimes& loop = form.loopTimes();
    const platform::TImage::Statistics picture = form.Image1->statistics();
    return {
        frames / elapsed,
        (picture.framesShown - picture0.framesShown) / elapsed,
        microseconds(loop.pausing - loop0.pausing) / frames,
        microseconds(loop.dispatching - loop0.dispatching) / frames,
        microseconds((loop.drawing - loop0.drawing) - (picture.converting - picture0.converting)) /
            frames,
        microseconds(picture.converting - picture0.converting) / frames,
        picture.waits - picture0.waits};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <class Run, class Field>
std::vector<double> column(const std::vector<Run>& runs, Field f) {
    std::vector<double> out;
    for (const Run& r : runs)
        out.push_back(r.*f);
    return out;
}

void printRow(const char* what, const char* unit, const std::vector<double>& values) {
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    std::printf("  %-34s %9.1f %-4s (%.1f to %.1f)\n", what, median(values), unit, *lo, *hi);
}

} // namespace

int main(int argc, char** argv) {
    platform::TApplication app(argc, argv);
    const double runSeconds = argc > 1 ? std::max(0.5, std::atof(argv[1])) : 2.0;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const int step = argc > 3 ? std::clamp(std::atoi(argv[3]), 1, 8) : 1;
    const auto length =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(runSeconds));

    TForm1 form;
    Form1 = &form;
    form.show();
    form.seAddY->setPosition(step);
    for (int i = 0; i < 20; ++i) {
        app.ProcessMessages(); // shown and painted once
        std::this_thread::sleep_for(5ms);
    }

    std::vector<BareRun> bare;
    std::vector<AnimationRun> animated;
    for (int round = 0; round < runs; ++round) {
        bare.push_back(bareLoop(app, length));
        animated.push_back(animation(form, length));
    }

    std::printf("platform %s, device pixel ratio %g, picture through %s, step %d, "
                "%d alternating runs of %.1f s each\n",
                qPrintable(app.platformName()), form.Image1->devicePixelRatioF(),
                qPrintable(form.Image1->presentation()), form.seAddY->Position(), runs, runSeconds);
    std::printf("rates: median (lowest to highest)\n");
    printRow("bare loop (5 ms pause + dispatch)", "it/s", column(bare, &BareRun::rate));
    printRow("animation, frames drawn", "fps", column(animated, &AnimationRun::drawn));
    printRow("animation, frames shown", "fps", column(animated, &AnimationRun::shown));
    std::vector<double> ratios;
    for (int i = 0; i < runs; ++i)
        ratios.push_back(100 * animated[i].drawn / bare[i].rate);
    const double ratio =
        100 * median(column(animated, &AnimationRun::drawn)) / median(column(bare, &BareRun::rate));
    const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("  %-34s %9.1f %%    (pairs %.1f to %.1f)\n", "drawn / bare loop, medians", ratio,
                *lo, *hi);

    const double bareDispatch = median(column(bare, &BareRun::dispatchUs));
    std::vector<double> presenting;
    for (const AnimationRun& r : animated)
        presenting.push_back(r.dispatchUs - bareDispatch);
    std::printf("per frame inside the loop, us: median (lowest to highest)\n");
    printRow("pause, bare loop", "us", column(bare, &BareRun::pauseUs));
    printRow("pause, animation", "us", column(animated, &AnimationRun::pauseUs));
    printRow("dispatch, bare loop", "us", column(bare, &BareRun::dispatchUs));
    printRow("dispatch, animation", "us", column(animated, &AnimationRun::dispatchUs));
    printRow("drawing", "us", column(animated, &AnimationRun::drawingUs));
    printRow("conversion", "us", column(animated, &AnimationRun::conversionUs));
    printRow("presenting", "us", presenting);
    long waits = 0;
    for (const AnimationRun& r : animated)
        waits += r.waits;
    std::printf("  waits for the display server before drawing: %ld\n", waits);
    // Qt 6.4's Wayland client can hang in its shutdown; the figures are out by then.
    std::fflush(stdout);
    Form1 = nullptr;
    return 0;
}
