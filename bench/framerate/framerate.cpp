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
// It names the way the picture reached the screen in the animation's runs (TImage::presentation),
// and ends with one "summary" line of the figures, tab-separated.
//
// Usage: drelmor-framerate [SECONDS_PER_RUN [RUNS [STEP]]]   (defaults 2, 5, 1)
//        drelmor-framerate --scales R[,R...] [SECONDS_PER_RUN [RUNS [STEP]]]
// The second form runs the first once per platform there is a display for (xcb with DISPLAY,
// wayland with WAYLAND_DISPLAY; only QT_QPA_PLATFORM's when that is set) and per scale factor
// (QT_SCALE_FACTOR), printing each run's figures and then a table of them: per platform and
// ratio, the picture's way, drawn / bare loop and the costs per frame.

#include "controls/VYKSpinEdit.h"
#include "demo/Unit1.h"
#include "platform/application/Application.h"
#include "platform/application/Image.h"
#include "platform/core/TimerSlack.h"

#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <unistd.h>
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
    QString path; // the picture's way to the screen as the run ended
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
        picture.waits - picture0.waits,
        form.Image1->presentation()};
}

// The ways the runs' pictures went: one name, or each with its number of runs.
QString paths(const std::vector<AnimationRun>& runs) {
    QStringList names;
    QList<int> counts;
    for (const AnimationRun& r : runs) {
        const qsizetype i = names.indexOf(r.path);
        if (i < 0) {
            names.append(r.path);
            counts.append(1);
        } else {
            ++counts[i];
        }
    }
    if (names.size() == 1)
        return names.front();
    QStringList parts;
    for (qsizetype i = 0; i < names.size(); ++i)
        parts.append(QStringLiteral("%1 (%2 runs)").arg(names[i]).arg(counts[i]));
    return parts.join(QStringLiteral(", "));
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

struct Settings {
    double runSeconds = 2;
    int runs = 5;
    int step = 1;
};

Settings settingsOf(int argc, char** argv) {
    Settings s;
    if (argc > 0)
        s.runSeconds = std::max(0.5, std::atof(argv[0]));
    if (argc > 1)
        s.runs = std::max(1, std::atoi(argv[1]));
    if (argc > 2)
        s.step = std::clamp(std::atoi(argv[2]), 1, 8);
    return s;
}

// The figures of one platform and ratio, as the "summary" line carries them.
struct Summary {
    std::string platform, ratio, path;
    std::string ratioPct, bareRate, drawnRate, drawingUs, conversionUs, presentingUs;
};

std::optional<Summary> parseSummary(const std::string& line) {
    std::vector<std::string> f;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
        f.push_back(line.substr(from, tab - from));
    f.push_back(line.substr(from));
    if (f.size() != 10 || f[0] != "summary")
        return std::nullopt;
    return Summary{f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]};
}

// Runs this program once per platform and scale factor, then prints the table of their summaries.
int eachScale(const char* scaleList, int argc, char** argv) {
    std::vector<std::string> scales;
    for (const QString& s : QString::fromLocal8Bit(scaleList).split(',', Qt::SkipEmptyParts))
        scales.push_back(s.trimmed().toStdString());
    std::vector<std::string> platforms;
    if (const QByteArray fixed = qgetenv("QT_QPA_PLATFORM"); !fixed.isEmpty())
        platforms.push_back(fixed.toStdString());
    else {
        if (qEnvironmentVariableIsSet("DISPLAY"))
            platforms.push_back("xcb");
        if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
            platforms.push_back("wayland");
    }
    if (scales.empty() || platforms.empty()) {
        std::fprintf(stderr, "drelmor-framerate: %s\n",
                     scales.empty() ? "--scales needs a list such as 1,2,1.5"
                                    : "no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
        return 2;
    }
    // The run's settings as numbers, so that nothing but them reaches the shell.
    const Settings settings = settingsOf(argc, argv);
    char args[96];
    std::snprintf(args, sizeof args, " %g %d %d", settings.runSeconds, settings.runs,
                  settings.step);
    std::vector<std::pair<std::string, std::optional<Summary>>> table;
    for (const std::string& platform : platforms)
        for (const std::string& scale : scales) {
            setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
            setenv("QT_SCALE_FACTOR", scale.c_str(), 1);
            const std::string command = "/proc/" + std::to_string(getpid()) + "/exe" + args;
            std::printf("== %s, QT_SCALE_FACTOR=%s\n", platform.c_str(), scale.c_str());
            std::fflush(stdout);
            std::optional<Summary> summary;
            if (FILE* child = popen(command.c_str(), "r")) {
                std::string line;
                for (int c; (c = std::fgetc(child)) != EOF;) {
                    std::putchar(c);
                    if (c != '\n') {
                        line += char(c);
                        continue;
                    }
                    if (auto parsed = parseSummary(line))
                        summary = parsed;
                    line.clear();
                }
                if (pclose(child) != 0)
                    summary.reset();
            }
            table.emplace_back(platform + " " + scale, summary);
        }
    std::printf("\n%-16s %-7s %-16s %10s %9s %9s %9s %9s %9s\n", "platform, scale", "ratio",
                "picture", "drawn/bare", "bare it/s", "drawn fps", "drawing", "convert", "present");
    std::printf("%-16s %-7s %-16s %10s %9s %9s %9s %9s %9s\n", "", "", "", "%", "", "", "us", "us",
                "us");
    for (const auto& [name, s] : table) {
        if (!s) {
            std::printf("%-16s failed\n", name.c_str());
            continue;
        }
        std::printf("%-16s %-7s %-16s %10s %9s %9s %9s %9s %9s\n", name.c_str(), s->ratio.c_str(),
                    s->path.c_str(), s->ratioPct.c_str(), s->bareRate.c_str(), s->drawnRate.c_str(),
                    s->drawingUs.c_str(), s->conversionUs.c_str(), s->presentingUs.c_str());
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--scales") == 0) {
        if (argc < 3) {
            std::fprintf(stderr, "drelmor-framerate: --scales needs a list such as 1,2,1.5\n");
            return 2;
        }
        return eachScale(argv[2], argc - 3, argv + 3);
    }
    platform::TApplication app(argc, argv);
    const auto [runSeconds, runs, step] = settingsOf(argc - 1, argv + 1);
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

    const QString path = paths(animated);
    std::printf("platform %s, device pixel ratio %g, picture through %s, step %d, "
                "%d alternating runs of %.1f s each, timer slack %lld ns while they run\n",
                qPrintable(app.platformName()), form.Image1->devicePixelRatioF(), qPrintable(path),
                form.seAddY->Position(), runs, runSeconds,
                static_cast<long long>(AnimationTimerSlack.count()));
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
    std::printf("summary\t%s\t%g\t%s\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\n",
                qPrintable(app.platformName()), form.Image1->devicePixelRatioF(), qPrintable(path),
                ratio, median(column(bare, &BareRun::rate)),
                median(column(animated, &AnimationRun::drawn)),
                median(column(animated, &AnimationRun::drawingUs)),
                median(column(animated, &AnimationRun::conversionUs)), median(presenting));
    // Qt 6.4's Wayland client can hang in its shutdown (its event thread waits in
    // wl_display_read_events for a reader that never comes), which would hold up --scales: once the
    // figures are out the program ends without tearing Qt down.
    const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout);
    Form1 = nullptr;
    std::_Exit(written ? 0 : 1);
}
