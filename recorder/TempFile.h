#pragma once
// Output files are written under a hidden temporary name beside their target and renamed onto it
// when complete, so a failure never leaves a half-written file under the target's name.

#include <filesystem>

namespace drelmor::record {

// A file under a hidden temporary name beside its target, renamed onto the target by commit() and
// removed otherwise. Given a symbolic link, the target is the file it leads to: the link stays and
// what it points at gets the new contents. An existing target must be a regular file and keeps
// its permissions; a new one gets the mode a new file gets under the umask. The temporary name is
// ".NAME.XXXXXX", NAME shortened when the whole would pass the folder's limit on a name's length.
class TempFile {
public:
    explicit TempFile(std::filesystem::path target);
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile();

    // The name as given, for messages.
    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& path() const { return path_; }
    int fd() const { return fd_; }
    // The open descriptor passes to whoever closes it from now on.
    int release();
    void commit();

private:
    std::filesystem::path target_;
    std::filesystem::path destination_; // target_, its symbolic links followed
    std::filesystem::path path_;
    int fd_ = -1;
    bool committed_ = false;
};

} // namespace drelmor::record
