// Preloaded into drelmor-record by its fault tests: a stop arrives while the output's last bytes
// are written, after the last frame and its progress line. SIGINT is raised inside the calls that
// write a video's trailer and a GIF's, before they run.
#include <csignal>
#include <dlfcn.h>

extern "C" {
#include <libavformat/version.h>
}

struct AVFormatContext;
struct GifFileType;

namespace {

#define STOP_STRINGIFY(x) #x
#define STOP_SONAME(major) "libavformat.so." STOP_STRINGIFY(major)

// The library's own function, whether the program or a module it loaded links that library.
template <typename Function> Function next(const char* name, const char* library) {
    if (void* found = ::dlsym(RTLD_NEXT, name))
        return reinterpret_cast<Function>(found);
    void* handle = ::dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    return handle ? reinterpret_cast<Function>(::dlsym(handle, name)) : nullptr;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int av_write_trailer(AVFormatContext* s) {
    static const auto real =
        next<int (*)(AVFormatContext*)>("av_write_trailer", STOP_SONAME(LIBAVFORMAT_VERSION_MAJOR));
    std::raise(SIGINT);
    return real(s);
}

extern "C" __attribute__((visibility("default"))) int EGifCloseFile(GifFileType* gif, int* error) {
    static const auto real = next<int (*)(GifFileType*, int*)>("EGifCloseFile", "libgif.so.7");
    std::raise(SIGINT);
    return real(gif, error);
}
