/*
 * Builds the progress text from counts and elapsed time, and redraws it in place on a terminal.
 * The text comes from a function without state, while the class holds the start time, the throttle
 * and whether a line is on screen. A null stream turns every drawing call into a no-op.
 */
#include "recorder/Progress.h"
#include "recorder/Text.h"

#include <algorithm>
#include <sys/ioctl.h>
#include <unistd.h>

namespace drelmor::record {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds redrawInterval{100};
constexpr int minBarWidth = 10; // inside the brackets
constexpr int maxBarWidth = 30;

std::string minutesAndSeconds(milliseconds t) {
    const long long s = std::chrono::duration_cast<std::chrono::seconds>(t).count();
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
    return text;
}

int terminalWidth(std::FILE* out) {
    winsize size{};
    if (::ioctl(::fileno(out), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    // Used when the size query fails or reports zero columns.
    return 80;
}

} // namespace

std::string progressLine(int done, int total, milliseconds elapsed, int width) {
    // Assumes the remaining frames take as long as those done on average: 64 of 256 in 2 s leaves
    // 2 s * 192 / 64 = 6 s.
    const std::string left =
        done > 0 ? minutesAndSeconds(elapsed * (total - done) / done) : std::string("-:--");
    const std::string counts =
        concat({std::to_string(done), "/", std::to_string(total), " frames  ",
                minutesAndSeconds(elapsed), " elapsed  ", left, " left"});
    // One column stays free: a line that fills the terminal's last column wraps on some.
    const int room = width - 1 - static_cast<int>(counts.size()) - 4; // "[", "]" and two blanks
    // Counts of 39 characters leave room for 10 at width 54, so a bar is drawn; at 53 only the
    // counts are, cut to fit.
    if (room < minBarWidth)
        return counts.substr(0, static_cast<std::size_t>(std::max(0, width - 1)));
    const int bar = std::min(room, maxBarWidth);
    const int filled = static_cast<int>(static_cast<long long>(bar) * done / total);
    return concat({"[", std::string(static_cast<std::size_t>(filled), '#'),
                   std::string(static_cast<std::size_t>(bar - filled), ' '), "]  ", counts});
}

ProgressLine::ProgressLine(std::FILE* out, int total, bool enabled)
    : out_(enabled && ::isatty(::fileno(out)) ? out : nullptr)
    , total_(total)
    , start_(Clock::now()) {}

ProgressLine::~ProgressLine() {
    if (out_ && drawn_ && !finished_) {
        std::fputs("\r\033[K", out_);
        std::fflush(out_);
    }
}

void ProgressLine::update(int done) {
    if (!out_)
        return;
    const auto now = Clock::now();
    // The first draw and the last frame skip the throttle, so a quick run still shows its line.
    if (drawn_ && done < total_ && now - lastDraw_ < redrawInterval)
        return;
    lastDraw_ = now;
    draw(done);
}

void ProgressLine::finish() {
    if (!out_ || finished_)
        return;
    // Draws the full total whatever update() last showed, and setting finished_ then keeps the
    // destructor from wiping.
    draw(total_);
    std::fputc('\n', out_);
    std::fflush(out_);
    finished_ = true;
}

void ProgressLine::draw(int done) {
    const auto elapsed = std::chrono::duration_cast<milliseconds>(Clock::now() - start_);
    const std::string line = progressLine(done, total_, elapsed, terminalWidth(out_));
    // \r to the line's start, the line, then wipe what a longer earlier line left.
    std::fprintf(out_, "\r%s\033[K", line.c_str());
    std::fflush(out_);
    drawn_ = true;
}

} // namespace drelmor::record
