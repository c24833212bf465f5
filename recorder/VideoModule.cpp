/*
 * Finds the video module relative to the running executable, loads it on the first request and
 * wraps the writer it makes in a sink.
 */
#include "recorder/VideoModule.h"
#include "recorder/RecordError.h"
#include "recorder/Text.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#ifndef DRELMOR_VIDEO_MODULE
#error "DRELMOR_VIDEO_MODULE must give the module's path relative to the program's folder"
#endif

namespace drelmor::record {
namespace fs = std::filesystem;

namespace {

struct Module {
    OpenVideoFunction* open = nullptr;
    std::string error; // when open is null
};

// Loaded once and kept for the process's life (FFmpeg keeps threads and state in it).
const Module& module() {
    // A failed load is kept as well: later calls report the same error without trying again.
    static const Module loaded = [] {
        Module m;
        std::error_code ec;
        const fs::path program = fs::read_symlink("/proc/self/exe", ec);
        const fs::path file = (program.parent_path() / DRELMOR_VIDEO_MODULE).lexically_normal();
        // RTLD_NOW resolves the module's functions here, so an unresolved one fails the load
        // instead of a later call in mid-recording.
        void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle)
            m.open = reinterpret_cast<OpenVideoFunction*>(::dlsym(handle, OpenVideoSymbol));
        // Covers both a failed dlopen() and a failed dlsym(), as dlerror() describes the latest
        // failure.
        if (!m.open)
            m.error = ::dlerror();
        return m;
    }();
    return loaded;
}

} // namespace

std::unique_ptr<FrameSink> openVideo(const fs::path& file, const VideoFormat& format, int fps) {
    const Module& m = module();
    if (!m.open)
        failWriting(file, concat({"this drelmor-record has no video writer (", m.error, ")"}));
    return std::make_unique<VideoSink>(std::unique_ptr<VideoWriter>(m.open(file, format, fps)));
}

} // namespace drelmor::record
