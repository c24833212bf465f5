#pragma once
// The exact decimal expansion of a Double, worked out with a small big integer (no formatting
// routine of the library involved), and its rounding half away from zero: the reference the
// number texts are checked against.

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// |value| = 0.d1d2d3... x 10^exponent, no leading or trailing zeros in digits; empty for 0.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

namespace detail {

// Little-endian limbs of 10^9.
class BigUnsigned {
public:
    explicit BigUnsigned(std::uint64_t v) {
        while (v != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(v % kBase));
            v /= kBase;
        }
    }
    void multiply(std::uint32_t factor) { // factor below 2^32, limb * factor fits 64 bits
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t p = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(p % kBase);
            carry = p / kBase;
        }
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }
    std::string decimal() const {
        if (limbs_.empty())
            return "0";
        std::string s = std::to_string(limbs_.back());
        for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
            const std::string part = std::to_string(limbs_[i]);
            s.append(9 - part.size(), '0');
            s += part;
        }
        return s;
    }

private:
    static constexpr std::uint64_t kBase = 1'000'000'000;
    std::vector<std::uint32_t> limbs_;
};

} // namespace detail

// The exact digits of mantissa * 2^exp2.
inline Decimal exactDecimal(std::uint64_t mantissa, int exp2) {
    if (mantissa == 0)
        return {};
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++exp2;
    }
    detail::BigUnsigned n(mantissa);
    int pointShift = 0; // value = n / 10^pointShift
    for (int e = exp2; e > 0; e -= 16)
        n.multiply(std::uint32_t{1} << (e < 16 ? e : 16));
    for (int e = -exp2; e > 0; e -= 13) { // m * 2^-k = m * 5^k / 10^k
        std::uint32_t f = 1;
        for (int i = 0; i < (e < 13 ? e : 13); ++i)
            f *= 5;
        n.multiply(f);
    }
    if (exp2 < 0)
        pointShift = -exp2;
    Decimal d;
    d.digits = n.decimal();
    d.exponent = static_cast<int>(d.digits.size()) - pointShift;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// The exact digits of a finite value's magnitude.
inline Decimal exactDecimal(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0)
        return exactDecimal(fraction, -1074);
    return exactDecimal(fraction | (std::uint64_t{1} << 52), biased - 1075);
}

// a < b for positive decimals.
inline bool less(const Decimal& a, const Decimal& b) {
    if (a.exponent != b.exponent)
        return a.exponent < b.exponent;
    return a.digits < b.digits; // no trailing zeros: the shorter prefix is the smaller
}

// d rounded half away from zero to `keep` significant digits (none when keep < 0: zero).
inline Decimal roundedAwayFromZero(const Decimal& d, int keep) {
    if (d.digits.empty() || keep < 0)
        return {};
    if (static_cast<std::size_t>(keep) >= d.digits.size())
        return d;
    Decimal r{d.digits.substr(0, static_cast<std::size_t>(keep)), d.exponent};
    if (d.digits[static_cast<std::size_t>(keep)] >= '5') {
        // Add one unit in the last kept place.
        int i = keep - 1;
        for (; i >= 0 && r.digits[static_cast<std::size_t>(i)] == '9'; --i)
            r.digits[static_cast<std::size_t>(i)] = '0';
        if (i < 0) {
            r.digits.insert(r.digits.begin(), '1');
            ++r.exponent;
        } else {
            ++r.digits[static_cast<std::size_t>(i)];
        }
    }
    while (!r.digits.empty() && r.digits.back() == '0')
        r.digits.pop_back();
    if (r.digits.empty())
        r.exponent = 0;
    return r;
}

} // namespace fuzz
