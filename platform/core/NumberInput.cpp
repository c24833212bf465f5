/*
 * Classifies number text while it is being edited and rewrites locale characters in it to ASCII
 * form. The two state functions scan once from left to right and give a verdict without computing
 * a value. The two rewriting functions build a new string and leave what they do not recognise for
 * those checks to judge. Group separators are recognised only between ASCII digits, so text in
 * another numbering system has to pass through withAsciiDigits before withoutGroupSeparators.
 * Nothing is kept between calls: separators and the zero digit come in as arguments.
 */
#include "platform/core/NumberInput.h"

#include "platform/core/NumberText.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// A beginning of what the writer writes for an infinity: "I", "IN", "-I", "-IN".
bool beginsAnInfinity(std::string_view number) {
    // The strict size test leaves the whole words to infinityText. An empty text would count as a
    // beginning, so the caller tests for it first.
    for (const std::string_view infinity : {std::string_view("INF"), std::string_view("-INF")})
        if (number.size() < infinity.size() && infinity.starts_with(number))
            return true;
    return false;
}

// Expects a code point up to 0x10FFFF outside the surrogates, which withAsciiDigits checks
// beforehand. U+0665 takes the two-byte branch and gives D9 A5.
std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (c >> 6)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (c >> 12)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (c >> 18)));
        s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return s;
}

} // namespace

// The infinities come first because the digit loop would reject their letters.
InputState decimalInputState(std::string_view number, char separator) {
    if (infinityText(number))
        return InputState::Acceptable;
    if (!number.empty() && beginsAnInfinity(number))
        return InputState::Intermediate;
    std::size_t i = 0;
    if (!number.empty() && (number[0] == '-' || number[0] == '+'))
        ++i;
    bool digits = false;
    bool separated = false;
    for (; i < number.size() && number[i] != 'E'; ++i) {
        const char c = number[i];
        if (isDigit(c))
            digits = true;
        else if (c == separator && !separated)
            separated = true;
        else
            return InputState::Invalid;
    }
    // No 'E' was met. One digit on either side of the separator is enough: "5." and ".5" are
    // numbers, "." is not yet one.
    if (i == number.size())
        return digits ? InputState::Acceptable : InputState::Intermediate;
    // The exponent: what remains of one the writer wrote, or one being typed back.
    ++i;
    if (i < number.size() && number[i] == '-')
        ++i;
    const std::string_view exponent = number.substr(i);
    // all_of holds for an empty range, so "1E" and "1E-" pass here and end as Intermediate below.
    // "1E+5" fails on its '+'.
    if (!std::all_of(exponent.begin(), exponent.end(), isDigit))
        return InputState::Invalid;
    return digits && !exponent.empty() ? InputState::Acceptable : InputState::Intermediate;
}

InputState hexInputState(std::string_view number) {
    if (number.empty())
        return InputState::Intermediate;
    return std::all_of(number.begin(), number.end(), isHexDigit) ? InputState::Acceptable
                                                                 : InputState::Invalid;
}

std::string withoutGroupSeparators(std::string_view text, std::string_view group,
                                   char decimalSeparator) {
    // Without the second test "1.5" would become "15" when both separators are '.'.
    if (group.empty() || group == std::string_view(&decimalSeparator, 1))
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    bool fraction = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t after = i + group.size();
        // Neighbours are read from the input, not from out, so in "1,,2" neither comma has digits
        // on both sides and both stay. The length of a group is not checked: "1,2" gives "12".
        if (!fraction && i > 0 && isDigit(text[i - 1]) && text.substr(i).starts_with(group) &&
            after < text.size() && isDigit(text[after])) {
            i = after;
            continue;
        }
        // Past the separator (or the exponent) no digit is grouped.
        if (text[i] == decimalSeparator || text[i] == 'E')
            fraction = true;
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

std::string withAsciiDigits(std::string_view text, char32_t zero) {
    constexpr char32_t kLast = 0x10FFFF;
    // True when zero..zero+9 overlaps the surrogate range: 0xD7F7 is refused because its ninth
    // successor is 0xD800.
    const bool touchesSurrogates = zero + 9 >= 0xD800 && zero <= 0xDFFF;
    if (zero == U'0' || zero > kLast - 9 || touchesSurrogates)
        return std::string(text);
    std::array<std::string, 10> digits;
    for (char32_t d = 0; d < 10; ++d)
        digits[d] = utf8(zero + d);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // A digit's encoding starts with a lead byte, so it matches only at a code point's start.
        const std::string_view rest = text.substr(i);
        const auto digit = std::find_if(digits.begin(), digits.end(),
                                        [&](const std::string& d) { return rest.starts_with(d); });
        if (digit != digits.end()) {
            // The index in the table is the digit's value: D9 A5 matches entry 5 when zero is
            // U+0660, and two bytes become one '5'.
            out.push_back(static_cast<char>('0' + (digit - digits.begin())));
            i += digit->size();
        } else {
            out.push_back(text[i]);
            ++i;
        }
    }
    return out;
}

} // namespace platform
