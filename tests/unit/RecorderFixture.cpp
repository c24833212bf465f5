/*
 * Prepares the frames and the scratch folder that the recorder's tests use, and runs the recorder
 * program as a child process. SetUp() makes a fresh folder tree, run() starts the program inside
 * its work folder, and TearDown() removes the tree. run() collects stdout through a file and
 * stderr through a file, a pipe or a pseudo-terminal, then returns both with the exit code or the
 * ending signal. What the child needs is built before the fork, so that little is left to do
 * between fork and exec.
 */
#include "RecorderFixture.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <pty.h>
#include <span>
#include <sstream>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace drelmor::record::test {
namespace fs = std::filesystem;

// The phases are cut to a byte: k = 100 gives 200 and 300 - 256 = 44.
BarRaster renderedFrame(int k, int step) {
    BuildSineTables();
    BarRaster r;
    DrawBarFrame(r, static_cast<std::uint8_t>(2 * k), static_cast<std::uint8_t>(3 * k), step);
    return r;
}

// Row 0 gets three differing channels, so that a swapped channel or byte order shows. The column
// number is cut to a byte and starts again from 0 after 255.
BarRaster frameOfDistinctChannels() {
    BarRaster r = renderedFrame(7, 3);
    for (int x = 0; x < BarRaster::Width; ++x)
        r.row(0)[x] = platform::rgb(static_cast<std::uint8_t>(x), 0x5A, 0xC3);
    return r;
}

// A frame already in the machine's order comes back unchanged; otherwise each pixel is reversed,
// 0x00C35A07 becoming 0x075AC300.
BarRaster inByteOrder(const BarRaster& frame, std::endian order) {
    BarRaster r = frame;
    if (order != std::endian::native)
        for (TColor& c : std::span(r.data(), BarRaster::PixelCount))
            c = __builtin_bswap32(c);
    return r;
}

