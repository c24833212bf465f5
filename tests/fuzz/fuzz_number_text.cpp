// The number texts against references of their own: the strict float reader and the scientific
// one against their grammars and the C library's reading, bit for bit and error for error; the
// hexadecimal readers and trim against plain loops; floatToStrF against the exact decimal digits
// rounded half away from zero, every plain text reading back within its rounding unit; intToHex
// against printf. What the user enters: a number to the input validator reads without a
// conversion error, and no text appended to an Invalid one makes it valid; group separators are
// the only bytes taken out; the locale's digits written as ASCII are the ASCII digits written in
// them.
//
// Input: a mode byte, then
//   texts   (mode % 3 == 0): the rest is one text for the four readers and trim;
//   floats  (mode % 3 == 1): repeated number, form byte, separator flag (and the form's bytes);
//   hex     (mode % 3 == 2): repeated 8 bytes of a 64-bit value and a digits byte.

#include "ExactDecimal.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzOps.h"

#include "platform/core/Errors.h"
#include "platform/core/NumberInput.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>
#include <string_view>

namespace {

using fuzz::describe;
using fuzz::quoted;
using platform::FloatFormat;

// ---- the strict reader ----

bool allDigits(std::string_view s) {
    return s.find_first_not_of("0123456789") == std::string_view::npos;
}

// -?[0-9]*(S[0-9]*)? with at least one digit or separator: after an optional minus, digits on
// either side of at most one separator.
bool inGrammar(std::string_view text, char sep) {
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    const std::size_t at = text.find(sep);
    if (at == std::string_view::npos)
        return !text.empty() && allDigits(text);
    return allDigits(text.substr(0, at)) && allDigits(text.substr(at + 1));
}

enum class Outcome { Value, ConvertError, Overflow, Other };

struct Read {
    Outcome outcome = Outcome::Other;
    double value = 0;
    std::string message;
};

const char* nameOf(Outcome o) {
    switch (o) {
    case Outcome::Value:
        return "a value";
    case Outcome::ConvertError:
        return "EConvertError";
    case Outcome::Overflow:
        return "EOverflow";
    case Outcome::Other:
        break;
    }
    return "another exception";
}

template <class F> Read readWith(F f) {
    Read r;
    try {
        r.value = f();
        r.outcome = Outcome::Value;
    } catch (const platform::EConvertError& e) {
        r.outcome = Outcome::ConvertError;
        r.message = e.what();
    } catch (const platform::EOverflow& e) {
        r.outcome = Outcome::Overflow;
        r.message = e.what();
    } catch (const std::exception& e) {
        r.message = e.what();
    }
    return r;
}

// strtod in the C locale, which must take the whole of `number`.
double cLocaleRead(const std::string& number) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char* end = nullptr;
    const double v = strtod_l(number.c_str(), &end, cLocale);
    FUZZ_CHECK(end == number.c_str() + number.size(), "strtod stopped early in " << number);
    return v;
}

// What the C library reads from the text in its '.' form ("-." as "-.0"). The grammar holds no
// "inf", so an infinity is an overflow.
Read cLibraryRead(std::string_view text, char sep) {
    std::string number(text);
    std::replace(number.begin(), number.end(), sep, '.');
    if (number.find_first_of("0123456789") == std::string::npos)
        number += '0';
    const double v = cLocaleRead(number);
    Read r;
    if (std::isinf(v)) {
        r.outcome = Outcome::Overflow;
        r.message = "Floating point overflow";
    } else {
        r.outcome = Outcome::Value;
        r.value = v;
    }
    return r;
}

