#pragma once
// drelmor-record run as a program in a scratch folder: its output streams on files, a pipe or a
// pseudo-terminal, and the frames it should have written.

#include "effect/BarEffect.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <set>
#include <string>
#include <sys/resource.h>
#include <vector>

#ifndef DRELMOR_RECORD_EXE
#error "DRELMOR_RECORD_EXE must name the drelmor-record program"
#endif

namespace drelmor::record::test {

// Frame k of a run at a constant step, as DrawBarFrame renders it.
BarRaster renderedFrame(int k, int step);

// A frame with colours whose three channels all differ (the bars' shades repeat channels): a
// writer that mistakes the bytes of its words shows other colours.
BarRaster frameOfDistinctChannels();
// The frame as a machine of the given byte order holds it in memory, the words' bytes laid
// out in that order.
BarRaster inByteOrder(const BarRaster& frame, std::endian order);

// A file's bytes; empty when it cannot be read.
std::string slurp(const std::filesystem::path& file);

// Where the program's standard error goes.
enum class ErrorStream { File, Pipe, Terminal };

// A scratch folder per test: the program runs inside work/, which holds a plain file "blocker"
// and a folder "taken.gif" to collide with.
class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    struct Result {
        int exitCode; // -1 when it did not exit normally
        std::string out, err;
        int signal = 0; // the signal that ended it, when one did
    };
    // How the program is started, as a shell or another program might.
    struct Launch {
        ErrorStream err = ErrorStream::File;
        // Files the program writes may not grow past that many bytes (ulimit -f). SIGXFSZ keeps
        // its default action, as in a shell.
        rlim_t fileSizeLimit = RLIM_INFINITY;
        // Signals ignored when it starts, as nohup and a script's background job leave them.
        std::vector<int> ignored = {};
        // Sent once the progress line is drawn (with err on a terminal only).
        int signal = 0;
        std::string stdoutPath = {};               // a file; by default one of the scratch folder's
        std::vector<std::string> environment = {}; // NAME=value, added to the test's own
        std::string program = {};                  // another copy of drelmor-record to run
    };
    Result run(const std::vector<std::string>& args, const Launch& launch) const;
    Result run(const std::vector<std::string>& args, ErrorStream err = ErrorStream::File,
               rlim_t fileSizeLimit = RLIM_INFINITY) const {
        return run(args, Launch{.err = err, .fileSizeLimit = fileSizeLimit});
    }
    // Runs with standard error on a terminal, sends the signal once the progress line is drawn,
    // and gives the signal that ended the program (0 when it exited).
    int interrupt(const std::vector<std::string>& args, int signal) const;
    std::set<std::string> listing(const std::filesystem::path& folder) const;
    std::set<std::string> listing() const { return listing(work_); }

    std::filesystem::path root_, work_;
};

} // namespace drelmor::record::test
