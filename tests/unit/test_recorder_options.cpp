// The recorder's command line, as a table of invocations.
#include "tools/RecordOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drelmor::record {
namespace {

struct Invocation {
    const char* name;
    std::vector<std::string> args;
    Action action;
    int frames = 256, step = 3;
    OutputKind kind = OutputKind::PngFolder;
    const char* errorMentions = ""; // for Fail: a part of the one-line message
    const char* output = nullptr;   // for Record: when not the last argument
};

class CommandLine : public ::testing::TestWithParam<Invocation> {};

TEST_P(CommandLine, Parses) {
    const Invocation& c = GetParam();
    const Command cmd = parseCommandLine(c.args);
    ASSERT_EQ(cmd.action, c.action) << cmd.error;
    if (c.action == Action::Fail) {
        EXPECT_NE(cmd.error.find(c.errorMentions), std::string::npos) << cmd.error;
        EXPECT_EQ(cmd.error.find('\n'), std::string::npos) << "one line";
        return;
    }
    if (c.action != Action::Record)
        return;
    EXPECT_EQ(cmd.options.frames, c.frames);
    EXPECT_EQ(cmd.options.step, c.step);
    EXPECT_EQ(cmd.options.kind, c.kind);
    EXPECT_EQ(cmd.options.output, c.output ? c.output : c.args.back());
}

using enum Action;
const Invocation invocations[] = {
    {"Defaults", {"out"}, Record},
    {"GifByExtension", {"run.gif"}, Record, 256, 3, OutputKind::Gif},
    {"GifExtensionAnyCase", {"RUN.GIF"}, Record, 256, 3, OutputKind::Gif},
    {"GifNameWithoutDotIsAFolder", {"gif"}, Record},
    {"SeparateValues", {"--frames", "10", "--step", "8", "out"}, Record, 10, 8},
    {"JoinedValues", {"--frames=1", "--step=1", "o.gif"}, Record, 1, 1, OutputKind::Gif},
    {"OptionsAfterOutput", {"out", "--step", "5"}, Record, 256, 5, {}, "", "out"},
    {"LastRepeatWins", {"--step", "2", "--step", "7", "out"}, Record, 256, 7},
    {"DashDashEndsOptions", {"--", "--step"}, Record},
    {"Help", {"--help", "--bogus"}, Help},
    {"Version", {"--version"}, Version},
    {"StepZero", {"--step", "0", "out"}, Fail, 0, 0, {}, "--step"},
    {"StepNine", {"--step", "9", "out"}, Fail, 0, 0, {}, "'9'"},
    {"NegativeFrames", {"--frames", "-3", "out"}, Fail, 0, 0, {}, "'-3'"},
    {"ZeroFrames", {"--frames=0", "out"}, Fail, 0, 0, {}, "--frames"},
    {"TooManyFrames", {"--frames", "100001", "out"}, Fail, 0, 0, {}, "100000"},
    {"FramesBeyondInt", {"--frames", "99999999999", "out"}, Fail, 0, 0, {}, "--frames"},
    {"NotANumber", {"--step", "3x", "out"}, Fail, 0, 0, {}, "'3x'"},
    {"EmptyValue", {"--step=", "out"}, Fail, 0, 0, {}, "--step"},
    {"MissingValue", {"out", "--frames"}, Fail, 0, 0, {}, "needs a value"},
    {"UnknownOption", {"--fps", "5", "out"}, Fail, 0, 0, {}, "'--fps'"},
    {"UnknownShortOption", {"-x", "out"}, Fail, 0, 0, {}, "'-x'"},
    {"NoOutput", {"--step", "3"}, Fail, 0, 0, {}, "OUTPUT"},
    {"TwoOutputs", {"a", "b"}, Fail, 0, 0, {}, "'b'"},
};

INSTANTIATE_TEST_SUITE_P(Invocations, CommandLine, ::testing::ValuesIn(invocations),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace drelmor::record
