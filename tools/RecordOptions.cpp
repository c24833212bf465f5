/*
 * Turns the argument list into a Command and holds the help text. parseCommandLine walks the
 * arguments once, sets aside those that are not options, and looks number options up in a table
 * that gives each its field and range. The first bad option ends the walk with a Fail command
 * rather than an exception. OUTPUT is judged only after the walk.
 */
#include "tools/RecordOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace drelmor::record {
namespace {

Command fail(std::string message) {
    return {Action::Fail, {}, std::move(message)};
}

// from_chars takes no leading space or plus sign and reports overflow through ec. Requiring ptr to
// reach the end refuses "12x"; "-5" parses and is left to the caller's range check.
std::optional<int> parseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

bool endsWithGif(const std::string& path) {
    // Without this test the subtraction below would wrap for a name shorter than four characters.
    if (path.size() < 4)
        return false;
    std::string tail = path.substr(path.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".gif";
}

struct NumberOption {
    const char* name;
    int Options::*field;
    int min, max;
};

// Both bounds are inclusive. A further whole-number option needs an int field in Options and a row
// here.
constexpr NumberOption numberOptions[] = {
    {"--frames", &Options::frames, 1, MaxFrames},
    {"--step", &Options::step, 1, 8},
};

} // namespace

Command parseCommandLine(const std::vector<std::string>& args) {
    Command cmd{Action::Record, {}, {}};
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" counts as OUTPUT, and after "--" so does a name such as "-x.gif".
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Help wins over mistakes later in the line, but not over one already met.
        if (arg == "--help" || arg == "-h")
            return {Action::Help, {}, {}};
        if (arg == "--version")
            return {Action::Version, {}, {}};

        // Without '=', find() gives npos and the whole argument is the name. "--step=4" splits
        // into "--step" and "4"; "--step=" leaves an empty text, which parseInt refuses.
        const std::string name = arg.substr(0, arg.find('='));
        const auto* opt = std::find_if(std::begin(numberOptions), std::end(numberOptions),
                                       [&](const NumberOption& o) { return name == o.name; });
        if (opt == std::end(numberOptions))
            return fail(concat({"unknown option '", arg, "'"}));
        std::string text;
        if (name.size() < arg.size()) {
            text = arg.substr(name.size() + 1);
        } else {
            if (i + 1 == args.size())
                return fail(concat({name, " needs a value"}));
            // The next argument is taken whatever it looks like, so "--frames --step" fails with
            // "--step" as the bad value.
            text = args[++i];
        }
        const std::optional<int> value = parseInt(text);
        if (!value || *value < opt->min || *value > opt->max)
            return fail(concat({name, " must be a whole number from ", std::to_string(opt->min),
                                " to ", std::to_string(opt->max), ", not '", text, "'"}));
        cmd.options.*(opt->field) = *value;
    }
    if (positional.empty())
        return fail("no OUTPUT given (a folder, or a file ending in .gif)");
    if (positional.size() > 1)
        return fail(concat({"more than one OUTPUT given: '", positional[1], "'"}));
    cmd.options.output = positional.front();
    cmd.options.kind = endsWithGif(cmd.options.output) ? OutputKind::Gif : OutputKind::PngFolder;
    return cmd;
}

std::string usage() {
    // The views in the list may point into the temporary from std::to_string, because it lives
    // until concat has returned.
    return concat(
        {"Usage: drelmor-record [--frames N] [--step S] OUTPUT\n"
         "Renders the Drelmorbar raster-bar effect without a window and writes it losslessly.\n"
         "\n"
         "  OUTPUT        a file ending in .gif: one looping animated GIF;\n"
         "                otherwise a folder (created if missing) that receives\n"
         "                frame-0000.png, frame-0001.png, ... (file k holds frame k)\n"
         "  --frames N    number of frames, 1 to ",
         std::to_string(MaxFrames),
         " (default 256, one whole run)\n"
         "  --step S      distance between drawn rows, 1 to 8 (default 3)\n"
         "  --help        show this help and exit\n"
         "  --version     show the version and exit\n"
         "\n"
         "Exit status: 0 on success, 2 on bad input or when OUTPUT cannot be written.\n"});
}

} // namespace drelmor::record