void checkReader(std::string_view text, char sep) {
    Read expected;
    if (inGrammar(text, sep)) {
        expected = cLibraryRead(text, sep);
    } else {
        expected.outcome = Outcome::ConvertError;
        // what() is a C string: a text holding a NUL byte is cut there.
        expected.message =
            ("'" + std::string(text) + "' is not a valid floating point value").c_str();
    }
    const Read got = readWith([&] { return platform::strToFloat(text, sep); });
    FUZZ_CHECK(got.outcome == expected.outcome,
               "strToFloat(" << quoted(text) << ", '" << sep << "') gave " << nameOf(got.outcome)
                             << " " << quoted(got.message) << ", expected "
                             << nameOf(expected.outcome));
    FUZZ_CHECK(got.message == expected.message,
               "message " << quoted(got.message) << ", expected " << quoted(expected.message));
    if (got.outcome == Outcome::Value)
        FUZZ_CHECK(std::bit_cast<std::uint64_t>(got.value) ==
                       std::bit_cast<std::uint64_t>(expected.value),
                   "strToFloat(" << quoted(text) << ", '" << sep << "') = " << describe(got.value)
                                 << ", the C library reads " << describe(expected.value));

    // The one-argument form reads with the process's separator.
    platform::setDecimalSeparator(sep);
    const Read global = readWith([&] { return platform::strToFloat(text); });
    platform::setDecimalSeparator('.');
    FUZZ_CHECK(global.outcome == got.outcome && global.message == got.message &&
                   (got.outcome != Outcome::Value || std::bit_cast<std::uint64_t>(global.value) ==
                                                         std::bit_cast<std::uint64_t>(got.value)),
               "strToFloat(" << quoted(text) << ") with separator '" << sep
                             << "' differs from the two-argument form");
}

// ---- the scientific reader ----

// Half a unit above the largest Double: the least magnitude that reads as infinity.
const fuzz::Decimal kOverflowThreshold = fuzz::exactDecimal((std::uint64_t{1} << 54) - 1, 970);

fuzz::Decimal normalised(std::string digits, long long shift) { // digits x 10^shift
    const std::size_t lead = digits.find_first_not_of('0');
    digits.erase(0, lead);
    const auto size = static_cast<long long>(digits.size());
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    return {digits, static_cast<int>(std::clamp<long long>(size + shift, -100000, 100000))};
}

// "mantissa E [-] digits": the mantissa in strToFloat's grammar; the C library's reading of the
// whole, except that a text beyond the Double range whose value less half a unit of its last digit
// is not beyond reads as the largest Double.
Read scientificRef(std::string_view text, char sep) {
    Read bad;
    bad.outcome = Outcome::ConvertError;
    const std::size_t e = text.find('E');
    if (e == std::string_view::npos)
        return bad;
    const std::string_view mantissa = text.substr(0, e);
    std::string_view exponent = text.substr(e + 1);
    const bool negativeExponent = !exponent.empty() && exponent.front() == '-';
    if (negativeExponent)
        exponent.remove_prefix(1);
    if (exponent.empty() || !allDigits(exponent) || !inGrammar(mantissa, sep))
        return bad;
    const bool negative = !mantissa.empty() && mantissa.front() == '-';
    std::string digits;
    long long fractionDigits = 0;
    bool afterSeparator = false;
    for (const char c : mantissa) {
        if (c == sep)
            afterSeparator = true;
        else if (c >= '0' && c <= '9') {
            digits.push_back(c);
            fractionDigits += afterSeparator ? 1 : 0;
        }
    }
    Read r;
    r.outcome = Outcome::Value;
    if (digits.find_first_not_of('0') == std::string::npos) {
        r.value = negative ? -0.0 : 0.0;
        return r;
    }
    std::string number(mantissa);
    std::replace(number.begin(), number.end(), sep, '.');
    number += "e" + std::string(negativeExponent ? "-" : "") + std::string(exponent);
    r.value = cLocaleRead(number);
    if (!std::isinf(r.value))
        return r;
    // Beyond: the exponent is large, so it fits a long long once its leading zeros are gone.
    const std::size_t firstDigit = exponent.find_first_not_of('0');
    long long exp10 = 0;
    for (std::size_t i = firstDigit; i < exponent.size() && exp10 < 1'000'000; ++i)
        exp10 = exp10 * 10 + (exponent[i] - '0');
    // The text is digits x 10^place. Less half a unit of its last digit it lies below the
    // threshold exactly when it is no more than the threshold rounded to that digit's place
    // (never halfway: twice the threshold is even and has no factor 5).
    const long long place = (negativeExponent ? -exp10 : exp10) - fractionDigits;
    const long long keep = kOverflowThreshold.exponent - place;
    const fuzz::Decimal limit = fuzz::roundedAwayFromZero(
        kOverflowThreshold, static_cast<int>(std::clamp<long long>(keep, -1, 100000)));
    if (!fuzz::less(limit, normalised(digits, place))) {
        r.value = negative ? -fuzz::kDMax : fuzz::kDMax;
    } else {
        r.outcome = Outcome::Overflow;
        r.message = "Floating point overflow";
    }
    return r;
}

