#pragma once
// The recorder's progress on a terminal: one line on standard error, redrawn in place.

#include <chrono>
#include <cstdio>
#include <string>

namespace drelmor::record {

// "[#######       ]  128/256 frames  0:01 elapsed  0:01 left", in at most width columns: the bar
// shrinks, then goes, on a narrow terminal. Before the first frame the time left is "-:--".
std::string progressLine(int done, int total, std::chrono::milliseconds elapsed, int width);

class ProgressLine {
public:
    // Draws on out only when it is a terminal and enabled is true.
    ProgressLine(std::FILE* out, int total, bool enabled);
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine(); // an unfinished line is wiped, so an error printed next stands alone

    // Redraws at most ten times a second, and always for the first and the last frame.
    void update(int done);
    // The last line stays, ended by a newline.
    void finish();

private:
    void draw(int done);

    std::FILE* out_;
    int total_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDraw_{};
    bool drawn_ = false;
    bool finished_ = false;
};

} // namespace drelmor::record
