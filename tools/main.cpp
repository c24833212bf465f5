// drelmor-record: renders the raster-bar effect without a window to PNG frames or a GIF.
#include "tools/Recorder.h"

#include <cstdio>
#include <exception>

#ifndef DRELMOR_VERSION
#define DRELMOR_VERSION "unknown"
#endif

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
    try {
        record(cmd.options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "drelmor-record: %s\n", e.what());
        return 2;
    }
    return 0;
}