void checkScientific(std::string_view text, char sep) {
    const Read expected = scientificRef(text, sep);
    const Read got = readWith([&] { return platform::strToFloatScientific(text, sep); });
    FUZZ_CHECK(
        got.outcome == expected.outcome &&
            (got.outcome != Outcome::Value || std::bit_cast<std::uint64_t>(got.value) ==
                                                  std::bit_cast<std::uint64_t>(expected.value)),
        "strToFloatScientific(" << quoted(text) << ", '" << sep << "') gave " << nameOf(got.outcome)
                                << " " << describe(got.value) << ", expected "
                                << nameOf(expected.outcome) << " " << describe(expected.value));
    // The conversion error names the text, or the mantissa whose grammar failed.
    if (got.outcome == Outcome::ConvertError) {
        const std::string_view mantissa = text.substr(0, text.find('E'));
        const auto names = [&](std::string_view t) {
            return got.message ==
                   ("'" + std::string(t) + "' is not a valid floating point value").c_str();
        };
        FUZZ_CHECK(names(text) || names(mantissa), "message " << quoted(got.message));
    }
}

// ---- hexadecimal prefix and trim ----

void checkHexPrefix(std::string_view text) {
    static constexpr std::string_view kHex = "0123456789abcdef";
    std::uint64_t v = 0;
    for (const char c : text) {
        const char lower = c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
        const std::size_t d = kHex.find(lower);
        if (d == std::string_view::npos)
            break;
        if (v * 16 + d > 0xFFFFFFFFu)
            break;
        v = v * 16 + d;
    }
    const auto expected = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    const std::int32_t got = platform::hexPrefixToInt32(text);
    FUZZ_CHECK(got == expected,
               "hexPrefixToInt32(" << quoted(text) << ") = " << got << ", expected " << expected);
}

// Exactly 16 hexadecimal digits at the start: their 64 bits, two's complement.
void checkHexRun(std::string_view text) {
    static constexpr std::string_view kHex = "0123456789abcdefABCDEF";
    std::size_t n = 0;
    while (n < text.size() && kHex.find(text[n]) != std::string_view::npos)
        ++n;
    std::optional<std::int64_t> expected;
    if (n == 16)
        expected =
            static_cast<std::int64_t>(std::stoull(std::string(text.substr(0, 16)), nullptr, 16));
    const std::optional<std::int64_t> got = platform::hexRunToInt64(text);
    FUZZ_CHECK(got == expected,
               "hexRunToInt64(" << quoted(text) << ") = " << (got ? std::to_string(*got) : "none")
                                << ", expected "
                                << (expected ? std::to_string(*expected) : "none"));
}

void checkTrim(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && static_cast<unsigned char>(text[first]) <= 32)
        ++first;
    std::size_t last = text.size();
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32)
        --last;
    const std::string_view got = platform::trim(text);
    FUZZ_CHECK(got.data() == text.data() + first && got.size() == last - first,
               "trim(" << quoted(text) << ") = " << quoted(got) << ", expected "
                       << quoted(text.substr(first, last - first)));
}

// ---- floatToStrF ----

std::string sciText(bool negative, const fuzz::Decimal& d, int expDigits, char sep) {
    std::string s = negative ? "-" : "";
    s += d.digits.substr(0, 1);
    if (d.digits.size() > 1)
        s += sep + d.digits.substr(1);
    const int e = d.exponent - 1;
    std::string mag = std::to_string(e < 0 ? -e : e);
    if (static_cast<int>(mag.size()) < expDigits)
        mag.insert(0, static_cast<std::size_t>(expDigits) - mag.size(), '0');
    return s + "E" + (e < 0 ? "-" : "") + mag;
}

// The digit of d at `place` after the separator (place < 0: before it, -1 the units).
char digitAt(const fuzz::Decimal& d, int place) {
    const int index = d.exponent + place; // 0-based index into digits
    return index >= 0 && index < static_cast<int>(d.digits.size())
               ? d.digits[static_cast<std::size_t>(index)]
               : '0';
}

std::string wholePart(const fuzz::Decimal& d) {
    if (d.exponent <= 0)
        return "0";
    std::string s;
    for (int place = -d.exponent; place < 0; ++place)
        s.push_back(digitAt(d, place));
    return s;
}

