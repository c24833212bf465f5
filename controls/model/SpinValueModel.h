#pragma once
// The spin edit's value model: the number held in the edit's text, its range and format, and the
// rules every setting follows when it is written. No window is needed: the model talks to its
// control only through SpinControl.

#include "platform/core/NumberInput.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vyk {

class SpinValueModel;

// What the value model needs from the control that shows its text.
class SpinControl {
public:
    // The edit's text, UTF-8.
    virtual std::string text() const = 0;
    // Writing the text already there changes and notifies nothing. Writing a different text
    // stores it and runs SpinValueModel::change() before returning.
    virtual void setText(const std::string& text) = 0;
    // The caret position (byte offset into the UTF-8 text).
    virtual int selStart() const = 0;
    virtual void setSelStart(int position) = 0;
    // True while a stored layout is being applied.
    virtual bool isLoading() const = 0;
    // OnChange, with the control as sender.
    virtual void notifyChange() = 0;
    // Repaint the gauge strip at once.
    virtual void repaintGauge() = 0;
    virtual bool isPopupVisible() const = 0;
    // The value changed while the popup is open: its track bar follows it.
    virtual void trackValueInPopup() = 0;
    // The number's text for a value, and the value of a number's text (the text without the
    // prefix, the unit and the blanks around it; nothing when it is unreadable). Every format and
    // read goes through these; by default they are the model's own numberText and numberValue.
    virtual std::string textFromValue(double v, const SpinValueModel& model) const;
    virtual std::optional<double> valueFromText(const std::string& number,
                                                const SpinValueModel& model) const;

protected:
    ~SpinControl() = default;
};

// Who changed the edit's text: the program or the model writing it, or the user editing it
// (typing, paste, drop, undo, an assistive tool).
enum class TextChange { Written, Edited };

class SpinValueModel {
public:
    explicit SpinValueModel(SpinControl& control)
        : control_(control) {}
    SpinValueModel(const SpinValueModel&) = delete;
    SpinValueModel& operator=(const SpinValueModel&) = delete;

    // Settings, with the rules their setters follow documented where they are enforced.
    bool editorEnabled() const { return editorEnabled_; }
    void setEditorEnabled(bool on) { editorEnabled_ = on; }
    bool hexaDecimal() const { return hexaDecimal_; }
    void setHexaDecimal(bool on) {
        hexaDecimal_ = on;
        forgetTexts();
    }
    const std::string& valueUnit() const { return valueUnit_; }
    void setValueUnit(const std::string& unit);
    double increment() const { return increment_; }
    void setIncrement(double step) { increment_ = step; }
    double maxValue() const { return maxValue_; }
    void setMaxValue(double v);
    double minValue() const { return minValue_; }
    void setMinValue(double v);
    // Both bounds in one step: the text is corrected once, from the value read under both.
    void setRange(double min, double max);
    double gaugeMaxValue() const { return gaugeMaxValue_; }
    void setGaugeMaxValue(double v);
    double gaugeMinValue() const { return gaugeMinValue_; }
    void setGaugeMinValue(double v);
    std::int32_t precision() const { return precision_; }
    void setPrecision(std::int32_t n);
    std::int32_t trackBarWidth() const { return trackBarWidth_; }
    void setTrackBarWidth(std::int32_t width);
    // Written before the number; every reading and the caret skip it. Changing it keeps the value
    // as read under the old prefix and rewrites the text.
    const std::string& prefix() const { return prefix_; }
    void setPrefix(const std::string& prefix);
    // Shown alone, without prefix and unit, while the value is the minimum; the text reads as the
    // minimum. Empty: none.
    const std::string& specialValueText() const { return specialValueText_; }
    void setSpecialValueText(const std::string& text);
    // Steps that pass an end stop there; from the end itself they go on at the other end.
    bool wrapping() const { return wrapping_; }
    void setWrapping(bool on) { wrapping_ = on; }
    // Fixed and general numbers written with the group separator between every three digits of
    // the integer part; readings skip it.
    bool groupSeparatorShown() const { return groupSeparatorShown_; }
    void setGroupSeparatorShown(bool on);
    // The group separator: ',' beside a '.' decimal separator, '.' beside any other.
    static char groupSeparator();

    // The value lives only in the text: a read parses it and may rewrite it. Only the program's
    // reads and the corrections when the user is done (exitClamp) take this one.
    double value();
    // What a read of value() gives now, without the rewriting: the read of everything that only
    // shows the value (the gauge, the popup, accessibility).
    double currentValue() const;
    // Writes the text for v, a value the text already reads as (the decimal separator changed):
    // the text changes, the value does not, so no notification beyond the text's own.
    void restate(double v);
    void setValue(double v);
    std::int32_t position();
    void setPosition(std::int32_t p);
    // A step of the arrows, cursor and page keys: the value moves by `increment` up or down and
    // stops at the end of the range it would pass; it never wraps to the other end.
    void step(bool up, double increment);
    // The step of an adaptive step from v: one power of ten below its magnitude (taken 1% smaller
    // when the step goes toward 0, so 100 steps down by 1), at least one unit of the last decimal
    // shown (1 in hexadecimal; 0.0001 in the general format).
    double adaptiveStep(double v, bool up) const;
    // Whether a step up or down can change the value `current` (wrapping: always, but for an empty
    // range).
    bool canStep(bool up, double current) const;