void RecorderTest::SetUp() {
    // mkdtemp() writes the name it chose over the X's, so the pattern must be a writable string,
    // and root_ is taken from it afterwards.
    std::string pattern = (fs::temp_directory_path() / "drelmor-record-test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    work_ = root_ / "work";
    fs::create_directories(work_);
    fs::create_directories(root_ / "logs");
    std::ofstream(work_ / "blocker") << "a file where a folder would be needed";
    // A folder under a file's name, so that opening it for writing fails.
    fs::create_directories(work_ / "taken.gif");
}

void RecorderTest::TearDown() {
    fs::remove_all(root_);
}

// Gives the bytes unchanged; a file that cannot be opened gives an empty string.
std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {

// What fd gives until it holds stop (when one is given), or until the other end is closed (a
// terminal's master reads EIO then).
std::string readFrom(int fd, std::string_view stop = {}) {
    std::string text;
    char buffer[4096];
    // The whole text is searched each time, so a stop split over two reads is still found.
    while (stop.empty() || text.find(stop) == std::string::npos) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    return text;
}

// The program's command line for execv: its path, then args.
class ProgramArgv {
public:
    ProgramArgv(const std::string& program, const std::vector<std::string>& args)
        : strings_{program} {
        // The strings are complete before their addresses are taken; a later insertion could move
        // them. Copying is deleted because a copy's pointers would still lead into the first
        // object.
        strings_.insert(strings_.end(), args.begin(), args.end());
        for (std::string& s : strings_)
            pointers_.push_back(s.data());
        pointers_.push_back(nullptr);
    }
    ProgramArgv(const ProgramArgv&) = delete;
    ProgramArgv& operator=(const ProgramArgv&) = delete;

    // In the child: the program, run in folder; the child ends with 127 when it cannot start.
    [[noreturn]] void exec(const fs::path& folder) const {
        // _exit() skips the exit handlers and stdio buffers the child inherited from the test
        // process.
        if (::chdir(folder.c_str()) == 0)
            ::execv(pointers_[0], pointers_.data());
        ::_exit(127);
    }

private:
    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
};

// The child's status once it has ended.
int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

} // namespace

// A result of 127 can mean that the child's set-up or exec failed.
RecorderTest::Result RecorderTest::run(const std::vector<std::string>& args,
                                       const Launch& launch) const {
    const std::string outPath =
        launch.stdoutPath.empty() ? (root_ / "logs/out").string() : launch.stdoutPath;
    const std::string errPath = (root_ / "logs/err").string();
    const ProgramArgv argv(launch.program.empty() ? DRELMOR_RECORD_EXE : launch.program, args);
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        environment.emplace_back(*e);
    for (const std::string& added : launch.environment) {
        // The name keeps its "=", so "HOME=" does not match "HOMEPAGE=x". Entries must have the
        // form NAME=VALUE.
        const std::string name = added.substr(0, added.find('=') + 1);
        std::erase_if(environment, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
        environment.push_back(added);
    }
    // Taken once environment has its final size, since the pointers lead into its strings.
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    // In the child, between fork and exec: only async-signal-safe calls.
    const auto exec = [&] {
        // In Terminal mode this also takes stdout off the terminal, leaving what the master reads
        // to stderr.
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0)
            ::_exit(127);
        if (launch.fileSizeLimit != RLIM_INFINITY) {
            const rlimit limit{launch.fileSizeLimit, launch.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        // An ignored signal stays ignored across exec, whereas a handler would be reset.
        for (int signal : launch.ignored)
            std::signal(signal, SIG_IGN);
        // execv() passes on whatever environ points to.
        environ = envp.data();
        argv.exec(work_);
    };

    pid_t pid = -1;
    int reader = -1;
    if (launch.err == ErrorStream::Terminal) {
        winsize size{};
        size.ws_col = 100;
        size.ws_row = 24;
        pid = ::forkpty(&reader, nullptr, nullptr, &size);
        if (pid == 0)
            exec();
    } else if (launch.err == ErrorStream::Pipe) {
        // The parent closes its copy of the write end after the fork; otherwise its read would not
        // see the end of the stream.
        int ends[2];
        if (::pipe(ends) != 0)
            return {-1, {}, "no pipe"};
        pid = ::fork();
        if (pid == 0) {
            ::dup2(ends[1], STDERR_FILENO);
            ::close(ends[0]);
            ::close(ends[1]);
            exec();
        }
        ::close(ends[1]);
        reader = ends[0];
    } else {
        pid = ::fork();
        if (pid == 0) {
            const int fd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0)
                ::_exit(127);
            exec();
        }
    }
    if (pid < 0)
        return {-1, {}, "cannot start the program"};
    std::string errText;
    // In File mode reader is -1 and no signal is sent. The child has not been waited for yet, so
    // its pid is still its own even if it has already ended.
    if (launch.signal != 0 && reader >= 0) {
        errText = readFrom(reader, "\r["); // once the progress line is drawn
        ::kill(pid, launch.signal);
    }
    if (reader >= 0) {
        // Read to the end before waiting: a child blocked on a full pipe would not exit.
        errText += readFrom(reader);
        ::close(reader);
    }
    const int status = waitFor(pid);
    if (launch.err == ErrorStream::File)
        errText = slurp(errPath);
    // A child ended by SIGINT gives code -1 and signal 2; a normal exit gives its code and signal
    // 0.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            launch.stdoutPath.empty() ? slurp(outPath) : std::string(), errText,
            WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

// Gives 0 when the program exits by itself instead of dying from the signal.
int RecorderTest::interrupt(const std::vector<std::string>& args, int signal) const {
    return run(args, Launch{.err = ErrorStream::Terminal, .signal = signal}).signal;
}

// Folders are listed too: for work_ right after SetUp() the result is "blocker" and "taken.gif".
std::set<std::string> RecorderTest::listing(const fs::path& folder) const {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        names.insert(e.path().lexically_relative(folder).string());
    return names;
}

} // namespace drelmor::record::test
