/*
 * Turns the command line into a Command, and writes the help text from the same limits and output
 * table that the parser uses. Parsing runs in two stages: a loop reads the arguments in any order
 * and notes which timing options were given, then the checks that depend on the kind of OUTPUT
 * run, since OUTPUT may come after the options. Bad input is returned as a Fail command with a
 * one-line message, and the first problem found ends the parse.
 */
#include "recorder/RecordOptions.h"
#include "recorder/Text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace drelmor::record {
namespace {

// The options go back as defaults, so nothing parsed before the failure reaches the caller.
Command fail(std::string message) {
    return {Action::Fail, {}, std::move(message)};
}

std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so "12x" is caught by ptr != end and
    // an overflow by ec. A minus sign parses, and the caller's range check turns such values down.
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// "5", "5.1", "5.13", "5.125" milliseconds as whole microseconds; nothing finer, no sign.
std::optional<std::int64_t> parseMilliseconds(std::string_view text) {
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);
    const auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
    };
    // Digits are needed on both sides of a point, so ".5" and "5." fail. Nine whole digits at most
    // keep the value times 1000 far inside 64 bits.
    if (whole.empty() || whole.size() > 9 || !digits(whole) || !digits(fraction) ||
        fraction.size() > 3 || (dot != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    std::int64_t us = 0;
    for (char c : whole)
        us = us * 10 + (c - '0');
    us *= 1000;
    // The first decimal is worth 100 us, the next 10, then 1: "5.13" gives 5000 + 100 + 30 = 5130.
    std::int64_t scale = 100;
    for (char c : fraction) {
        us += (c - '0') * scale;
        scale /= 10;
    }
    return us;
}

std::string millisecondsText(std::int64_t us) {
    std::string text = std::to_string(us / 1000);
    if (const std::int64_t rest = us % 1000; rest != 0) {
        // Adding 1000 keeps the leading zeros: 5130 us leaves 130, "1130" becomes "130", then
        // "13", giving "5.13". A rest of 5 gives "005". As the rest is not zero, a digit always
        // survives the trimming.
        std::string fraction = std::to_string(1000 + rest).substr(1);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text.append(".").append(fraction);
    }
    return text;
}

// An option that takes a whole number: the member it sets and the inclusive range it accepts. A
// new row is parsed and range-checked without further code, but its help text must be added in
// usage().
struct NumberOption {
    const char* name;
    int Options::*field;
    int min, max;
};

constexpr NumberOption numberOptions[] = {
    {"--frames", &Options::frames, 1, MaxFrames},
    {"--step", &Options::step, 1, 8},
    {"--fps", &Options::fps, 1, MaxFps},
};

struct FlagOption {
    const char* name;
    bool Options::*field;
};

constexpr FlagOption flagOptions[] = {
    {"--every-frame", &Options::everyFrame},
    {"--quiet", &Options::quiet},
    {"-q", &Options::quiet},
};

constexpr const char* framePeriodOption = "--frame-ms";

// ".gif, .mp4, .webm or .mkv"
std::string endingsText() {
    std::string text;
    const auto kinds = outputKinds();
    // Leaves out the table's last entry, the folder, which has no ending; " or " goes before the
    // last one that is listed.
    for (std::size_t i = 0; i + 1 < kinds.size(); ++i)
        text.append(i == 0 ? "" : i + 2 == kinds.size() ? " or " : ", ").append(kinds[i].ending);
    return text;
}

// "GIF" for ".gif"
std::string kindName(const OutputKindInfo& kind) {
    // Needs a kind with an ending, as substr(1) throws on an empty one. The folder never gets
    // here: its limit is MaxFps, which --fps can't exceed.
    std::string name(kind.ending.substr(1));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

// The endings and what each writes, in --help's columns.
std::string endingsHelp() {
    std::string text;
    for (const OutputKindInfo& kind : outputKinds()) {
        std::string label(kind.ending.empty() ? "anything else" : kind.ending);
        // Pads to 14 columns, enough for "anything else" and a blank. With the two blanks in
        // front, the help starts at column 16, which is why continuation lines are indented by 16.
        label.resize(std::max<std::size_t>(label.size() + 1, 14), ' ');
        std::string help(kind.help);
        for (std::size_t at = help.find('\n'); at != std::string::npos;
             at = help.find('\n', at + 1))
            help.insert(at + 1, std::string(16, ' '));
        text.append("  ").append(label).append(help).append("\n");
    }
    return text;
}

} // namespace

Command parseCommandLine(const std::vector<std::string>& args) {
    Command cmd{Action::Record, {}, {}};
    Options& options = cmd.options;
    std::vector<std::string> positional;
    bool optionsEnded = false;
    bool fpsGiven = false;
    bool periodGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and an empty argument count as OUTPUT, not as options. Testing for empty
        // first keeps arg[0] on a real character.
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Help and version win at once over whatever follows, even a bad option, but an error
        // earlier on the line is reported instead.
        if (arg == "--help" || arg == "-h")
            return {Action::Help, {}, {}};
        if (arg == "--version")
            return {Action::Version, {}, {}};
        // Flags must match the whole argument, so "--quiet=1" falls through and is reported as
        // unknown.
        const auto* flag = std::find_if(std::begin(flagOptions), std::end(flagOptions),
                                        [&](const FlagOption& o) { return arg == o.name; });
        if (flag != std::end(flagOptions)) {
            options.*(flag->field) = true;
            continue;
        }

        // Without an equals sign find() gives npos and the name is the whole argument, which the
        // size comparison below relies on. Only the first sign splits: "--step=1=2" has the value
        // "1=2", which is then refused.
        const std::string name = arg.substr(0, arg.find('='));
        const auto* opt = std::find_if(std::begin(numberOptions), std::end(numberOptions),
                                       [&](const NumberOption& o) { return name == o.name; });
        if (opt == std::end(numberOptions) && name != framePeriodOption)
            return fail(concat({"unknown option '", arg, "'"}));
        std::string text;
        if (name.size() < arg.size()) {
            text = arg.substr(name.size() + 1);
        } else {
            if (i + 1 == args.size())
                return fail(concat({name, " needs a value"}));
            // The next argument is the value even if it starts with a dash, so "--step -1" is
            // reported as out of range, not as an unknown option.
            text = args[++i];
        }
        // Must come before opt is used: for this option opt is the table's end and points at no
        // entry.
        if (name == framePeriodOption) {
            const std::optional<std::int64_t> us = parseMilliseconds(text);
            if (!us || *us < MinFramePeriodUs || *us > MaxFramePeriodUs)
                return fail(
                    concat({name, " must be milliseconds from ", millisecondsText(MinFramePeriodUs),
                            " to ", millisecondsText(MaxFramePeriodUs),
                            " with at most 3 decimals, not '", text, "'"}));
            options.framePeriodUs = *us;
            periodGiven = true;
            continue;
        }
        const std::optional<int> value = parseInt(text);
        if (!value || *value < opt->min || *value > opt->max)
            return fail(concat({name, " must be a whole number from ", std::to_string(opt->min),
                                " to ", std::to_string(opt->max), ", not '", text, "'"}));
        // A repeated option overwrites the earlier value, so the last one counts.
        options.*(opt->field) = *value;
        // Records that --fps was typed, not its value, so asking for a rate equal to the default
        // still switches a folder to sampling.
        fpsGiven = fpsGiven || opt->field == &Options::fps;
    }
    if (positional.empty())
        return fail(
            concat({"no OUTPUT given (a folder, or a file ending in ", endingsText(), ")"}));
    if (positional.size() > 1)
        return fail(concat({"more than one OUTPUT given: '", positional[1], "'"}));
    options.output = positional.front();
    // Never fails to find a kind, as the table's last entry takes any name without a known ending.
    const OutputKindInfo& kind = outputKindOf(options.output);
    options.kind = kind.kind;

    // Comes before the folder's rules, which may set everyFrame themselves; after them, the flag
    // would no longer tell what the user typed.
    if (options.everyFrame && periodGiven)
        return fail("--frame-ms has no meaning with --every-frame, which keeps every frame");
    if (options.kind == OutputKind::PngFolder) {
        if (options.everyFrame && fpsGiven)
            return fail("a folder of PNG frames has no frame rate: --fps has no meaning with "
                        "--every-frame");
        // A folder is for frame-exact work: it samples in time only when asked to.
        options.everyFrame = !fpsGiven && !periodGiven;
        // Frame-exact folders leave here with fps untouched, since no rate applies. A folder given
        // only --frame-ms goes on and gets its default of 60 fps.
        if (options.everyFrame)
            return cmd;
    }
    // The loop has already held --fps to MaxFps, so this catches kinds with a lower limit: 60
    // passes there but is refused for a GIF, whose limit is 50.
    if (options.fps > kind.maxFps)
        return fail(concat({"--fps for a ", kindName(kind), " must be from 1 to ",
                            std::to_string(kind.maxFps), " (", kind.maxFpsReason, "), not '",
                            std::to_string(options.fps), "'"}));
    // Applies with --every-frame too: a GIF made that way plays at 50 fps unless told otherwise.
    if (!fpsGiven)
        options.fps = kind.defaultFps;
    return cmd;
}

