// drelmor-record: renders the raster-bar effect without a window to PNG frames, a GIF or a video.
#include "recorder/Progress.h"
#include "recorder/Recorder.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>

#ifndef DRELMOR_VERSION
#define DRELMOR_VERSION "unknown"
#endif

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void requestStop(int signal) {
    stopSignal = signal;
}

// Thrown at the next frame after a stop signal, and before a finished output is put in place, so
// the output's temporary file is removed on the way out.
struct Interrupted {
    int signal;
};

// The stop handler for each signal that asks to stop, except those the parent left ignored
// (nohup's SIGHUP, a script's background job's SIGINT): they stay ignored.
void catchStopSignals() {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = requestStop;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
}

// What was written to standard output reached it: otherwise one line and status 2.
int closeStdout() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout) && std::fclose(stdout) == 0)
        return 0;
    std::fprintf(stderr, "drelmor-record: cannot write standard output: %s\n",
                 std::strerror(errno));
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using namespace drelmor::record;
    const Command cmd = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (cmd.action) {
    case Action::Help:
        std::fputs(usage().c_str(), stdout);
        return closeStdout();
    case Action::Version:
        std::puts("drelmor-record " DRELMOR_VERSION);
        return closeStdout();
    case Action::Fail:
        std::fprintf(stderr, "drelmor-record: %s (see --help)\n", cmd.error.c_str());
        return 2;
    case Action::Record:
        break;
    }
    // Past a file-size limit a write fails with EFBIG, reported like a full disk, instead of the
    // signal killing the program silently and leaving its temporary file.
    std::signal(SIGXFSZ, SIG_IGN);
    catchStopSignals();
    try {
        ProgressLine progress(stderr, cmd.options.frames, !cmd.options.quiet);
        RunHooks hooks;
        hooks.progress = [&](int done) { progress.update(done); };
        hooks.checkpoint = [] {
            if (stopSignal != 0)
                throw Interrupted{stopSignal};
        };
        record(cmd.options, hooks);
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
