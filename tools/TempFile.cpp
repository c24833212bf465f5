/*
 * Creates a hidden file beside the target and moves it onto the target on request. The descriptor
 * is closed by the destructor unless release() has passed it on; the path serves commit() either
 * way.
 */
#include "tools/TempFile.h"
#include "tools/RecordOptions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace drelmor::record {
namespace fs = std::filesystem;

namespace {

mode_t fileMode() {
    static const mode_t mode = [] {
        // The umask can be read only by setting it, so it is put back at once and the result kept.
        // Umask 022 gives 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

fs::path folderOf(const fs::path& target) {
    const fs::path parent = target.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

} // namespace

std::string quoted(const fs::path& p) {
    return concat({"'", p.string(), "'"});
}

void failWriting(const fs::path& target, const std::string& reason) {
    throw RecordError(concat({"cannot write ", quoted(target), ": ", reason}));
}

TempFile::TempFile(fs::path target)
    : target_(std::move(target)) {
    std::error_code ec;
    const fs::path folder = folderOf(target_);
    if (!fs::is_directory(folder, ec))
        failWriting(target_, concat({"no folder ", quoted(folder)}));
    std::string pattern = (folder / concat({".", target_.filename().string(), ".XXXXXX"})).string();
    // mkstemp writes the chosen name over the X's and makes the file private to its owner, hence
    // the fchmod below.
    fd_ = ::mkstemp(pattern.data());
    if (fd_ < 0)
        failWriting(target_, std::strerror(errno));
    path_ = pattern;
    ::fchmod(fd_, fileMode());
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
    if (std::rename(path_.c_str(), target_.c_str()) != 0)
        failWriting(target_, std::strerror(errno));
    // Set only after the rename, so that after a failed one the destructor still removes the
    // temporary file.
    committed_ = true;
}

} // namespace drelmor::record
