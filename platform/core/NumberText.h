#pragma once
// Number text routines: floats to fixed or general notation, the strict float reader, 64-bit
// hexadecimal writing, the 32-bit hexadecimal reader and trimming. Texts are UTF-8 and every rule
// works byte by byte, so any byte of 0x80 and above is simply not a digit, blank or separator.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The decimal separator that number texts write and read: one process-wide setting, '.' until the
// program sets it at start-up (from the user's locale; a separator that is not one ASCII byte
// leaves '.'). Written and read on the user-interface thread only.
char decimalSeparator();
void setDecimalSeparator(char separator);
// Takes `separator` only while no program has called setDecimalSeparator: a library control can
// bring in the user's separator without overriding what the program chose.
void adoptDecimalSeparator(char separator);

enum class FloatFormat {
    // At most `precision` significant digits, no trailing zeros; scientific notation when the
    // value has more than `precision` digits before the separator or lies below 0.0001, with an
    // exponent of at least `digits` digits: "1.235E0004", "1.234E-0005".
    General,
    // Exactly `digits` decimals (0..18), at most `precision` significant digits; scientific
    // notation when the value has more than `precision` digits before the separator.
    Fixed,
};

// The text of a value; digits are rounded half away from zero on the exact binary value.
// precision is limited to 1..18, digits to 0..18. NaN and infinities give "NAN", "INF", "-INF".
std::string floatToStrF(double value, FloatFormat format, int precision, int digits);

// The infinity of a text that is exactly "INF" or "-INF", as floatToStrF writes them; nothing for
// any other text ("NAN" included: no value is read as NaN).
std::optional<double> infinityText(std::string_view text);

// Reads an optional '-', digits, and at most one separator followed by digits, with at least one
// digit or separator and nothing else. EConvertError for any other text, EOverflow when the
// number lies beyond a Double. A number below the smallest Double reads as 0 (underflow is
// silent).
double strToFloat(std::string_view text);
double strToFloat(std::string_view text, char separator);

// Reads the scientific notation floatToStrF writes: a mantissa in strToFloat's grammar, then 'E',
// an optional '-' and one or more digits ("1.235E0004", "-1E16", "1,5E-0005"). EConvertError for
// any other text. EOverflow when the number lies beyond a Double, except for the largest Double
// written to fewer digits ("1.798E0308"): a text that, less half a unit of its last digit, is still
// a Double reads as the largest Double, so that what the writer wrote reads back. Underflow is
// silent, as in strToFloat.
double strToFloatScientific(std::string_view text, char separator);

// Upper-case hexadecimal, at least `digits` digits with leading zeros (none added for digits <= 0);
// a negative value as its 64-bit two's complement (16 digits).
std::string intToHex(std::int64_t value, int digits);

// The hexadecimal digits (0-9, A-F, a-f) at the start of text, read as an unsigned number that
// stops before any digit that would carry it past 32 bits; the 32 bits then taken as signed. A
// text that does not start with a hexadecimal digit gives 0. Never fails.
std::int32_t hexPrefixToInt32(std::string_view text);

// The 64-bit two's complement value of a text that starts with exactly 16 hexadecimal digits: what
// intToHex writes, padded to 16 digits, for a value outside the signed 32-bit range. Any other text
// gives nothing (shorter and longer runs are hexPrefixToInt32's).
std::optional<std::int64_t> hexRunToInt64(std::string_view text);

// text without the leading and trailing bytes of code 32 and below (blanks, control characters).
std::string_view trim(std::string_view text);

} // namespace platform