    // The model's own number text for a value (no prefix or unit) and its reading of a number
    // text: what the control's textFromValue and valueFromText give unless replaced.
    std::string numberText(double v) const;
    std::optional<double> numberValue(const std::string& number) const;

    // Every text formatValue writes reads back through value() as the value it shows (to the
    // format's rounding): exponent forms, the infinities ("INF", "-INF"), and in hexadecimal the
    // values outside the signed 32-bit range, written as 16 digits that read as 64 bits. (Beyond
    // 64 bits a hexadecimal text saturates; NaN is written "NAN", which reads as no number.)
    std::string formatValue(double v) const;
    std::string extractNumber(const std::string& text) const;
    double clampValue(double x) const;

    // Runs on every change of the edit's text. A written text with a unit is formatted anew when
    // its number ends in a digit; an edited one keeps its number as the user left it, with the
    // unit after it as the control writes it.
    void change(TextChange how);
    // The text an edit leaves: the number it starts with, a blank and the unit; nothing when it
    // holds no number.
    std::string withUnit(const std::string& text) const;
    // Runs when the user is done with the text: the control loses the focus, or Return. What
    // typing left without a number (validate() gives Intermediate) is written as the value it
    // reads as; a number in range stays as typed.
    void exitClamp();

    // What the text an edit would leave is (a keystroke, a paste, a drop, an input method's
    // commit, with the unit where the edit leaves it), under the present unit, separator and
    // mode, as QValidator::validate says it: a number; Intermediate when typing can still make
    // one (empty, a lone sign or separator); Invalid when no typing at its end does (a second
    // separator or sign, a sign after a digit, a blank inside the number, a character typing
    // refuses, a number beyond a Double).
    platform::InputState validate(const std::string& text) const;
    // Whether the control lets an edit turn the text `before` into `after`: refused only when it
    // would make an Invalid text of one that was not, so that a text the program wrote unreadable
    // can still be mended.
    bool acceptsEdit(const std::string& before, const std::string& after) const;
    // The number an Acceptable text reads as, before the range step (currentValue() gives it
    // brought into the range); nothing for an Intermediate or Invalid one. A change of the
    // value while the user types is one only when this gives a number.
    std::optional<double> typedNumber(const std::string& text) const;
    // Whether a text reads as itself: a complete number in the range (or the special value text),
    // which no correction would rewrite.
    bool isAcceptable(const std::string& text) const;

private:
    // What a read of a text gives, and the bound whose text it writes for a text that is empty,
    // unreadable or out of range.
    struct Reading {
        double value = 0;
        std::optional<double> rewrite;
    };
    Reading read(const std::string& text) const;
    Reading readAnew(const std::string& text) const;
    // Writes the text for v and notifies as a write of Value does, old being the value before.
    void writeValue(double v, double old);
    double decimalTextToValue(const std::string& text) const;
    // The value a text reads as before the range step; nothing when it is unreadable.
    std::optional<double> readBack(const std::string& text) const;
    // The text without the prefix (when it starts with it).
    std::string_view afterPrefix(std::string_view text) const;
    bool isSpecial(std::string_view text) const {
        return !specialValueText_.empty() && text == specialValueText_;
    }
    // Writes the text anew for the value as read before a change of the format.
    template <class Change> void reformat(Change&& change) {
        const double current = value();
        change();
        forgetTexts();
        writeValue(current, current);
    }
    // The reading of a bound's text written in place of the text: the value the text reads as from
    // then on.
    Reading boundReading(double bound) const;

    SpinControl& control_;
    // The last text read and what it read as, under the decimal separator of then, as
    // QDoubleSpinBox keeps its last text's value: the gauge, the arrows and every signal read the
    // same text many times between two edits. A reading that rewrites the text is not kept: the
    // text is about to go, and the reading kept is the one of the bound's text written in its
    // place (boundReading). Held flat, as every control holds one.
    struct LastRead {
        std::string text;
        double value = 0;
        char separator = 0;
        bool held = false;
    };
    mutable LastRead lastRead_;
    // The last value formatted and its text: a write formats the value its read rewrote to.
    struct LastFormat {
        std::uint64_t bits = 0;
        std::string text;
        char separator = 0;
        bool held = false;
    };
    mutable LastFormat lastFormat_;
    // Both are forgotten by every setting that changes a reading or a text.
    void forgetTexts() const {
        lastRead_.held = false;
        lastFormat_.held = false;
    }
    // Set while change() reformats the text; a change() nested inside only repaints and
    // notifies, so reversed bounds with a unit cannot bounce the text between them forever.
    bool reformatting_ = false;
    // Set while change() puts the unit back after an edit: the change() of that write is part of
    // the user's one edit, which the outer run repaints and notifies once.
    bool completing_ = false;
    double minValue_ = 0;
    double maxValue_ = 100;
    double gaugeMinValue_ = 0;
    double gaugeMaxValue_ = 0;
    std::string valueUnit_;
    std::string prefix_;
    std::string specialValueText_;
    bool wrapping_ = false;
    bool groupSeparatorShown_ = false;
    double increment_ = 1;
    bool editorEnabled_ = true;
    bool hexaDecimal_ = false;
    std::int32_t precision_ = 2;
    std::int32_t trackBarWidth_ = 150;
};

} // namespace vyk
