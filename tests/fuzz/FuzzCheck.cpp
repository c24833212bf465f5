/*
 * Reports a failed check and renders the values it names. The name given to setCurrentInput stays
 * in one shared string until the next call, and fail adds it to its report when it is not empty,
 * so a replay has to set it before each run.
 */
#include "FuzzCheck.h"

#include <bit>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {
std::string g_input;
} // namespace

void setCurrentInput(std::string_view name) {
    g_input = name;
}

void fail(const char* condition, const std::string& details, const char* file, int line) {
    std::fprintf(stderr, "\n%s:%d: check failed: %s\n  %s\n", file, line, condition,
                 details.c_str());
    if (!g_input.empty())
        std::fprintf(stderr, "  input: %s\n", g_input.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string describe(double v) {
    char buf[64];
    // Seventeen significant digits tell any two finite Doubles apart; the bits also show the sign
    // of a zero and the payload of a NaN.
    std::snprintf(buf, sizeof buf, "%.17g (0x%016llx)", v,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)));
    return buf;
}

std::string describe(long double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.21Lg", v);
    return buf;
}

std::string quoted(std::string_view text) {
    std::string s = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 32 && u < 127 && c != '"' && c != '\\') {
            s.push_back(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            s += buf;
        }
    }
    return s + "\"";
}

} // namespace fuzz
