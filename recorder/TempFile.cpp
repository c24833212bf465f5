/*
 * Creates a uniquely named file in the destination's own folder and renames it over the
 * destination on commit(). The constructor follows links, checks target and folder, then opens the
 * file; callers can write through fd(), or by path() after release(). The destructor closes a
 * descriptor still owned and unlinks the file unless commit() succeeded.
 */
#include "recorder/TempFile.h"
#include "recorder/RecordError.h"
#include "recorder/Text.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace drelmor::record {
namespace fs = std::filesystem;

namespace {

// As the kernel's path lookup allows.
constexpr int maxLinkHops = 40;

// umask() tells the old mask only while setting a new one, hence the two calls, made once per
// process. A mask of 022 gives mode 0644.
mode_t newFileMode() {
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

fs::path folderOf(const fs::path& file) {
    const fs::path parent = file.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

// target with its symbolic links followed, each relative one from the link's own folder.
fs::path followLinks(const fs::path& target) {
    fs::path file = target;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        // A name that does not exist ends the walk too, so a dangling link leads to the file it
        // would name.
        if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return file;
        if (hops == maxLinkHops)
            failWriting(target, std::strerror(ELOOP));
        std::error_code ec;
        const fs::path link = fs::read_symlink(file, ec);
        if (ec)
            failWriting(target, ec.message());
        file = link.is_absolute() ? link : file.parent_path() / link;
    }
}

// ".NAME.XXXXXX" for mkstemp, within nameMax bytes: NAME loses its end, cut before a UTF-8
// character rather than inside one.
std::string temporaryName(const std::string& name, long nameMax) {
    constexpr std::size_t added = 8; // the two dots and XXXXXX
    std::size_t keep = name.size();
    // With nameMax 255, a 300-byte name keeps 247 bytes, and 247 + 8 is 255. If byte 247 continues
    // a character, keep moves back to that character's first byte.
    if (nameMax > long(added) && keep + added > std::size_t(nameMax)) {
        keep = std::size_t(nameMax) - added;
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
            --keep;
    }
    return concat({".", std::string_view(name).substr(0, keep), ".XXXXXX"});
}

} // namespace

TempFile::TempFile(fs::path target)
    : target_(std::move(target))
    , destination_(followLinks(target_)) {
    mode_t mode = newFileMode();
    if (struct stat st{}; ::stat(destination_.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            failWriting(target_, "is a folder");
        // Renamed onto a device or a pipe, the file would take its place.
        if (!S_ISREG(st.st_mode))
            failWriting(target_, "not a regular file");
        mode = st.st_mode & 0777;
    }
    const fs::path folder = folderOf(destination_);
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        failWriting(target_, concat({"no folder ", quoted(folder)}));
    long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    // pathconf() gives -1 both on failure and when there is no limit.
    if (nameMax <= 0)
        nameMax = NAME_MAX;
    std::string pattern =
        (folder / temporaryName(destination_.filename().string(), nameMax)).string();
    // mkstemp() fills in the X's within pattern and creates the file with mode 0600, so the wanted
    // mode has to be set afterwards.
    fd_ = ::mkstemp(pattern.data());
    if (fd_ < 0)
        failWriting(target_, std::strerror(errno));
    path_ = pattern;
    ::fchmod(fd_, mode);
}

TempFile::~TempFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!committed_)
        ::unlink(path_.c_str());
}

int TempFile::release() {
    return std::exchange(fd_, -1);
}

void TempFile::commit() {
    // A failed rename leaves committed_ false, so the destructor still removes the temporary file.
    if (std::rename(path_.c_str(), destination_.c_str()) != 0)
        failWriting(target_, std::strerror(errno));
    committed_ = true;
}

} // namespace drelmor::record
