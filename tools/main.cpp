// drelmor-record: renders the raster-bar effect without a window to PNG frames, a GIF or a video.
#include "tools/Progress.h"
#include "tools/Recorder.h"

extern "C" {
#include <libavutil/log.h>
}

#include <csignal>
#include <cstdio>
#include <exception>

#ifndef DRELMOR_VERSION
#define DRELMOR_VERSION "unknown"
#endif

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void requestStop(int signal) {
    stopSignal = signal;
}

// Thrown at the next frame after a stop signal, so the output's temporary file is removed on the
// way out.
struct Interrupted {
    int signal;
};

} // namespace

int main(int argc, char** argv) {
    using namespace drelmor::record;
    const Command cmd = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (cmd.action) {
    case Action::Help:
        std::fputs(usage().c_str(), stdout);
        return 0;
    case Action::Version:
        std::puts("drelmor-record " DRELMOR_VERSION);
        return 0;
    case Action::Fail:
        std::fprintf(stderr, "drelmor-record: %s (see --help)\n", cmd.error.c_str());
        return 2;
    case Action::Record:
        break;
    }
    // FFmpeg's own messages stay out of the terminal: a failure is reported in the one line below.
    av_log_set_level(AV_LOG_QUIET);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, requestStop);
    try {
        ProgressLine progress(stderr, cmd.options.frames, !cmd.options.quiet);
        record(cmd.options, [&](int done) {
            if (stopSignal != 0)
                throw Interrupted{stopSignal};
            progress.update(done);
        });
        progress.finish();
    } catch (const Interrupted& stop) {
        // Ended by the signal, as the shell expects of a program interrupted.
        std::signal(stop.signal, SIG_DFL);
        std::raise(stop.signal);
        return 128 + stop.signal;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "drelmor-record: %s\n", e.what());
        return 2;
    }
    return 0;
}
