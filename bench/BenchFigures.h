#pragma once
// The figures of the benchmarks that set a control against Qt's own in alternating runs: each
// figure keeps both sides' value of every run, and prints the medians and the median ratio with
// the lowest and highest run's. With the clock and the heap they are measured by.

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Bytes the heap has handed out and not taken back: small blocks and mapped ones.
inline double heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

struct Figure {
    const char* name;
    const char* unit;
    const char* target;
    std::vector<double> ours;
    std::vector<double> theirs;
};

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A failed write to standard output is an error, not a figure lost in silence.
inline void print(const char* format, auto... args) {
    if (std::printf(format, args...) < 0)
        throw std::runtime_error("cannot write the figures to standard output");
}

inline void printFigure(const Figure& f) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < f.ours.size(); ++i)
        ratios.push_back(f.theirs[i] > 0 ? f.ours[i] / f.theirs[i] : 0);
    const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());
    print("%-34s %10.2f %10.2f %-9s %6.2fx [%.2f, %.2f]  %s\n", f.name, median(f.ours),
          median(f.theirs), f.unit, median(ratios), *lowest, *highest, f.target);
}

// The table: a header naming the two sides, then every figure; standard output flushed.
inline void printFigures(const char* ours, const char* theirs,
                         std::initializer_list<const Figure*> figures) {
    print("%-34s %10s %10s %-9s %s  %s\n", "figure", ours, theirs, "", "ratio [range]", "target");
    for (const Figure* f : figures)
        printFigure(*f);
    if (std::fflush(stdout) != 0)
        throw std::runtime_error("cannot write the figures to standard output");
}

// A count given on the command line, 1 to 1,000,000; anything else ends the program with usage
// status 2.
inline int positiveArgument(const char* program, const char* text, const char* what) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || n < 1 || n > 1000000) {
        std::fprintf(stderr, "%s: %s must be a whole number from 1 to 1000000: '%s'\n", program,
                     what, text);
        std::exit(2);
    }
    return static_cast<int>(n);
}

// PROGRAM [RUNS [KEYS]]: the runs (5 unless given) and the keys per run.
struct RunsAndKeys {
    int runs;
    int keys;
};
inline RunsAndKeys runsAndKeys(int argc, char** argv, const char* program, int keys) {
    if (argc > 3) {
        std::fprintf(stderr, "usage: %s [RUNS [KEYS]]\n", program);
        std::exit(2);
    }
    return {argc > 1 ? positiveArgument(program, argv[1], "RUNS") : 5,
            argc > 2 ? positiveArgument(program, argv[2], "KEYS") : keys};
}

} // namespace bench
