#pragma once
// Checks of the fuzz targets. A failed check prints what differed and aborts: libFuzzer then keeps
// the input as a finding, and a replay names the corpus file it was running.

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

namespace fuzz {

// The file being replayed, named in a failure report (libFuzzer names its own).
void setCurrentInput(std::string_view name);

[[noreturn]] void fail(const char* condition, const std::string& details, const char* file,
                       int line);

// A Double with its bits: "0.1 (0x3fb999999999999a)".
std::string describe(double v);
std::string describe(long double v);
// A text with its bytes escaped where they are not printable ASCII.
std::string quoted(std::string_view text);

} // namespace fuzz

#define FUZZ_CHECK(condition, details)                                                             \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::ostringstream fuzz_details_;                                                      \
            fuzz_details_ << details;                                                              \
            ::fuzz::fail(#condition, fuzz_details_.str(), __FILE__, __LINE__);                     \
        }                                                                                          \
    } while (false)
