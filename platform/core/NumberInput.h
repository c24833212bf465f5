#pragma once
// What the user enters into a number field: whether an edit leaves a number, one that typing can
// still complete, or text that no further typing makes a number (the states of a QValidator), and
// the locale's own characters in pasted and typed text brought to the ones the number texts read.
// UTF-8 in and out.

#include <string>
#include <string_view>

namespace platform {

// The states of QValidator::State, in its order.
enum class InputState {
    // No number, and no typing at its end makes one: the edit that leads here is refused.
    Invalid,
    // No number yet, but typing can still make one (an emptied field, a lone sign or separator,
    // an exponent cut short): left as it is until the user is done.
    Intermediate,
    // A number.
    Acceptable,
};

// Whether an edit that turns a text of state `before` into one of state `after` is let through:
// refused only when it would make an Invalid text of one that was not, so that a text the program
// wrote unreadable can still be mended.
constexpr bool acceptsEdit(InputState before, InputState after) {
    return after != InputState::Invalid || before == InputState::Invalid;
}

// A decimal number as the user leaves it, blanks around it already cut: an optional '-' or '+'
// at its start, digits with at most one separator, then optionally the exponent of the
// scientific notation the number texts write ('E', an optional '-', digits). "INF" and "-INF"
// are numbers, their beginnings intermediate. Any other character (a blank inside, a second
// separator or sign, a sign after a digit, a letter) makes the text Invalid.
InputState decimalInputState(std::string_view number, char separator);

// A hexadecimal number: digits 0-9, A-F, a-f and nothing else. Empty is Intermediate.
InputState hexInputState(std::string_view number);

// text with each occurrence of `group` (the locale's group separator, UTF-8) that stands between
// two digits before the decimal separator removed: "1,234.50" gives "1234.50" for ',' and '.'.
// A group separator anywhere else stays, so that the text holds a character typing refuses. An
// empty group separator, or one equal to the decimal separator, leaves the text as it is.
std::string withoutGroupSeparators(std::string_view text, std::string_view group,
                                   char decimalSeparator);

// text with the ten digits of a numbering system, whose zero is the code point `zero` (U+0660
// for Arabic-Indic), written as the ASCII digits '0'..'9'. Every other byte stays. A zero that
// is '0' itself, or whose ten digits are not all code points outside the surrogates, leaves the
// text as it is.
std::string withAsciiDigits(std::string_view text, char32_t zero);

} // namespace platform
