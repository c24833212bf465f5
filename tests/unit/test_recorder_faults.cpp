// drelmor-record under faults. Starts that fail, made in this process so that what they leave
// behind shows: memory (LeakSanitizer, under the sanitizers), descriptors and temporary files.
// Then the program as a shell runs it: a file-size limit, a full disk, signals its parent
// ignored, a stop while the output is finished, long names, a symbolic link, a full standard
// output.
#include "RecorderFixture.h"
#include "recorder/FrameFiles.h"
#include "recorder/FrameSchedule.h"
#include "recorder/OutputKinds.h"
#include "recorder/RecordError.h"
#include "recorder/VideoFile.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <functional>
#include <memory>
#include <sched.h>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <vector>

#ifndef DRELMOR_STOP_IN_TRAILER
#error "DRELMOR_STOP_IN_TRAILER must name the library that stops the program in its trailer"
#endif

namespace {

// While set, fdopen fails as when the process has no memory left for a stream. Defined here, it
// takes the place of the C library's for the recorder's code linked into this program.
std::atomic<bool> fdopenFails{false};

} // namespace

extern "C" std::FILE* fdopen(int fd, const char* mode) noexcept {
    if (fdopenFails) {
        errno = ENOMEM;
        return nullptr;
    }
    using Fdopen = std::FILE* (*)(int, const char*);
    static const auto real = reinterpret_cast<Fdopen>(::dlsym(RTLD_NEXT, "fdopen"));
    return real(fd, mode);
}

