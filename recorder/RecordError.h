#pragma once
// The recorder's one kind of failure: a line naming the problem, which the program prints before
// it exits with status 2.

#include "recorder/Text.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace drelmor::record {

// A file or folder that cannot be written; the message names it and the reason.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws RecordError "cannot write 'target': reason".
[[noreturn]] inline void failWriting(const std::filesystem::path& target,
                                     const std::string& reason) {
    throw RecordError(concat({"cannot write ", quoted(target), ": ", reason}));
}

} // namespace drelmor::record
