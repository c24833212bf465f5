// One frame of the bar effect five ways: the literal line drawing, a typical Qt port (QPainter on
// a QImage, one drawLine per line), the shipped band renderer into a BarRaster (the recorder's
// way), the animation loop drawing through a surface that converts each band into 32-bit pixels
// (the window's way), and the floor (one memset of a frame). Prints the ratios literal/shipped,
// Qt-port/shipped, shipped/floor and window's way/floor at steps 1, 3, 8.
#include "effect/BarEffect.h"
#include "platform/core/Argb32.h"
#include "tests/unit/LiteralBarRenderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

#if __has_include(<QImage>)
#define DRELMOR_BENCH_QT 1
#include <QColor>
#include <QImage>
#include <QPainter>
#endif

namespace {

using drelmor::BarRaster;

constexpr int Steps[] = {1, 3, 8};

// Frame k of a run, so that every case draws the same sequence of phase pairs.
struct Phases {
    std::uint8_t a = 0, b = 0;
    void advance() {
        a = static_cast<std::uint8_t>(a + 2);
        b = static_cast<std::uint8_t>(b + 3);
    }
};

void Literal(benchmark::State& state) {
    drelmor::BuildSineTables();
    BarRaster raster;
    Phases p;
    const int step = static_cast<int>(state.range(0));
    for (auto _ : state) {
        drelmor::literal::drawFrame(raster, p.a, p.b, step);
        benchmark::DoNotOptimize(raster.data());
        benchmark::ClobberMemory();
        p.advance();
    }
}

void Shipped(benchmark::State& state) {
    drelmor::BuildSineTables();
    BarRaster raster;
    Phases p;
    const int step = static_cast<int>(state.range(0));
    for (auto _ : state) {
        drelmor::DrawBarFrame(raster, p.a, p.b, step);
        benchmark::DoNotOptimize(raster.data());
        benchmark::ClobberMemory();
        p.advance();
    }
}

// The window's way: the loop's fill, then each band converted into 32-bit pixels in page-aligned
// memory (as the picture's shared memory is), each converted row copied down its band.
class PictureSurface final : public drelmor::BarSurface {
public:
    PictureSurface()
        : pixels_(static_cast<std::uint32_t*>(std::aligned_alloc(4096, Bytes))) {}
    ~PictureSurface() { std::free(pixels_); }
    PictureSurface(const PictureSurface&) = delete;
    PictureSurface& operator=(const PictureSurface&) = delete;

    void fill(drelmor::TColor) override {}
    void band(int top, int bottom, const drelmor::TColor* colours) override {
        platform::toArgb32Rows(colours, BarRaster::Width, pixels_ + top * BarRaster::Width,
                               BarRaster::Width, bottom - top, 1);
    }
    std::uint32_t* data() { return pixels_; }

private:
    static constexpr std::size_t Bytes = BarRaster::PixelCount * sizeof(std::uint32_t);
    std::uint32_t* const pixels_;
};

void Window(benchmark::State& state) {
    PictureSurface surface;
    const int step = static_cast<int>(state.range(0));
    int frames = 0;
    drelmor::BarAnimationOps ops{
        [](std::chrono::milliseconds) {},
        [] {},
        [&] { return !state.KeepRunning(); },
        [step] { return step; },
        [&] {
            benchmark::DoNotOptimize(surface.data());
            benchmark::ClobberMemory();
            ++frames;
        },
    };
    drelmor::RunBarAnimation([&]() -> drelmor::BarSurface& { return surface; }, ops);
    benchmark::DoNotOptimize(frames);
}

void Floor(benchmark::State& state) {
    BarRaster raster;
    for (auto _ : state) {
        std::memset(raster.data(), 0, BarRaster::PixelCount * sizeof(drelmor::TColor));
        benchmark::DoNotOptimize(raster.data());
        benchmark::ClobberMemory();
    }
}

#ifdef DRELMOR_BENCH_QT
// What a straightforward port does: the canvas calls one for one on a QPainter.
void QtPort(benchmark::State& state) {
    using drelmor::ShadeRamp;
    using drelmor::SineTable48;
    using drelmor::SineTable64;
    drelmor::BuildSineTables();
    QImage image(BarRaster::Width, BarRaster::Height, QImage::Format_RGB32);
    Phases p;
    const int step = static_cast<int>(state.range(0));
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::black);
        painter.drawRect(0, 0, BarRaster::Width - 1, BarRaster::Height - 1);
        for (int y = 0; y < BarRaster::Height; y += step) {
            int x = SineTable64[(p.a + y) & 0xFF] + 160 + SineTable64[(p.b + y + 32) & 0xFF];
            for (int i = 0; i < 13; ++i) {
                painter.setPen(QColor(ShadeRamp[i], ShadeRamp[i], 128));
                painter.drawLine(x + i, y, x + i, BarRaster::Height - 1);
            }
            x = SineTable48[(p.b + y) & 0xFF] + 140 + SineTable48[(p.a + y + 64) & 0xFF];
            for (int i = 0; i < 13; ++i) {
                painter.setPen(QColor(128, ShadeRamp[i], ShadeRamp[i]));
                painter.drawLine(x + i, y, x + i, BarRaster::Height - 1);
            }
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
        p.advance();
    }
}
BENCHMARK(QtPort)->Arg(1)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);
#endif

