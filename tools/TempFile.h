#pragma once
// Output files are written under a hidden temporary name beside their target and renamed onto it
// when complete, so a failure never leaves a half-written file under the target's name.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace drelmor::record {

// A file or folder that cannot be written; the message names it and the reason.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string quoted(const std::filesystem::path& p);

// Throws RecordError "cannot write 'target': reason".
[[noreturn]] void failWriting(const std::filesystem::path& target, const std::string& reason);

// A file under a hidden temporary name beside its target (".NAME.XXXXXX", with the mode a new
// file gets under the umask), renamed onto the target by commit() and removed otherwise.
class TempFile {
public:
    explicit TempFile(std::filesystem::path target);
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile();

    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& path() const { return path_; }
    // The open descriptor passes to whoever closes it from now on.
    int release();
    void commit();

private:
    std::filesystem::path target_;
    std::filesystem::path path_;
    int fd_ = -1;
    bool committed_ = false;
};

} // namespace drelmor::record