struct Expected {
    std::string text;
    bool plain = false;   // fixed notation: reads back
    long double unit = 0; // the rounding unit of a plain text
};

Expected expectedGeneral(double v, int precision, int expDigits, char sep) {
    const fuzz::Decimal exact = fuzz::exactDecimal(v);
    const fuzz::Decimal d = fuzz::roundedAwayFromZero(exact, precision);
    if (d.digits.empty())
        return {"0", true, 0};
    const bool negative = std::signbit(v);
    if (d.exponent > precision || d.exponent < -3)
        return {sciText(negative, d, expDigits, sep), false, 0};
    std::string s = negative ? "-" : "";
    s += wholePart(d);
    const int decimals = static_cast<int>(d.digits.size()) - d.exponent;
    if (decimals > 0) {
        s.push_back(sep);
        for (int place = 0; place < decimals; ++place)
            s.push_back(digitAt(d, place));
    }
    return {s, true, std::pow(10.0L, exact.exponent - precision)};
}

Expected expectedFixed(double v, int precision, int decimals, char sep) {
    const fuzz::Decimal exact = fuzz::exactDecimal(v);
    const int keep = std::min(precision, exact.exponent + decimals);
    const fuzz::Decimal d = fuzz::roundedAwayFromZero(exact, keep);
    if (d.exponent > precision) {
        Expected g = expectedGeneral(v, precision, 0, sep);
        g.plain = false; // read back only as fixed notation
        return g;
    }
    std::string s = !d.digits.empty() && std::signbit(v) ? "-" : "";
    s += wholePart(d);
    if (decimals > 0) {
        s.push_back(sep);
        for (int place = 0; place < decimals; ++place)
            s.push_back(digitAt(d, place));
    }
    return {s, true, std::pow(10.0L, exact.exponent - keep)};
}

void checkFloatText(double v, FloatFormat format, int precision, int digits, char sep) {
    platform::setDecimalSeparator(sep);
    const std::string got = platform::floatToStrF(v, format, precision, digits);
    platform::setDecimalSeparator('.');
    const char* name = format == FloatFormat::Fixed ? "Fixed" : "General";
    Expected expected;
    if (std::isnan(v)) {
        expected.text = "NAN";
    } else if (std::isinf(v)) {
        expected.text = v < 0 ? "-INF" : "INF";
    } else {
        const int p = std::clamp(precision, 1, 18);
        const int n = std::clamp(digits, 0, 18);
        expected = format == FloatFormat::Fixed ? expectedFixed(v, p, n, sep)
                                                : expectedGeneral(v, p, n, sep);
    }
    FUZZ_CHECK(got == expected.text, "floatToStrF(" << describe(v) << ", " << name << ", "
                                                    << precision << ", " << digits << ") with '"
                                                    << sep << "' = " << quoted(got) << ", expected "
                                                    << quoted(expected.text));
    if (!expected.plain)
        return;
    const Read back = readWith([&] { return platform::strToFloat(got, sep); });
    FUZZ_CHECK(back.outcome == Outcome::Value,
               quoted(got) << " does not read back: " << nameOf(back.outcome));
    // The text lies within half a unit of v; its reading adds at most half an ulp.
    const long double error = std::fabs(static_cast<long double>(back.value) - v);
    const long double ulp = std::fabs(std::nextafter(back.value, 0.0) - back.value);
    FUZZ_CHECK(error <= expected.unit / 2 * (1 + 1e-15L) + ulp,
               quoted(got) << " reads " << describe(back.value) << ", " << describe(error)
                           << " from " << describe(v) << ", rounding unit "
                           << describe(expected.unit));
}

// ---- what the user enters ----

bool convertsWithoutError(std::string_view number, char sep) {
    try {
        if (number.find('E') == std::string_view::npos)
            platform::strToFloat(number, sep);
        else
            platform::strToFloatScientific(number, sep);
    } catch (const platform::EConvertError&) {
        return false;
    } catch (const platform::EOverflow&) {
    }
    return true;
}