namespace drelmor::record {
namespace {
namespace fs = std::filesystem;
using test::ErrorStream;
using test::renderedFrame;
using test::slurp;
using Recorder = test::RecorderTest;

int openDescriptors() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

// --- Starts that fail --------------------------------------------------------------------------

enum class Fault {
    CodecOption, // an option the encoder refuses
    MuxerOption, // an option the container refuses
    HeaderWrite, // the file takes no byte (a file-size limit of 0)
    Fdopen,      // no stdio stream on the temporary file (PNG and GIF; videos open theirs by name)
};

struct FailedStart {
    const char* name;
    OutputKind kind;
    Fault fault;
    const char* option;   // for the option faults: "key=value", refused
    const char* mentions; // in the message, after "cannot write 'OUTPUT': "
};

// The fault made for the time of start only.
class FaultDuring {
public:
    explicit FaultDuring(Fault fault)
        : fault_(fault) {
        if (fault_ == Fault::HeaderWrite) {
            ::getrlimit(RLIMIT_FSIZE, &saved_);
            oldXfsz_ = std::signal(SIGXFSZ, SIG_IGN);
            const rlimit none{0, saved_.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &none);
        }
        fdopenFails = fault_ == Fault::Fdopen;
    }
    FaultDuring(const FaultDuring&) = delete;
    FaultDuring& operator=(const FaultDuring&) = delete;
    ~FaultDuring() {
        fdopenFails = false;
        if (fault_ == Fault::HeaderWrite) {
            ::setrlimit(RLIMIT_FSIZE, &saved_);
            std::signal(SIGXFSZ, oldXfsz_);
        }
    }

private:
    Fault fault_;
    rlimit saved_{};
    void (*oldXfsz_)(int) = SIG_DFL;
};

std::string withOption(const char* options, const char* added) {
    return *options ? concat({options, ":", added}) : std::string(added);
}

class RecorderStartFails : public Recorder, public ::testing::WithParamInterface<FailedStart> {};

TEST_P(RecorderStartFails, FreesWhatItMadeAndLeavesNoFile) {
    const FailedStart& c = GetParam();
    const OutputKindInfo& kind = outputKind(c.kind);
    const std::string output =
        kind.ending.empty() ? std::string("frames") : concat({"run", kind.ending});
    VideoFormat format{};
    std::string codecOptions, muxerOptions;
    if (kind.video) {
        format = *kind.video;
        codecOptions = c.fault == Fault::CodecOption ? withOption(format.codecOptions, c.option)
                                                     : format.codecOptions;
        muxerOptions = c.fault == Fault::MuxerOption ? withOption(format.muxerOptions, c.option)
                                                     : format.muxerOptions;
        format.codecOptions = codecOptions.c_str();
        format.muxerOptions = muxerOptions.c_str();
    }
    const FrameSchedule schedule = FrameSchedule::everyFrame(2, 50, GifTicksPerSecond);
    const BarRaster frame = renderedFrame(0, 3);
    const auto start = [&] {
        const fs::path file = work_ / output;
        switch (c.kind) {
        case OutputKind::PngFolder: {
            PngFolderSink sink(file);
            sink.add(frame); // a folder's first file is its start
            break;
        }
        case OutputKind::Gif: {
            GifSink sink(file, schedule);
            break;
        }
        case OutputKind::Mp4:
        case OutputKind::WebM:
        case OutputKind::Mkv: {
            VideoFile sink(file, format, 50);
            break;
        }
        }
    };
    // A first start, so that what is made once per process is made before the count.
    if (kind.video) {
        VideoFile sink(work_ / "first.mkv", *outputKind(OutputKind::Mkv).video, 50);
    }

    const auto before = listing();
    const int descriptors = openDescriptors();
    std::string message;
    try {
        const FaultDuring fault(c.fault);
        start();
    } catch (const RecordError& e) {
        message = e.what();
    }
    const fs::path named = kind.ending.empty() ? work_ / output / "frame-0000.png" : work_ / output;
    EXPECT_EQ(message.rfind(concat({"cannot write '", named.string(), "': "}), 0), 0u) << message;
    EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_EQ(openDescriptors(), descriptors);
    EXPECT_EQ(listing(), before);
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "leaks: see above";
#endif
}

using enum OutputKind;
using enum Fault;
INSTANTIATE_TEST_SUITE_P(
    Cases, RecorderStartFails,
    ::testing::Values(
        // FFmpeg's own words, not only "Invalid argument"
        FailedStart{"Mp4CodecOption", Mp4, CodecOption, "crf=sharp",
                    "cannot start the H.264 encoder: Error setting option crf to value sharp"},
        FailedStart{"WebMCodecOption", WebM, CodecOption, "crf=sharp",
                    "cannot start the VP9 encoder: Error setting option crf to value sharp"},
        FailedStart{"MkvCodecOption", Mkv, CodecOption, "context=sharp",
                    "cannot start the FFV1 encoder: Error setting option context to value sharp"},
        FailedStart{"Mp4MuxerOption", Mp4, MuxerOption, "movflags=+sharp",
                    "Error setting option movflags to value +sharp"},
        FailedStart{"WebMMuxerOption", WebM, MuxerOption, "reserve_index_space=-1",
                    "Error setting option reserve_index_space to value -1"},
        FailedStart{"MkvMuxerOption", Mkv, MuxerOption, "reserve_index_space=-1",
                    "Error setting option reserve_index_space to value -1"},
        FailedStart{"Mp4HeaderWrite", Mp4, HeaderWrite, "", "File too large"},
        FailedStart{"WebMHeaderWrite", WebM, HeaderWrite, "", "File too large"},
        FailedStart{"MkvHeaderWrite", Mkv, HeaderWrite, "", "File too large"},
        FailedStart{"GifHeaderWrite", Gif, HeaderWrite, "", "File too large"},
        FailedStart{"PngHeaderWrite", PngFolder, HeaderWrite, "", "File too large"},
        FailedStart{"GifFdopen", Gif, Fdopen, "", "Cannot allocate memory"},
        FailedStart{"PngFdopen", PngFolder, Fdopen, "", "Cannot allocate memory"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The program under faults ------------------------------------------------------------------

// What a recording of kind is called here, and a file of the folder's.
std::string outputName(OutputKind kind) {
    const OutputKindInfo& k = outputKind(kind);
    return k.ending.empty() ? std::string("frames") : concat({"run", k.ending});
}

constexpr const char* olderRecording = "an older recording\n";

// A small file system that the recording fills, mounted in a mount namespace of this process's
// own (so nobody else sees it), unmounted when done. Needs root, as the tests of a package build
// run.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& at)
        : at_(at) {
        fs::create_directories(at_);
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return;
        mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() {
        if (mounted_)
            ::umount2(at_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }

private:
    fs::path at_;
    bool mounted_ = false;
};

enum class Limit { FileSize, FullDisk };

struct LimitedRun {
    const char* name;
    Limit limit;
    OutputKind kind;
};

class RecorderOutOfRoom : public Recorder, public ::testing::WithParamInterface<LimitedRun> {};

TEST_P(RecorderOutOfRoom, FailsInOneLineAndKeepsTheOldFile) {
    const LimitedRun& c = GetParam();
    std::unique_ptr<SmallDisk> disk;
    fs::path folder = work_;
    if (c.limit == Limit::FullDisk) {
        folder = work_ / "disk";
        disk = std::make_unique<SmallDisk>(folder);
        if (!disk->mounted())
            GTEST_SKIP() << "cannot mount a file system here (not root?)";
    }
    // A folder's first frame is the file that meets the limit: its frames take 2 KB, videos
    // and GIFs far more than 50 KB.
    const bool isFolder = c.kind == OutputKind::PngFolder;
    const fs::path old = isFolder ? folder / "frames/frame-0000.png" : folder / outputName(c.kind);
    fs::create_directories(old.parent_path());
    std::ofstream(old) << olderRecording;
    const auto before = listing(folder);
    const rlim_t limit = c.limit == Limit::FullDisk ? RLIM_INFINITY : isFolder ? 1024 : 50 * 1024;

    const fs::path output = fs::relative(folder / outputName(c.kind), work_);
    const Result r = run({output.string()}, {.err = ErrorStream::Pipe, .fileSizeLimit = limit});
    EXPECT_EQ(r.exitCode, 2) << "signal " << r.signal;
    EXPECT_EQ(r.err.rfind("drelmor-record: cannot write '", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.limit == Limit::FullDisk ? "No space left on device" : "File too large"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "exactly one line: " << r.err;
    if (c.limit == Limit::FileSize || !isFolder) {
        EXPECT_EQ(slurp(old), olderRecording);
        EXPECT_EQ(listing(folder), before);
    } else { // whole frames only, written before the disk was full
        for (const std::string& name : listing(folder / "frames"))
            EXPECT_EQ(name.rfind("frame-", 0), 0u) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecorderOutOfRoom,
    ::testing::Values(LimitedRun{"FileSizeMp4", Limit::FileSize, Mp4},
                      LimitedRun{"FileSizeWebM", Limit::FileSize, WebM},
                      LimitedRun{"FileSizeMkv", Limit::FileSize, Mkv},
                      LimitedRun{"FileSizeGif", Limit::FileSize, Gif},
                      LimitedRun{"FileSizePngFolder", Limit::FileSize, PngFolder},
                      LimitedRun{"FullDiskMp4", Limit::FullDisk, Mp4},
                      LimitedRun{"FullDiskWebM", Limit::FullDisk, WebM},
                      LimitedRun{"FullDiskMkv", Limit::FullDisk, Mkv},
                      LimitedRun{"FullDiskGif", Limit::FullDisk, Gif},
                      LimitedRun{"FullDiskPngFolder", Limit::FullDisk, PngFolder}),
    [](const auto& info) { return std::string(info.param.name); });

// A signal the parent left ignored stays ignored: nohup's SIGHUP, the SIGINT of a script's
// background job on the script's Ctrl-C.
struct IgnoredSignal {
    const char* name;
    int signal;
    OutputKind kind;
};

class RecorderKeepsIgnored : public Recorder,
                             public ::testing::WithParamInterface<IgnoredSignal> {};

TEST_P(RecorderKeepsIgnored, AndWritesTheWholeRecording) {
    const IgnoredSignal& c = GetParam();
    const std::string output = outputName(c.kind);
    const Result reference = run({"-q", "--frames", "128", "reference" + output});
    ASSERT_EQ(reference.exitCode, 0) << reference.err;

    const Result r = run({"--frames", "128", output},
                         {.err = ErrorStream::Terminal, .ignored = {c.signal}, .signal = c.signal});
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(slurp(work_ / output), slurp(work_ / ("reference" + output)));
    EXPECT_EQ(listing(),
              (std::set<std::string>{"blocker", output, "reference" + output, "taken.gif"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, RecorderKeepsIgnored,
                         ::testing::Values(IgnoredSignal{"NohupMp4", SIGHUP, Mp4},
                                           IgnoredSignal{"NohupGif", SIGHUP, Gif},
                                           IgnoredSignal{"BackgroundJobMp4", SIGINT, Mp4},
                                           IgnoredSignal{"BackgroundJobGif", SIGINT, Gif}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stop that arrives after the last frame, while the output is finished: the program keeps its
// promise, ends by the signal and puts nothing in place.
class RecorderStoppedWhileFinishing : public Recorder,
                                      public ::testing::WithParamInterface<OutputKind> {};

TEST_P(RecorderStoppedWhileFinishing, EndsByTheSignalAndLeavesNothing) {
    const std::string output = outputName(GetParam());
    const char* asan = std::getenv("ASAN_OPTIONS");
    const Result r =
        run({"--frames", "64", output},
            {.err = ErrorStream::Terminal,
             .environment = {
                 concat({"LD_PRELOAD=", DRELMOR_STOP_IN_TRAILER}),
                 // the sanitizers' library is then not the first one loaded
                 concat({"ASAN_OPTIONS=", asan ? asan : "", ":verify_asan_link_order=0"})}});
    EXPECT_EQ(r.signal, SIGINT) << r.err;
    EXPECT_NE(r.err.find("64/64 frames"), std::string::npos) << "after the last frame: " << r.err;
    EXPECT_EQ(listing(), (std::set<std::string>{"blocker", "taken.gif"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, RecorderStoppedWhileFinishing, ::testing::Values(Mp4, Gif),
                         [](const auto& info) { return outputName(info.param).substr(4); });

// Names up to the longest a folder holds (255 bytes), although the temporary name beside them
// would be longer.
class RecorderLongName : public Recorder, public ::testing::WithParamInterface<int> {};

TEST_P(RecorderLongName, IsWrittenWhenTheFolderTakesIt) {
    const int length = GetParam();
    const std::string name = std::string(std::size_t(length) - 4, 'n') + ".gif";
    const Result r = run({"-q", "--frames", "4", name}, ErrorStream::Pipe);
    if (length > 255) {
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("File name too long"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "exactly one line: " << r.err;
        EXPECT_EQ(listing(), (std::set<std::string>{"blocker", "taken.gif"}));
        return;
    }
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(listing(), (std::set<std::string>{"blocker", name, "taken.gif"}));
    EXPECT_EQ(slurp(work_ / name).rfind("GIF89a", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Lengths, RecorderLongName, ::testing::Values(247, 248, 255, 256));

TEST_F(Recorder, SymbolicLinkHasItsTargetWritten) {
    fs::create_directories(work_ / "kept");
    std::ofstream(work_ / "kept/old.gif") << olderRecording;
    fs::permissions(work_ / "kept/old.gif", fs::perms(0640));
    fs::create_symlink("kept/old.gif", work_ / "link.gif");
    fs::create_symlink("kept/new.gif", work_ / "dangling.gif");

    for (const char* link : {"link.gif", "dangling.gif"}) {
        const Result r = run({"-q", "--frames", "4", link});
        EXPECT_EQ(r.exitCode, 0) << r.err;
    }
    EXPECT_EQ(fs::read_symlink(work_ / "link.gif"), "kept/old.gif");
    EXPECT_EQ(fs::read_symlink(work_ / "dangling.gif"), "kept/new.gif");
    EXPECT_EQ(slurp(work_ / "kept/old.gif").rfind("GIF89a", 0), 0u);
    EXPECT_EQ(slurp(work_ / "kept/new.gif"), slurp(work_ / "kept/old.gif"));
    EXPECT_EQ(fs::status(work_ / "kept/old.gif").permissions(), fs::perms(0640))
        << "an existing file keeps its permissions";
    EXPECT_EQ(listing(), (std::set<std::string>{"blocker", "dangling.gif", "kept", "kept/new.gif",
                                                "kept/old.gif", "link.gif", "taken.gif"}));
}

TEST_F(Recorder, SymbolicLinkToADeviceIsRefused) {
    fs::create_symlink("/dev/full", work_ / "full.gif");
    const auto before = listing();
    const Result r = run({"-q", "--frames", "4", "full.gif"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "drelmor-record: cannot write 'full.gif': not a regular file\n");
    EXPECT_EQ(listing(), before);
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(Recorder, HelpAndVersionIntoAFullDeviceFail) {
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        const Result r = run({option}, {.stdoutPath = "/dev/full"});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, "drelmor-record: cannot write standard output: No space left on device\n");
    }
}

} // namespace
} // namespace drelmor::record