std::string usage() {
    const std::string maxFrames = std::to_string(MaxFrames);
    const OutputKindInfo& gif = outputKind(OutputKind::Gif);
    // Limits and defaults taken from constants or the table follow a change there by themselves.
    // The range of --step and the defaults of --frames and --step are typed into the text, so
    // changing them means editing it here as well.
    return concat({
        "Usage: drelmor-record [OPTION]... OUTPUT\n"
        "Renders the Drelmorbar raster-bar effect without a window and writes it to a file.\n"
        "\n"
        "OUTPUT's ending chooses what is written (the ending in any case):\n",
        endingsHelp(),
        "\n"
        "Timing. The animation draws one frame every --frame-ms milliseconds; a GIF or a\n"
        "video samples it at --fps, each of its frames showing the animation frame due at\n"
        "that moment, so one second of the file is one second of the window. A folder of\n"
        "PNG frames keeps every frame (file k holds animation frame k) unless --fps or\n"
        "--frame-ms is given.\n"
        "\n"
        "  --frames N      animation frames to run, 1 to ",
        maxFrames,
        " (default 256, one whole\n"
        "                  sway: the frames repeat after it)\n"
        "  --step S        distance between drawn rows, 1 to 8 (default 3)\n"
        "  --frame-ms T    the animation's frame period in milliseconds, ",
        millisecondsText(MinFramePeriodUs),
        " to ",
        millisecondsText(MaxFramePeriodUs),
        ",\n"
        "                  up to 3 decimals (default ",
        millisecondsText(DefaultFramePeriodUs),
        ": the window's 5 ms pause plus\n"
        "                  its event dispatch)\n"
        "  --fps R         frames per second of the output, a whole number: 1 to ",
        std::to_string(gif.maxFps),
        "\n"
        "                  for a GIF (default ",
        std::to_string(gif.defaultFps),
        "), 1 to ",
        std::to_string(MaxFps),
        " otherwise (default ",
        std::to_string(outputKind(OutputKind::Mp4).defaultFps),
        ")\n"
        "  --every-frame   one output frame for every animation frame, played at --fps:\n"
        "                  frame-exact, but slower than the window\n"
        "  -q, --quiet     no progress line; without it, when standard error is a\n"
        "                  terminal, a line there shows the frames done, the time\n"
        "                  taken and the time left\n"
        "  -h, --help      show this help and exit\n"
        "  --version       show the version and exit\n"
        "\n"
        "An option's value may also follow an equals sign (--frames=N); \"--\" ends the\n"
        "options.\n"
        "\n"
        "Files are written under a temporary name beside OUTPUT and renamed when complete.\n"
        "On an error nothing is left under OUTPUT's name (a folder keeps the frames\n"
        "written before it), and an existing OUTPUT stays as it was; a complete recording\n"
        "replaces it, keeping its permissions. A symbolic link as OUTPUT stays, and the\n"
        "file it points to gets the recording. Interrupted by SIGINT (Ctrl-C), SIGTERM\n"
        "or SIGHUP, the program removes its unfinished file and ends by that signal;\n"
        "signals ignored when it starts (as under nohup) stay ignored.\n"
        "\n"
        "Exit status: 0 on success; 2 on bad input or when OUTPUT cannot be written, with\n"
        "one line on standard error naming the problem.\n",
    });
}

} // namespace drelmor::record
