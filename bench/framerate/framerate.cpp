// Measures, in one run on the real window (it needs a display: xvfb-run -a works):
//  - the bare loop: 5 ms pause + ProcessMessages, nothing drawn;
//  - the animation at step 1 (Button1Click as START runs it), frames counted as they are
//    painted in the picture;
//  - one frame's drawing (DrawBarFrame + conversion to the picture's pixels) and presenting
//    (a synchronous repaint of the picture, flushed to the screen).
// Usage: drelmor-framerate [seconds per phase, default 3]

#include "controls/VYKSpinEdit.h"
#include "demo/Unit1.h"
#include "platform/qt/Application.h"
#include "platform/qt/Image.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double bareLoopRate(platform::TApplication& app, Clock::duration length) {
    long iterations = 0;
    const auto start = Clock::now();
    while (Clock::now() - start < length) {
        std::this_thread::sleep_for(5ms);
        app.ProcessMessages();
        ++iterations;
    }
    return iterations / seconds(Clock::now() - start);
}

class PaintCounter : public QObject {
public:
    long paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct AnimationRate {
    double drawn, painted;
};

AnimationRate animationRate(TForm1& form, Clock::duration length) {
    PaintCounter counter;
    form.Image1->installEventFilter(&counter);
    Clock::time_point start = Clock::now();
    long paintsAtStart = 0;
    long framesAtStart = 0;
    // Counted from the first frame on, so the run's start-up is not measured.
    QTimer::singleShot(0, [&] {
        start = Clock::now();
        paintsAtStart = counter.paints;
        framesAtStart = form.framesDrawn();
    });
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (Clock::now() - start >= length)
            StopFlag = true;
    });
    stopper.start(10);
    StopFlag = false;
    form.Button1Click();
    const double elapsed = seconds(Clock::now() - start);
    const AnimationRate rate{(form.framesDrawn() - framesAtStart) / elapsed,
                             (counter.paints - paintsAtStart) / elapsed};
    form.Image1->removeEventFilter(&counter);
    StopFlag = false;
    return rate;
}

struct FrameCost {
    double drawUs, presentUs;
};

FrameCost frameCost(TForm1& form, int frames) {
    drelmor::BuildSineTables();
    drelmor::BarRaster raster;
    QImage& bitmap = form.Image1->bitmap();
    Clock::duration drawing{}, presenting{};
    for (int k = 0; k < frames; ++k) {
        const auto t0 = Clock::now();
        drelmor::DrawBarFrame(raster, static_cast<std::uint8_t>(2 * k),
                              static_cast<std::uint8_t>(3 * k), 1);
        drelmor::toArgb32(raster, reinterpret_cast<std::uint32_t*>(bitmap.bits()));
        const auto t1 = Clock::now();
        form.Image1->repaint();
        const auto t2 = Clock::now();
        drawing += t1 - t0;
        presenting += t2 - t1;
    }
    return {seconds(drawing) * 1e6 / frames, seconds(presenting) * 1e6 / frames};
}

} // namespace

int main(int argc, char** argv) {
    platform::TApplication app(argc, argv);
    const double phaseSeconds = argc > 1 ? std::max(0.5, std::atof(argv[1])) : 3.0;
    const auto length =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(phaseSeconds));

    TForm1 form;
    Form1 = &form;
    form.show();
    form.seAddY->setPosition(1);
    for (int i = 0; i < 20; ++i)
        app.ProcessMessages(); // shown and painted once

    std::printf("platform %s, %.1f s per phase, step %d\n", qPrintable(app.platformName()),
                phaseSeconds, form.seAddY->Position());
    // Alternating, so drift of the machine's load hits both alike.
    std::vector<double> bare;
    std::vector<AnimationRate> animated;
    for (int round = 0; round < 2; ++round) {
        bare.push_back(bareLoopRate(app, length));
        animated.push_back(animationRate(form, length));
    }
    const double bareRate = (bare[0] + bare[1]) / 2;
    const double drawn = (animated[0].drawn + animated[1].drawn) / 2;
    const double painted = (animated[0].painted + animated[1].painted) / 2;
    std::printf("bare loop (5 ms pause + ProcessMessages): %8.1f it/s  (%.1f, %.1f)\n", bareRate,
                bare[0], bare[1]);
    std::printf("animation at step 1, frames drawn:       %8.1f fps   (%.1f, %.1f)\n", drawn,
                animated[0].drawn, animated[1].drawn);
    std::printf("animation at step 1, frames painted:     %8.1f fps   (%.1f, %.1f)\n", painted,
                animated[0].painted, animated[1].painted);
    std::printf("drawn / bare loop:                       %8.1f %%  (target >= 98 %%)\n",
                100 * drawn / bareRate);

    const FrameCost cost = frameCost(form, 500);
    std::printf("one frame at step 1: drawing %.1f us, presenting %.1f us\n", cost.drawUs,
                cost.presentUs);
    Form1 = nullptr;
    return 0;
}