BENCHMARK(Literal)->Arg(1)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(Shipped)->Arg(1)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(Window)->Arg(1)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(Floor)->Unit(benchmark::kMicrosecond);

// Whether a case did not run to the end: Google Benchmark 1.8 renamed Run::error_occurred to
// Run::skipped (which also says why); the first overload wins where the new name exists.
template <class R> auto runSkipped(const R& run, int) -> decltype(static_cast<bool>(run.skipped)) {
    return static_cast<bool>(run.skipped);
}
template <class R> bool runSkipped(const R& run, long) {
    return run.error_occurred;
}

// Keeps each case's CPU time per frame (ns) by name, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nsPerFrame;

    void ReportRuns(const std::vector<Run>& runs) override {
        // With --benchmark_repetitions the median stands for the case; otherwise the one run.
        for (const Run& run : runs) {
            if (runSkipped(run, 0))
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const std::string name = run.run_name.str();
            if (!median && (run.run_type != Run::RT_Iteration || medians_.count(name)))
                continue;
            if (median)
                medians_.insert(name);
            nsPerFrame[name] = run.GetAdjustedCPUTime() *
                               benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                               benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatio(const char* label, const std::string& num, const std::string& den,
                    const char* target) const {
        const auto n = nsPerFrame.find(num), d = nsPerFrame.find(den);
        if (n == nsPerFrame.end() || d == nsPerFrame.end() || d->second <= 0) {
            std::printf("  %-24s n/a\n", label);
            return;
        }
        std::printf("  %-24s %8.2f%s%s\n", label, n->second / d->second,
                    *target ? "   target " : "", target);
    }

private:
    std::set<std::string> medians_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nRatios of CPU time per frame:\n");
    for (int step : Steps) {
        std::string s("/"); // appended: GCC 12 warns falsely on "literal" + std::string
        s.append(std::to_string(step));
        std::printf(" step %d\n", step);
        reporter.printRatio("literal / shipped", std::string("Literal").append(s),
                            std::string("Shipped").append(s), step == 1 ? ">= 20" : "");
#ifdef DRELMOR_BENCH_QT
        reporter.printRatio("Qt port / shipped", std::string("QtPort").append(s),
                            std::string("Shipped").append(s), step == 1 ? ">= 200" : "");
#endif
        reporter.printRatio("shipped / floor", std::string("Shipped").append(s), "Floor", "<= 1.5");
        reporter.printRatio("window's way / floor", std::string("Window").append(s), "Floor", "");
    }
    return 0;
}
