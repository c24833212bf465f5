#pragma once
// The recorder's command line: drelmor-record [--frames N] [--step S] OUTPUT.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace drelmor::record {

enum class OutputKind { PngFolder, Gif };

struct Options {
    int frames = 256; // one whole run at a constant step
    int step = 3;
    std::string output;
    OutputKind kind = OutputKind::PngFolder;
};

enum class Action { Record, Help, Version, Fail };

struct Command {
    Action action = Action::Fail;
    Options options;
    std::string error; // for Fail: one line naming the problem
};

inline constexpr int MaxFrames = 100000;

// The arguments after the program name. Accepts "--frames N" and "--frames=N" (likewise --step);
// "--" ends the options. OUTPUT ending in ".gif" (any case) is one animated GIF, else a folder.
Command parseCommandLine(const std::vector<std::string>& args);

std::string usage();

// Joins the parts; also keeps GCC 12 from its false -Wrestrict on "literal" + std::string.
inline std::string concat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts)
        out.append(part);
    return out;
}

} // namespace drelmor::record
