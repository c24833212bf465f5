#pragma once
// A fuzzer's bytes read as typed values, and seeds written in the same form. Reading past the end
// gives zeros, so every byte string is a valid input.
//
// Encodings, shared by Input and Seed:
// - number: a tag byte; below kNumberEdges.size() one of the edges, 0xFF the next 8 bytes as the
//   bits of a Double (little-endian), anything else (tag - size - 96) / 4: -24 .. +26 in quarters.
// - int32: a tag byte; below kIntEdges.size() one of the edges, 0xFF the next 4 bytes as raw bits,
//   anything else tag - size - 64.
// - text: a length byte; bit 7 set: that many raw bytes (length 0x7F: a 16-bit length follows);
//   clear: that many bytes, each picking a character of the reader's alphabet.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace fuzz {

inline constexpr double kDMax = std::numeric_limits<double>::max();
inline constexpr double kDInf = std::numeric_limits<double>::infinity();

// Where Double arithmetic, the formats and the 32- and 64-bit conversions break down.
inline const auto kNumberEdges = std::to_array<double>({
    0.0,
    -0.0,
    1.0,
    -1.0,
    0.5,
    2.5,
    3.5,
    -2.5,
    0.005,
    0.125,
    0.1,
    1.005,
    8.0,
    100.0,
    255.0,
    12345.0,
    99999.0,
    9999.5,
    1e-5,
    0.0001234,
    0.000099996,
    1e15,
    999999999999999.9,
    1e16,
    1e20,
    2147483647.0,
    2147483647.9,
    2147483648.0,
    -2147483648.0,
    -2147483649.0,
    4294967295.0,
    4294967296.0,
    0x1p53,
    0x1p63,
    -0x1p63,
    0x1p64,
    1e30,
    1e-10,
    1e300,
    -1e300,
    1e-300,
    1e307,
    1e308,
    -1e308,
    1.5e308,
    -1.5e308,
    1.7e308,
    kDMax,
    -kDMax,
    std::numeric_limits<double>::min(),
    std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::denorm_min(),
    kDInf,
    -kDInf,
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
    0.3,
    -0.001,
});

inline constexpr auto kIntEdges =
    std::to_array<std::int32_t>({0, 1, -1, 2, 3, 8, 50, 300, 1000, 32767, -32768, 65536, 2147483647,
                                 -2147483647 - 1, 2147483646, -2147483647});

// Alphabets for texts: what the number texts and the spin edit's texts are made of.
inline constexpr std::string_view kNumberAlphabet = "0123456789.,-";
inline constexpr std::string_view kSpinAlphabet = "0123456789012345.,.,--+ eEaAfFGx\t m2";

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : data_(data)
        , size_(size) {}

    bool empty() const { return at_ >= size_; }
    std::size_t remaining() const { return empty() ? 0 : size_ - at_; }
    std::string_view rest() {
        const std::string_view r(reinterpret_cast<const char*>(data_) + at_, remaining());
        at_ = size_;
        return r;
    }

    std::uint8_t byte() { return empty() ? 0 : data_[at_++]; }
    bool flag() { return (byte() & 1) != 0; }
    std::uint16_t u16() { return static_cast<std::uint16_t>(bytes(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(bytes(4)); }
    std::uint64_t u64() { return bytes(8); }

    double number() {
        const std::uint8_t tag = byte();
        if (tag < kNumberEdges.size())
            return kNumberEdges[tag];
        if (tag == 0xFF)
            return std::bit_cast<double>(u64());
        return (static_cast<int>(tag) - static_cast<int>(kNumberEdges.size()) - 96) / 4.0;
    }

    std::int32_t int32() {
        const std::uint8_t tag = byte();
        if (tag < kIntEdges.size())
            return kIntEdges[tag];
        if (tag == 0xFF)
            return static_cast<std::int32_t>(u32());
        return static_cast<int>(tag) - static_cast<int>(kIntEdges.size()) - 64;
    }

    std::string text(std::string_view alphabet) {
        const std::uint8_t head = byte();
        std::size_t n = head & 0x7F;
        const bool raw = (head & 0x80) != 0;
        if (raw && n == 0x7F)
            n = u16();
        n = std::min(n, remaining());
        std::string s;
        s.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint8_t b = byte();
            s.push_back(raw ? static_cast<char>(b) : alphabet[b % alphabet.size()]);
        }
        return s;
    }

private:
    std::uint64_t bytes(int n) {
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= std::uint64_t{byte()} << (8 * i);
        return v;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Writes inputs in the form Input reads: the seeds of the corpora.
class Seed {
public:
    Seed& byte(std::uint8_t b) {
        bytes_.push_back(static_cast<char>(b));
        return *this;
    }
    Seed& flag(bool on) { return byte(on ? 1 : 0); }
    Seed& u16(std::uint16_t v) { return raw(v, 2); }
    Seed& u32(std::uint32_t v) { return raw(v, 4); }
    Seed& u64(std::uint64_t v) { return raw(v, 8); }

    // An edge by its tag when the value is one (bit for bit), otherwise the raw bits.
    Seed& number(double v) {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        for (std::size_t i = 0; i < kNumberEdges.size(); ++i)
            if (std::bit_cast<std::uint64_t>(kNumberEdges[i]) == bits)
                return byte(static_cast<std::uint8_t>(i));
        return byte(0xFF).u64(bits);
    }
    Seed& int32(std::int32_t v) { return byte(0xFF).u32(static_cast<std::uint32_t>(v)); }

    Seed& text(std::string_view s) {
        if (s.size() < 0x7F) {
            byte(static_cast<std::uint8_t>(0x80 | s.size()));
        } else {
            byte(0xFF);
            u16(static_cast<std::uint16_t>(s.size()));
        }
        bytes_.append(s);
        return *this;
    }
    Seed& rest(std::string_view s) {
        bytes_.append(s);
        return *this;
    }

    const std::string& bytes() const { return bytes_; }

private:
    Seed& raw(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            byte(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }

    std::string bytes_;
};

} // namespace fuzz
