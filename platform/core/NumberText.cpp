#include "platform/core/NumberText.h"

#include "platform/core/Errors.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <system_error>

namespace platform {

namespace {

std::atomic<char> g_separator{'.'};
std::atomic<bool> g_separatorChosen{false};

// Significant decimal digits of |value| (no leading or trailing zeros) and the decimal exponent:
// |value| = 0.d1d2d3... x 10^exponent. Empty digits mean the value rounded to zero.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// The exact decimal expansion of a double has at most 767 significant digits.
constexpr int kExactDigits = 767;
// Enough digits, correctly rounded, to round most values to the 18 a format keeps at most.
constexpr int kFewDigits = 40;

// The first `count` significant decimal digits of |value|, correctly rounded, and the decimal
// exponent (|value| = 0.d1d2... x 10^exponent).
DecimalDigits leadingDigits(double value, int count) {
    std::array<char, kExactDigits + 16> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                                   std::chars_format::scientific, count - 1);
    const std::string_view sci(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
    const std::size_t e = sci.find('e');
    DecimalDigits out;
    out.digits.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < e; ++i)
        if (sci[i] != '.')
            out.digits.push_back(sci[i]);
    int exp10 = 0;
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exp10);
    out.exponent = exp10 + 1;
    return out;
}

// How many digits rounding keeps: at most maxSignificant, and when maxDecimals is not negative
// at most maxDecimals after the separator; negative when the value rounds to zero.
int keptDigits(int exponent, int maxSignificant, int maxDecimals) {
    return maxDecimals >= 0 ? std::min(maxSignificant, exponent + maxDecimals) : maxSignificant;
}

// |value| rounded half away from zero to at most maxSignificant digits and, when maxDecimals is
// not negative, to at most maxDecimals digits after the separator. Forty correctly rounded digits
// decide that, unless from the first digit dropped they read 5 and zeros: a tie, or as near one
// as forty digits tell, which the exact digits decide.
DecimalDigits roundedDigits(double value, int maxSignificant, int maxDecimals) {
    if (value == 0)
        return {};
    DecimalDigits exact = leadingDigits(value, kFewDigits);
    int keep = keptDigits(exact.exponent, maxSignificant, maxDecimals);
    const auto nearTie = [&] {
        const auto k = static_cast<std::size_t>(keep);
        return exact.digits[k] == '5' &&
               exact.digits.find_first_not_of('0', k + 1) == std::string::npos;
    };
    if (keep >= kFewDigits - 1 || (keep >= 0 && nearTie())) {
        exact = leadingDigits(value, kExactDigits);
        keep = keptDigits(exact.exponent, maxSignificant, maxDecimals);
    }
    if (keep < 0)
        return {};
    DecimalDigits out;
    out.exponent = exact.exponent;
    const auto k = static_cast<std::size_t>(keep);
    out.digits = exact.digits.substr(0, k);
    if (k < exact.digits.size() && exact.digits[k] >= '5') {
        // Half away from zero: the exact digits decide, so a tie rounds up in magnitude.
        std::size_t i = out.digits.size();
        while (i > 0 && out.digits[i - 1] == '9')
            out.digits[--i] = '0';
        if (i == 0) { // every kept digit was 9 (or none was kept): carry into a new digit
            out.digits.assign(1, '1');
            ++out.exponent;
        } else {
            ++out.digits[i - 1];
        }
    }
    while (!out.digits.empty() && out.digits.back() == '0')
        out.digits.pop_back();
    if (out.digits.empty())
        out.exponent = 0;
    return out;
}

void appendExponent(std::string& s, int exponent, int minDigits) {
    s.push_back('E');
    if (exponent < 0)
        s.push_back('-');
    const std::string mag = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(mag.size()) < minDigits)
        s.append(static_cast<std::size_t>(minDigits) - mag.size(), '0');
    s += mag;
}

std::string scientific(bool negative, const DecimalDigits& d, int expDigits, char sep) {
    std::string s = negative ? "-" : "";
    s.push_back(d.digits[0]);
    if (d.digits.size() > 1) {
        s.push_back(sep);
        s.append(d.digits, 1);
    }
    appendExponent(s, d.exponent - 1, expDigits);
    return s;
}

