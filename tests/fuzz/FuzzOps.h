#pragma once
// The operation codes of the fuzz targets' inputs, shared with the seed writer.

#include <cstdint>

namespace fuzz {

// number_text: the first byte, modulo 3.
enum class NumberTextMode : std::uint8_t { Texts = 0, Floats = 1, Hex = 2 };
// number_text, Floats: the form byte, modulo 3 (bit 2 of an Any form picks Fixed).
enum class FloatForm : std::uint8_t { SpinGeneral = 0, SpinFixed = 1, Any = 2 };

// arithmetic: one operation per byte, modulo Count, each followed by its operands.
enum class ArithmeticOp : std::uint8_t {
    CheckedInt32,
    CheckedInt64,
    Narrow,
    RoundAndTrunc,
    Divide,
    GaugePos,
    GaugeFraction,
    BlendChannel,
    GaugeBar,
    Snap,
    GaugeDrag,
    TrackBarRatio,
    TrackBarPosition,
    PopupSlide,
    PopupCorner,
    ValueAtThumbPixel,
    ThumbPixel,
    Count
};

// value_model: one operation per byte, modulo Count, each followed by its operands.
enum class ValueModelOp : std::uint8_t {
    Type,           // text, caret byte: the user's edit
    WriteText,      // text: the program's write of the text
    SetMinValue,    // number
    SetMaxValue,    // number
    SetPrecision,   // int32
    SetValueUnit,   // text
    SetHexaDecimal, // flag
    SetIncrement,   // number
    Step,           // flag: up or down, as the arrows and cursor keys step
    SetValue,       // number
    SetPosition,    // int32
    ReadValue,
    ReadPosition,
    ExitClamp,
    SetLoading,       // flag
    SetSeparator,     // flag: ',' or '.'
    SetPopupVisible,  // flag
    SetGaugeMinValue, // number
    SetGaugeMaxValue, // number
    Count
};

} // namespace fuzz
