// The recorder's command line, as a table of invocations.
#include "recorder/RecordOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drelmor::record {
namespace {

// Checks parseCommandLine row by row: each row holds an argument list and the Command it should
// come to, and one parameterised test compares the two. The action is compared first and decides
// what else is looked at: the options for Record, the message for Fail, nothing more for Help and
// Version. The defaults describe a plain run into a folder, so a row writes down only what its
// arguments change, and an option that leaks into another field shows up as a mismatch with a
// default.
struct Invocation {
    const char* name;
    std::vector<std::string> args;
    // A row that says nothing about its action expects the arguments to be accepted.
    Action action = Action::Record;
    // For Record: what the options come to. The defaults are those of a PNG folder.
    OutputKind kind = OutputKind::PngFolder;
    // What a run without --frames and --step comes to; the Defaults row, whose only argument is
    // "out", pins both.
    int frames = 256, step = 3;
    // Zero means that no rate applies, which is the expected value for a folder that gets every
    // frame. Rows for a GIF expect 50 and rows for a video 60 unless --fps says otherwise.
    int fps = 0;
    // True by default only for a folder. GIF and video rows turn it off unless they pass
    // --every-frame, and for a folder either --fps or --frame-ms turns it off too.
    bool everyFrame = true;
    // In microseconds, while --frame-ms takes milliseconds with up to three decimals: "5.125"
    // becomes 5125 and "20" becomes 20000. It is compared even when every frame is written, so
    // those rows expect 5130 to remain.
    std::int64_t periodUs = 5130;
    bool quiet = false;
    // OptionsAfterOutput needs this: its last argument is "5", the value of --step, and not the
    // output "out".
    const char* output = nullptr;   // when not the last argument
    // Found anywhere in the message, so a row picks the part that tells its cause from others: the
    // option, the quoted value, or the limit that was passed.
    const char* errorMentions = ""; // for Fail: a part of the one-line message
};

class CommandLine : public ::testing::TestWithParam<Invocation> {};

TEST_P(CommandLine, Parses) {
    const Invocation& c = GetParam();
    const Command cmd = parseCommandLine(c.args);
    // Fatal, because the remaining fields mean something only under the expected action. The
    // parser's message is printed along, so a row that was refused by mistake shows why.
    ASSERT_EQ(cmd.action, c.action) << cmd.error;
    if (c.action == Action::Fail) {
        EXPECT_NE(cmd.error.find(c.errorMentions), std::string::npos) << cmd.error;
        // The program's error is promised as a single line, so the text must not bring a newline
        // of its own.
        EXPECT_EQ(cmd.error.find('\n'), std::string::npos) << "one line";
        return;
    }
    // Help and Version are settled by the action alone. The Help row also passes "--bogus" after
    // "--help" and still expects Help, so an unknown option that follows must not turn the request
    // into a failure.
    if (c.action != Action::Record)
        return;
    const Options& o = cmd.options;
    EXPECT_EQ(o.kind, c.kind);
    EXPECT_EQ(o.frames, c.frames);
    EXPECT_EQ(o.step, c.step);
    EXPECT_EQ(o.fps, c.fps);
    EXPECT_EQ(o.everyFrame, c.everyFrame);
    EXPECT_EQ(o.framePeriodUs, c.periodUs);
    EXPECT_EQ(o.quiet, c.quiet);
    // Without an explicit output the last argument is expected, so a Record row must have at least
    // one argument: back() on an empty vector is undefined.
    EXPECT_EQ(o.output, c.output ? c.output : c.args.back());
}

using enum Action;
using enum OutputKind;
// Designated initialisers must keep the order of the members in Invocation, or the table does not
// compile. Limits are tested from both sides: 50 fps passes for a GIF and 60 fails, 240 passes for
// a video and 241 fails, and a period of 1000.000 ms passes while 1000.001 fails. When adding a
// row for a new limit, add its accepted neighbour as well. The value in a refused argument is
// expected back in quotes, as in "'3x'".
const Invocation invocations[] = {
    {.name = "Defaults", .args = {"out"}},
    {.name = "GifByExtension", .args = {"run.gif"}, .kind = Gif, .fps = 50, .everyFrame = false},
    {.name = "GifExtensionAnyCase",
     .args = {"RUN.GIF"},
     .kind = Gif,
     .fps = 50,
     .everyFrame = false},
    {.name = "GifNameWithoutDotIsAFolder", .args = {"gif"}},
    {.name = "Mp4", .args = {"a.mp4"}, .kind = Mp4, .fps = 60, .everyFrame = false},
    {.name = "WebM", .args = {"a.WebM"}, .kind = WebM, .fps = 60, .everyFrame = false},
    {.name = "Mkv", .args = {"a.mkv"}, .kind = Mkv, .fps = 60, .everyFrame = false},
    {.name = "SeparateValues",
     .args = {"--frames", "10", "--step", "8", "out"},
     .frames = 10,
     .step = 8},
    {.name = "JoinedValues",
     .args = {"--frames=1", "--step=1", "--fps=25", "o.gif"},
     .kind = Gif,
     .frames = 1,
     .step = 1,
     .fps = 25,
     .everyFrame = false},
    {.name = "OptionsAfterOutput", .args = {"out", "--step", "5"}, .step = 5, .output = "out"},
    {.name = "LastRepeatWins", .args = {"--step", "2", "--step", "7", "out"}, .step = 7},
    {.name = "DashDashEndsOptions", .args = {"--", "--step"}},
    {.name = "FramePeriodDecimals",
     .args = {"--frame-ms", "5.125", "a.mp4"},
     .kind = Mp4,
     .fps = 60,
     .everyFrame = false,
     .periodUs = 5125},
    {.name = "FramePeriodWhole",
     .args = {"--frame-ms=20", "a.gif"},
     .kind = Gif,
     .fps = 50,
     .everyFrame = false,
     .periodUs = 20000},
    {.name = "FramePeriodLimits",
     .args = {"--frame-ms", "1", "--frame-ms", "1000.000", "a.mkv"},
     .kind = Mkv,
     .fps = 60,
     .everyFrame = false,
     .periodUs = 1000000},
    {.name = "GifAtItsFastest",
     .args = {"--fps", "50", "a.gif"},
     .kind = Gif,
     .fps = 50,
     .everyFrame = false},
    {.name = "VideoAtItsFastest",
     .args = {"--fps", "240", "a.mp4"},
     .kind = Mp4,
     .fps = 240,
     .everyFrame = false},
    {.name = "EveryFrameGif", .args = {"--every-frame", "a.gif"}, .kind = Gif, .fps = 50},
    {.name = "EveryFrameVideoAtItsRate",
     .args = {"--every-frame", "--fps", "30", "a.webm"},
     .kind = WebM,
     .fps = 30},
    {.name = "EveryFrameFolder", .args = {"--every-frame", "out"}},
    {.name = "FolderInRealTimeByRate",
     .args = {"--fps", "24", "out"},
     .fps = 24,
     .everyFrame = false},
    {.name = "FolderInRealTimeByPeriod",
     .args = {"--frame-ms", "10", "out"},
     .fps = 60,
     .everyFrame = false,
     .periodUs = 10000},
    {.name = "Quiet",
     .args = {"--quiet", "a.mp4"},
     .kind = Mp4,
     .fps = 60,
     .everyFrame = false,
     .quiet = true},
    {.name = "QuietShort", .args = {"-q", "out"}, .quiet = true},
    {.name = "Help", .args = {"--help", "--bogus"}, .action = Help},
    {.name = "Version", .args = {"--version"}, .action = Version},
    {.name = "StepZero", .args = {"--step", "0", "out"}, .action = Fail, .errorMentions = "--step"},
    {.name = "StepNine", .args = {"--step", "9", "out"}, .action = Fail, .errorMentions = "'9'"},
    {.name = "NegativeFrames",
     .args = {"--frames", "-3", "out"},
     .action = Fail,
     .errorMentions = "'-3'"},
    {.name = "ZeroFrames",
     .args = {"--frames=0", "out"},
     .action = Fail,
     .errorMentions = "--frames"},
    {.name = "TooManyFrames",
     .args = {"--frames", "100001", "out"},
     .action = Fail,
     .errorMentions = "100000"},
    {.name = "FramesBeyondInt",
     .args = {"--frames", "99999999999", "out"},
     .action = Fail,
     .errorMentions = "--frames"},
    {.name = "NotANumber",
     .args = {"--step", "3x", "out"},
     .action = Fail,
     .errorMentions = "'3x'"},
    {.name = "EmptyValue", .args = {"--step=", "out"}, .action = Fail, .errorMentions = "--step"},
    {.name = "MissingValue",
     .args = {"out", "--frames"},
     .action = Fail,
     .errorMentions = "needs a value"},
    {.name = "FpsZero", .args = {"--fps", "0", "a.mp4"}, .action = Fail, .errorMentions = "'0'"},
    {.name = "FpsBeyondVideo",
     .args = {"--fps", "241", "a.mp4"},
     .action = Fail,
     .errorMentions = "240"},
    {.name = "FpsBeyondGif",
     .args = {"--fps", "60", "a.gif"},
     .action = Fail,
     .errorMentions = "GIF"},
    {.name = "FpsFraction",
     .args = {"--fps", "29.97", "a.mp4"},
     .action = Fail,
     .errorMentions = "'29.97'"},
    {.name = "FramePeriodZero",
     .args = {"--frame-ms", "0", "a.mp4"},
     .action = Fail,
     .errorMentions = "'0'"},
    {.name = "FramePeriodBelowOne",
     .args = {"--frame-ms", "0.999", "a.mp4"},
     .action = Fail,
     .errorMentions = "from 1 to 1000"},
    {.name = "FramePeriodBeyond",
     .args = {"--frame-ms", "1000.001", "a.mp4"},
     .action = Fail,
     .errorMentions = "'1000.001'"},
    {.name = "FramePeriodTooFine",
     .args = {"--frame-ms", "5.1234", "a.mp4"},
     .action = Fail,
     .errorMentions = "3 decimals"},
    {.name = "FramePeriodNegative",
     .args = {"--frame-ms=-5", "a.mp4"},
     .action = Fail,
     .errorMentions = "'-5'"},
    {.name = "FramePeriodBareDot",
     .args = {"--frame-ms", "5.", "a.mp4"},
     .action = Fail,
     .errorMentions = "'5.'"},
    {.name = "FramePeriodComma",
     .args = {"--frame-ms", "5,13", "a.mp4"},
     .action = Fail,
     .errorMentions = "'5,13'"},
    {.name = "FramePeriodHuge",
     .args = {"--frame-ms", "99999999999999999999", "a.mp4"},
     .action = Fail,
     .errorMentions = "--frame-ms"},
    {.name = "PeriodWithEveryFrame",
     .args = {"--every-frame", "--frame-ms", "5", "a.gif"},
     .action = Fail,
     .errorMentions = "--every-frame"},
    {.name = "RateForAFolderOfEveryFrame",
     .args = {"--every-frame", "--fps", "30", "out"},
     .action = Fail,
     .errorMentions = "no frame rate"},
    {.name = "UnknownOption",
     .args = {"--loop", "5", "out"},
     .action = Fail,
     .errorMentions = "'--loop'"},
    {.name = "FlagWithValue",
     .args = {"--quiet=yes", "out"},
     .action = Fail,
     .errorMentions = "'--quiet=yes'"},
    {.name = "UnknownShortOption", .args = {"-x", "out"}, .action = Fail, .errorMentions = "'-x'"},
    {.name = "NoOutput", .args = {"--step", "3"}, .action = Fail, .errorMentions = "OUTPUT"},
    {.name = "TwoOutputs", .args = {"a", "b"}, .action = Fail, .errorMentions = "'b'"},
};

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores; GoogleTest rejects duplicates and other characters.
INSTANTIATE_TEST_SUITE_P(Invocations, CommandLine, ::testing::ValuesIn(invocations),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace drelmor::record