std::string general(double value, int precision, int expDigits, char sep) {
    const DecimalDigits d = roundedDigits(value, precision, -1);
    if (d.digits.empty())
        return "0";
    const bool negative = std::signbit(value);
    if (d.exponent > precision || d.exponent < -3)
        return scientific(negative, d, expDigits, sep);
    std::string s = negative ? "-" : "";
    const auto n = static_cast<int>(d.digits.size());
    if (d.exponent <= 0) {
        s.push_back('0');
        s.push_back(sep);
        s.append(static_cast<std::size_t>(-d.exponent), '0');
        s += d.digits;
        return s;
    }
    s.append(d.digits, 0, static_cast<std::size_t>(std::min(n, d.exponent)));
    if (n < d.exponent)
        s.append(static_cast<std::size_t>(d.exponent - n), '0');
    if (n > d.exponent) {
        s.push_back(sep);
        s.append(d.digits, static_cast<std::size_t>(d.exponent));
    }
    return s;
}

std::string fixed(double value, int precision, int decimals, char sep) {
    const DecimalDigits d = roundedDigits(value, precision, decimals);
    if (d.exponent > precision) // too many digits before the separator for fixed notation
        return general(value, precision, 0, sep);
    std::string s = !d.digits.empty() && std::signbit(value) ? "-" : "";
    const auto n = static_cast<int>(d.digits.size());
    if (d.exponent <= 0) {
        s.push_back('0');
    } else {
        s.append(d.digits, 0, static_cast<std::size_t>(std::min(n, d.exponent)));
        if (n < d.exponent)
            s.append(static_cast<std::size_t>(d.exponent - n), '0');
    }
    if (decimals == 0)
        return s;
    s.push_back(sep);
    for (int i = 0; i < decimals; ++i) {
        const int at = d.exponent + i; // index into digits of the i-th decimal
        s.push_back(at >= 0 && at < n ? d.digits[static_cast<std::size_t>(at)] : '0');
    }
    return s;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// strtod in the C locale: correctly rounded, infinite beyond a Double, 0 or subnormal below it.
double readInCLocale(const std::string& number) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(number.c_str(), nullptr, cLocale);
}

// A number from_chars calls out of range: beyond a Double, or below its smallest subnormal.
double outOfRange(const std::string& number) {
    const double v = readInCLocale(number);
    if (std::isinf(v))
        throw EOverflow();
    return v;
}

bool allDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), isDigit);
}

// Exponents are limited to this many digits: beyond them every nonzero mantissa of a text that
// fits in memory over- or underflows all the same.
constexpr std::size_t kExponentDigits = 7;

// The mantissa's digits, less one in the last place, followed by a 5: the mantissa less half a
// unit of its last digit, scaled by 10. digits holds at least one nonzero digit.
std::string lessHalfUnit(std::string digits) {
    std::size_t i = digits.size();
    while (digits[i - 1] == '0')
        digits[--i] = '9';
    --digits[i - 1];
    digits.push_back('5');
    return digits;
}

} // namespace

char decimalSeparator() {
    return g_separator.load(std::memory_order_relaxed);
}

void setDecimalSeparator(char separator) {
    g_separator.store(separator, std::memory_order_relaxed);
    g_separatorChosen.store(true, std::memory_order_relaxed);
}

void adoptDecimalSeparator(char separator) {
    if (!g_separatorChosen.load(std::memory_order_relaxed))
        g_separator.store(separator, std::memory_order_relaxed);
}

std::string floatToStrF(double value, FloatFormat format, int precision, int digits) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    precision = std::clamp(precision, 1, 18);
    digits = std::clamp(digits, 0, 18);
    const char sep = decimalSeparator();
    return format == FloatFormat::Fixed ? fixed(value, precision, digits, sep)
                                        : general(value, precision, digits, sep);
}

std::optional<double> infinityText(std::string_view text) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    if (text == "INF")
        return kInf;
    if (text == "-INF")
        return -kInf;
    return std::nullopt;
}

double strToFloat(std::string_view text) {
    return strToFloat(text, decimalSeparator());
}

