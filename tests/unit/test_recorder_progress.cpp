// The recorder's progress line: its text as a table, and where the program shows it.
#include "RecorderFixture.h"
#include "recorder/Progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drelmor::record {
namespace {
using std::chrono::milliseconds;
using test::ErrorStream;

// Tests the progress display at two levels. A table feeds progressLine with counts, elapsed time
// and width and compares the whole text; then the recorder itself is run with its standard error
// attached to a terminal, a pipe or a file, and what arrives there is examined. The last test
// makes writing fail after drawing has begun, and expects the line to be wiped before the error.
struct LineCase {
    const char* name;
    int done, total;
    milliseconds elapsed;
    int width;
    const char* line;
};

class ProgressText : public ::testing::TestWithParam<LineCase> {};

TEST_P(ProgressText, FitsTheTerminal) {
    const LineCase& c = GetParam();
    const std::string line = progressLine(c.done, c.total, c.elapsed, c.width);
    EXPECT_EQ(line, c.line);
    // At 20 columns the text may have 19 characters, which is where the Cut row stops. The max
    // with 1 covers a width of 0, where only an empty line passes.
    EXPECT_LT(int(line.size()), std::max(c.width, 1)) << "the last column stays free";
}

// The time left is the elapsed time scaled by the frames to go and cut to whole seconds: in
// LongRun 10 ms for 1 frame gives 999.99 s for the other 99999, shown as 16:39. Before the first
// frame there is no pace to scale, hence "-:--". The bar has 30 cells at most and shrinks first:
// at 60 columns the other text leaves 16, at 50 it would leave 6 and the bar is dropped.
const LineCase lines[] = {
    {"Start", 0, 256, milliseconds{0}, 80,
     "[                              ]  0/256 frames  0:00 elapsed  -:-- left"},
    {"Half", 128, 256, milliseconds{1500}, 80,
     "[###############               ]  128/256 frames  0:01 elapsed  0:01 left"},
    {"Done", 256, 256, milliseconds{61000}, 80,
     "[##############################]  256/256 frames  1:01 elapsed  0:00 left"},
    {"BarFilledDownward", 1, 3, milliseconds{1000}, 80,
     "[##########                    ]  1/3 frames  0:01 elapsed  0:02 left"},
    {"LongRun", 1, 100000, milliseconds{10}, 80,
     "[                              ]  1/100000 frames  0:00 elapsed  16:39 left"},
    {"HourPlus", 50, 100, milliseconds{3723000}, 80,
     "[###############               ]  50/100 frames  62:03 elapsed  62:03 left"},
    {"NarrowBar", 128, 256, milliseconds{1500}, 60,
     "[########        ]  128/256 frames  0:01 elapsed  0:01 left"},
    {"NoRoomForABar", 128, 256, milliseconds{1500}, 50, "128/256 frames  0:01 elapsed  0:01 left"},
    {"Cut", 128, 256, milliseconds{1500}, 20, "128/256 frames  0:0"},
    {"NoColumns", 128, 256, milliseconds{1500}, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Lines, ProgressText, ::testing::ValuesIn(lines),
                         [](const auto& info) { return std::string(info.param.name); });

struct Attachment {
    const char* name;
    ErrorStream err;
    bool quiet;
    bool progress; // expected
};

// RecorderTest is already a fixture, so the parameter is added through WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class RecorderProgress : public test::RecorderTest,
                         public ::testing::WithParamInterface<Attachment> {};

TEST_P(RecorderProgress, ShowsOnATerminalOnly) {
    const Attachment& c = GetParam();
    std::vector<std::string> args{"--frames", "40", "run.gif"};
    if (c.quiet)
        args.insert(args.begin(), "--quiet");
    const Result r = run(args, c.err);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "") << "progress goes to standard error";
    if (!c.progress) {
        EXPECT_EQ(r.err, "");
        return;
    }
    // Redrawn in place from the line's start, the last drawing complete and ended.
    EXPECT_EQ(r.err.rfind("\r[", 0), 0u) << r.err;
    // The count is of animation frames, not of GIF frames: 40 frames of 5.13 ms fill only 11 GIF
    // frames at 50 fps, yet the line ends at 40/40. The times that follow vary from run to run and
    // are left out.
    const std::string last = "[##############################]  40/40 frames  ";
    const std::size_t at = r.err.rfind('\r' + last);
    ASSERT_NE(at, std::string::npos) << r.err;
    EXPECT_EQ(r.err.substr(r.err.size() - 2), "\r\n") << "a terminal shows the newline so";
    // The first newline is also the last character, so the redraws before it used carriage returns
    // alone.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Streams, RecorderProgress,
    ::testing::Values(Attachment{"Terminal", ErrorStream::Terminal, false, true},
                      Attachment{"TerminalQuiet", ErrorStream::Terminal, true, false},
                      Attachment{"Pipe", ErrorStream::Pipe, false, false},
                      Attachment{"File", ErrorStream::File, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

using RecorderProgressOnError = test::RecorderTest;

TEST_F(RecorderProgressOnError, IsWipedSoTheErrorStandsAlone) {
    const Result r = run({"--frames", "256", "run.gif"}, ErrorStream::Terminal, 8192);
    EXPECT_EQ(r.exitCode, 2);
    // Carriage return, then the terminal sequence that erases to the end of the line; a shorter
    // error would otherwise leave the tail of the bar behind it.
    const std::string wipe = "\r\033[K";
    const std::size_t at = r.err.rfind(wipe);
    ASSERT_NE(at, std::string::npos) << r.err;
    // Searching backwards from position 0 is a prefix test: the error must follow the last wipe
    // directly.
    EXPECT_EQ(r.err.substr(at + wipe.size()).rfind("drelmor-record: cannot write 'run.gif'", 0), 0u)
        << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
}

} // namespace
} // namespace drelmor::record
