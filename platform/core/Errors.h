#pragma once
// The error types of the project. Their messages are shown to the user as they stand.

#include <stdexcept>
#include <string>

namespace platform {

// Base of every error the project raises on purpose.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A checked integer sum, difference or product left its type's range.
class EIntOverflow : public Error {
public:
    EIntOverflow()
        : Error("Integer overflow") {}
};

// A checked narrowing to a smaller integer type lost the value.
class ERangeError : public Error {
public:
    ERangeError()
        : Error("Range check error") {}
};

// A floating-point result too large for its type.
class EOverflow : public Error {
public:
    EOverflow()
        : Error("Floating point overflow") {}
};

class EZeroDivide : public Error {
public:
    EZeroDivide()
        : Error("Floating point division by zero") {}
};

// NaN produced or used where a number is needed, or a float too large for an integer.
class EInvalidOp : public Error {
public:
    EInvalidOp()
        : Error("Invalid floating point operation") {}
};

// A text that is not a number in the form the reader expects.
class EConvertError : public Error {
public:
    explicit EConvertError(const std::string& text)
        : Error("'" + text + "' is not a valid floating point value") {}
};

// An object used as a class it is not.
class EInvalidCast : public Error {
public:
    EInvalidCast()
        : Error("Invalid class typecast") {}
};

} // namespace platform