double strToFloat(std::string_view text, char separator) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    std::size_t digits = 0;
    int separators = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ++digits;
        } else if (c == separator && separators == 0) {
            ++separators;
        } else {
            throw EConvertError(std::string(text));
        }
    }
    if (digits == 0 && separators == 0)
        throw EConvertError(std::string(text));
    if (digits == 0)
        return negative ? -0.0 : 0.0;

    // from_chars is locale-free, unlike strtod, but wants '.' and a digit on each side of it.
    const bool direct = separator == '.' && isDigit(text.back()) &&
                        (separators == 0 || isDigit(text[negative ? 1 : 0]));
    if (direct) {
        double v = 0;
        const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
        if (res.ec != std::errc::result_out_of_range)
            return v;
    }
    std::string number;
    number.reserve(text.size() + 2);
    for (const char c : text) {
        if (c == separator)
            number.push_back('.');
        else
            number.push_back(c);
    }
    const std::size_t dot = number.find('.');
    if (dot != std::string::npos && (dot == 0 || number[dot - 1] == '-'))
        number.insert(dot, 1, '0');
    if (!number.empty() && number.back() == '.')
        number.push_back('0');
    double v = 0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), v);
    if (res.ec == std::errc::result_out_of_range)
        return outOfRange(number);
    return v;
}

double strToFloatScientific(std::string_view text, char separator) {
    const std::size_t e = text.find('E');
    if (e == std::string_view::npos)
        throw EConvertError(std::string(text));
    const std::string_view mantissa = text.substr(0, e);
    std::string_view exponent = text.substr(e + 1);
    const bool negativeExponent = !exponent.empty() && exponent.front() == '-';
    if (negativeExponent)
        exponent.remove_prefix(1);
    if (exponent.empty() || !allDigits(exponent))
        throw EConvertError(std::string(text));
    try {
        strToFloat(mantissa, separator); // the mantissa's grammar and its errors
    } catch (const EOverflow&) {
        // Too many digits for a Double on their own; the exponent may still bring them back.
    }

    const bool negative = !mantissa.empty() && mantissa.front() == '-';
    std::string digits;
    std::size_t fractionDigits = 0;
    bool afterSeparator = false;
    for (const char c : mantissa) {
        if (c == separator) {
            afterSeparator = true;
        } else if (isDigit(c)) {
            digits.push_back(c);
            fractionDigits += afterSeparator ? 1 : 0;
        }
    }
    if (digits.find_first_not_of('0') == std::string::npos)
        return negative ? -0.0 : 0.0;

    while (exponent.size() > 1 && exponent.front() == '0')
        exponent.remove_prefix(1);
    long long exp10 = 0;
    if (exponent.size() > kExponentDigits)
        exp10 = 9999999;
    else
        std::from_chars(exponent.data(), exponent.data() + exponent.size(), exp10);
    if (negativeExponent)
        exp10 = -exp10;
    // value = digits x 10^(exp10 - fractionDigits)
    const long long scale = exp10 - static_cast<long long>(fractionDigits);
    const std::string sign = negative ? "-" : "";
    const double v = readInCLocale(sign + digits + "e" + std::to_string(scale));
    if (!std::isinf(v))
        return v;
    if (std::isinf(readInCLocale(sign + lessHalfUnit(digits) + "e" + std::to_string(scale - 1))))
        throw EOverflow();
    return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
}

std::string intToHex(std::int64_t value, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    auto u = static_cast<std::uint64_t>(value);
    std::string s;
    do {
        s.push_back(kHex[u & 0xF]);
        u >>= 4;
    } while (u != 0);
    if (static_cast<int>(s.size()) < digits)
        s.append(static_cast<std::size_t>(digits) - s.size(), '0');
    std::reverse(s.begin(), s.end());
    return s;
}

std::int32_t hexPrefixToInt32(std::string_view text) {
    std::uint32_t v = 0;
    for (const char c : text) {
        const int d = hexDigitValue(c);
        if (d < 0 || v > 0x0FFFFFFFu) // the next digit would carry past 32 bits
            break;
        v = (v << 4) | static_cast<std::uint32_t>(d);
    }
    return static_cast<std::int32_t>(v);
}

std::optional<std::int64_t> hexRunToInt64(std::string_view text) {
    constexpr std::size_t kDigits = 16;
    std::uint64_t v = 0;
    std::size_t n = 0;
    for (; n < text.size(); ++n) {
        const int d = hexDigitValue(text[n]);
        if (d < 0)
            break;
        if (n == kDigits)
            return std::nullopt;
        v = (v << 4) | static_cast<std::uint64_t>(d);
    }
    if (n != kDigits)
        return std::nullopt;
    return static_cast<std::int64_t>(v);
}

std::string_view trim(std::string_view text) {
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace platform