void checkInputState(std::string_view text, char sep) {
    using platform::InputState;
    const InputState state = platform::decimalInputState(text, sep);
    if (state == InputState::Acceptable && !platform::infinityText(text)) {
        // The number less a leading '+', which the model's filter drops.
        const std::string_view number = text.starts_with('+') ? text.substr(1) : text;
        FUZZ_CHECK(convertsWithoutError(number, sep),
                   "decimalInputState(" << quoted(text) << ") is Acceptable but it does not read");
    }
    if (state == InputState::Invalid) {
        for (const std::string_view more : {"0", "-", "+", ".", ",", "E", "E-1", "NF", "INF"}) {
            const std::string longer = std::string(text) + std::string(more);
            FUZZ_CHECK(platform::decimalInputState(longer, sep) == InputState::Invalid,
                       "Invalid " << quoted(text) << " becomes valid as " << quoted(longer));
        }
    }
}

void checkGroupSeparators(std::string_view text) {
    const auto without = [](std::string_view t, char c) {
        std::string out(t);
        std::erase(out, c);
        return out;
    };
    for (const auto& [group, sep] : {std::pair{',', '.'}, std::pair{'.', ','}}) {
        const std::string got =
            platform::withoutGroupSeparators(text, std::string_view(&group, 1), sep);
        FUZZ_CHECK(
            without(got, group) == without(text, group) &&
                platform::withoutGroupSeparators(got, std::string_view(&group, 1), sep) == got,
            "withoutGroupSeparators(" << quoted(text) << ", '" << group << "') = " << quoted(got));
    }
}

// ASCII digits written as Arabic-Indic ones (U+0660..U+0669) read back as themselves.
void checkLocaleDigits(std::string_view text) {
    std::string arabic;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            arabic += "\xD9";
            arabic.push_back(static_cast<char>(0xA0 + (c - '0')));
        } else {
            arabic.push_back(c);
        }
    }
    const bool hasArabic = text.find("\xD9") != std::string_view::npos;
    FUZZ_CHECK(hasArabic || platform::withAsciiDigits(arabic, U'\u0660') == text,
               "withAsciiDigits(" << quoted(arabic) << ") = "
                                  << quoted(platform::withAsciiDigits(arabic, U'\u0660')));
    FUZZ_CHECK(platform::withAsciiDigits(text, U'0') == text, "withAsciiDigits changed ASCII");
}

// ---- intToHex ----

void checkIntToHex(std::int64_t value, int digits) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%0*" PRIX64, std::max(digits, 0),
                  static_cast<std::uint64_t>(value));
    const std::string got = platform::intToHex(value, digits);
    FUZZ_CHECK(got == buf,
               "intToHex(" << value << ", " << digits << ") = " << got << ", printf gives " << buf);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    using fuzz::FloatForm;
    using fuzz::NumberTextMode;
    switch (static_cast<NumberTextMode>(in.byte() % 3)) {
    case NumberTextMode::Texts: {
        const std::string_view text = in.rest();
        checkReader(text, '.');
        checkReader(text, ',');
        checkScientific(text, '.');
        checkScientific(text, ',');
        checkHexPrefix(text);
        checkHexRun(text);
        checkTrim(text);
        checkInputState(text, '.');
        checkInputState(text, ',');
        checkGroupSeparators(text);
        checkLocaleDigits(text);
        break;
    }
    case NumberTextMode::Floats:
        while (!in.empty()) {
            const double v = in.number();
            const std::uint8_t form = in.byte();
            const char sep = in.flag() ? ',' : '.';
            switch (static_cast<FloatForm>(form % 3)) {
            case FloatForm::SpinGeneral:
                checkFloatText(v, FloatFormat::General, 4, 4, sep);
                break;
            case FloatForm::SpinFixed: // Precision 0..6
                checkFloatText(v, FloatFormat::Fixed, 15, in.byte() % 7, sep);
                break;
            case FloatForm::Any: { // any precision and digits, out-of-range ones included
                const auto precision = static_cast<std::int8_t>(in.byte());
                const auto digits = static_cast<std::int8_t>(in.byte());
                checkFloatText(v, (form & 4) != 0 ? FloatFormat::Fixed : FloatFormat::General,
                               precision, digits, sep);
            }
            }
        }
        break;
    case NumberTextMode::Hex:
        while (!in.empty()) {
            const auto value = static_cast<std::int64_t>(in.u64());
            checkIntToHex(value, static_cast<std::int8_t>(in.byte()) % 64);
        }
    }
    return 0;
}
