#pragma once
/// @file VYKSpinEdit.h
/// The numeric spin edit TVYKSpinEdit for Qt 6 Widgets.

#include "vykspinedit_export.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QString>
#include <QValidator>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class TVYKSpinEditPrivate;

/**
 * @brief A numeric spin edit for Qt Widgets: a line edit holding one floating-point number in a
 * range, with up-down arrows, a gauge strip and a drop-down track bar.
 *
 * The edit holds one number within #MinValue..#MaxValue, written with #Precision decimals (or in
 * the general format, or in hexadecimal, see #HexaDecimal) and an optional unit (#ValueUnit). The
 * up-down arrows, the cursor keys, PageUp/PageDown and the mouse wheel (while focused) step it by
 * #Increment; a gauge strip along the bottom edge shows where it lies in its range and sets it when
 * dragged; a drop button opens a track bar beside the control to drag it.
 *
 * @code
 * #include <VYKSpinEdit.h>
 *
 * auto* level = new TVYKSpinEdit(this);    // text "0.00" after construction
 * level->setRange(0, 255);
 * level->setPrecision(2);                  // in hexadecimal: at least two digits
 * level->setHexaDecimal(true);
 * level->setValue(200);                    // text "C8"; 5 would be "05"
 * level->setKeyboardTracking(false);       // typing tells valueChanged() when the user is done
 * connect(level, &TVYKSpinEdit::valueChanged, this, &Mixer::setLevel);
 * @endcode
 *
 * @par The text is the store of the value
 * There is no cached number: every read of Value() parses the text. While the user edits, nothing
 * rewrites the number. With a unit the user edits the number only, as in a QDoubleSpinBox with a
 * suffix: the caret and the selection stay before the unit (End goes to the number's end,
 * select-all selects the number), and an edit that reaches the unit anyway keeps its number with
 * the unit written after it ("1" becomes "1 mm", "12." becomes "12. mm").
 * @par
 * The text is corrected when the user is done: on every focus-out (another field, another window,
 * the dialog closing) and on Return, before returnPressed() and editingFinished() reach you; and
 * when the program reads Value(), Position() or property("Value"). An empty or unreadable text
 * becomes #MinValue, an out-of-range one the nearer bound; that rewrite raises #OnChange like any
 * other change of the text. A sign or a separator alone ("-", ".", "-.") reads as 0 before the
 * range step, and is written as that number when the user is done. A readable text in range stays
 * as typed ("42" stays "42", where QDoubleSpinBox writes "42.00"). A program's read that rewrites
 * the text while the field has the focus leaves it selected, so the next typed character replaces
 * it. What the control reads only to show something (the gauge strip, the popup, accessibility
 * clients, the size hints, the const value()) never rewrites the text.
 * @par
 * Writing the text already there (setText(), or a value, range, precision or unit that formats to
 * the same text) changes nothing: the caret, the selection and undo stay.
 *
 * @par Signals
 * - #OnChange: every change of the text (typed, stepped, set; one edit of the user is one change,
 *   the unit put back included), and again when a write of Value requests a value other than the
 *   one before, even when clamping leaves the text as it was.
 * - valueChanged(double): once whenever a read would now give another value than at its last
 *   emission (typing, steps, setValue(), a range, unit, precision or hexadecimal change), however
 *   many times the text was written on the way; after the text it reports. While the user edits,
 *   only a text that reads as a number tells its value (typing "-7.5" tells -7 and -7.5): an
 *   emptied field, a lone sign or separator tells nothing until the user is done and the text is
 *   corrected, as QDoubleSpinBox's Intermediate texts.
 * - textChanged(const QString&) (QLineEdit's): every change of the text, also while
 *   #keyboardTracking is off and also when only the format changes (decimals, unit, prefix), where
 *   QDoubleSpinBox's fires only with a new value. The last one a receiver gets is always the text
 *   the field holds.
 * - textEdited(const QString&) (QLineEdit's): only for the user's own editing (typing, paste, cut,
 *   drop, undo), not for steps or the program's writes.
 * - returnPressed() and editingFinished() (QLineEdit's): Return or Enter, after the text has been
 *   corrected; editingFinished() also on every focus-out, edited or not, once, as QDoubleSpinBox's
 *   (but for the edit's own context menu and the control's popup, which keep the user in it).
 * @par
 * Neither #OnChange nor valueChanged() fires while a form is loading (FormLoading).
 *
 * @par Typing, pasting and the keys
 * Editing keys work as in any line edit (Delete, Backspace, Home/End, the arrows, Shift+Delete cut
 * and Shift+Insert paste). Every edit is asked of validate(), as QDoubleSpinBox's validator asks
 * it: an edit that would turn a number unreadable is refused, so a slip keeps what was typed
 * ("12..5" gives 12.5: the second separator is refused; so are a second sign, a sign after a
 * digit, a blank inside the number, a letter, and in hexadecimal anything but its digits; an 'E'
 * is refused in decimal, so typed texts hold no exponent). Typed digits of the locale's numbering
 * system (Arabic-Indic in ar_EG) are entered as ASCII digits. A paste or drop loses the white
 * space around it (the line break of a spreadsheet cell) and the locale's group separators
 * between its digits ("1,234.50" enters as "1234.50"), and is refused whole when it leaves the
 * number unreadable or brings a control character; a number copied with the control's own unit
 * after it is taken, and the field keeps its unit. Up and Down step by #Increment, PageUp/PageDown
 * and Ctrl+wheel by ten times it, also while #EditorEnabled is off or #ReadOnly on.
 * @par
 * The popup track bar opens with its thumb under the pointer and moves nothing until the pointer
 * moves along the track; a vertical one shows the larger values up and fills from its lower,
 * #MinValue end.
 *
 * @par Numbers
 * Numbers are written and read with one decimal separator for every spin edit (see
 * DecimalSeparator()). Every text the control writes reads back as the value it shows: the
 * exponent forms of the general format (#Precision -1: 12345 is "1.235E0004", which reads 12350)
 * and of very large fixed values ("1E20"), the largest double ("1.798E0308"), the infinities
 * ("INF", "-INF"), and units that hold digits, separators or an 'E' ("12.50 5" reads 12.5).
 * @par
 * A bound the format cannot show exactly is written rounded: with #MinValue 0.005 and two decimals
 * an emptied text becomes "0.01" and reads 0.01 from then on. When the rounding falls outside the
 * range (#MinValue 0.004 shows as "0.00"), every read gives the bound on that side: the bound
 * itself, or the other one when both lie within one rounding unit (range 0.25..0.4 with no
 * decimals shows "0", which reads as 0.25).
 *
 * @par In a layout
 * sizeHint() and minimumSizeHint() give room for the widest text of the range (#MinValue and
 * #MaxValue in the current format, with the unit, as QAbstractSpinBox's do), the button panel and
 * the gauge strip, and at least MinimumHeight(); the height policy is fixed. Inside a layout the
 * control never resizes itself (not for its minimum height, nor for #AutoSize), so it never grows
 * over the next row; outside layouts a height below MinimumHeight() is raised to it. In a
 * QFormLayout its text sits on the label's baseline. Give it a caption as any line edit gets one:
 * QFormLayout::addRow("&Thickness:", edit), or a QLabel of your own with QLabel::setBuddy(edit);
 * #EditLabelCaption is for forms laid out at fixed positions.
 *
 * @par Looks
 * Right to left, the button panel moves to the left end and the gauge strip fills from the right.
 * The mouse shows the arrow cursor over the edit, also after #ReadOnly changes. The button panel,
 * the arrows, the drop button and the gauge strip are parts of the one widget, as QDoubleSpinBox's
 * arrows are: rectangles that the control places (by the original component's geometry), paints
 * through its style with itself as the widget, and hit-tests itself. So findChild<QWidget*>() and
 * childAt() find none of them, and what styles a QDoubleSpinBox styles them:
 * - The arrows are the style's spin-box buttons (QStyle::CC_SpinBox): in Fusion, Windows or any
 *   other style they look like a QDoubleSpinBox's of the same size, with its hover, pressed and
 *   disabled looks (an arrow that cannot step further looks disabled).
 * - A style sheet reaches them by the spin box's sub-controls up-button, down-button, up-arrow
 *   and down-arrow (`TVYKSpinEdit::up-button { ... }`), with `:hover`, `:pressed` and
 *   `:disabled`. With #UpDownOrientation horizontal the pair has no spin-box sub-control: the
 *   arrows take left-arrow and right-arrow, their buttons stay the style's own.
 * - The drop button is the style's flat tool button with the track bar's glyph, drawn in the
 *   palette's ButtonText; a style sheet has no sub-control for it, so it stays the style's own
 *   under one (style it through the palette).
 * - A rule on the spin edit itself (`TVYKSpinEdit { border: ...; background: ...; padding: ... }`,
 *   or a `QLineEdit` rule) frames and fills the whole field, the parts inside it, as it frames a
 *   QDoubleSpinBox; it is not drawn again on each button. The parts keep their place inside the
 *   edit's frame whatever the border's width.
 * - The text never runs under the panel: the edit's text margins end where the panel begins, on
 *   whichever side it stands, in every alignment.
 *
 * The mouse works as on QDoubleSpinBox's arrows: a held arrow steps once, then after the style's
 * delay at its rate while the pointer stays on it; the part pressed keeps the mouse until the
 * release. A press that loses its release (a right click and its menu, the control disabled or
 * hidden, its window hidden or unmapped, another window taking the focus, the control deleted)
 * stops the repeat and closes the popup at once. Screen readers see the arrows ("Step up", "Step
 * down") and the drop button ("Track bar") as the spin box's children, where the parts lie.
 *
 * @par Errors
 * The control reports what fails inside Qt's event handling (a key, a click, a wheel turn, a
 * resize, a paint; through the meta-object a property read, or a write of #GaugeHeight or
 * #TrackBarEnabled) through setErrorHandler()'s handler and goes on; no exception leaves through
 * Qt's code. An exception thrown by a slot connected to #OnChange or valueChanged() counts too:
 * when the user caused the change, it is reported once and the operation that raised it ends
 * there; when your own call (setValue(), setText(), ...) caused it, it leaves that call, as a C++
 * exception does. Position(), setGaugeHeight() and setTrackBarEnabled() throw as their entries say.
 *
 * @par In QDoubleSpinBox's place
 * A form written for QDoubleSpinBox keeps its code when the class is renamed: the names a Qt
 * developer knows are here as aliases of the control's own.
 * - value(), setValue(double): #Value. value() is const: it reads what Value() reads without
 *   correcting the text.
 * - minimum(), maximum(), setMinimum(), setMaximum(), setRange(): #MinValue, #MaxValue.
 * - singleStep(), setSingleStep(): #Increment.
 * - decimals(), setDecimals(): #Precision; -1 is the general format.
 * - suffix(), setSuffix(): #ValueUnit, with one blank before the unit: setSuffix(" mm") and
 *   setSuffix("mm") both show "3.00 mm".
 * - stepBy(int): the arrows' step; it stops at the ends, and the focus stays where it is.
 * - cleanText(): the number without the unit.
 * - #keyboardTracking: off, valueChanged() comes once when editing ends or a step or a program's
 *   write changes the value.
 * - prefix(), #wrapping, #specialValueText, #buttonSymbols, #accelerated, #correctionMode,
 *   #stepType, #showGroupSeparator, interpretText(), hasAcceptableInput(), stepEnabled(),
 *   textFromValue() and valueFromText(), with QAbstractSpinBox's own enum types, so the same
 *   code compiles against both classes. The control itself goes through stepEnabled(),
 *   textFromValue() and valueFromText(): a subclass overriding them changes how the arrows look
 *   and repeat, and what is shown and read.
 * - Ctrl+wheel: ten increments, as PageUp/PageDown.
 * - property("value"), QSettings keys: #value, which reads and writes #Value; forms store only
 *   Value.
 * @par
 * Where the two differ, this control's rules hold: stepping stops at the ends unless #wrapping is
 * on, a NaN written becomes #MinValue, decimals() is -1 in the general format, and the text is the
 * store of the value.
 * @par
 * What cannot match, the control being a QLineEdit and not a QAbstractSpinBox:
 * - qobject_cast<QAbstractSpinBox*>(edit) and inherits("QAbstractSpinBox") give null and false:
 *   cast to TVYKSpinEdit, or find spin boxes of both kinds by what they offer (the "value"
 *   property, the valueChanged(double) signal).
 * - findChild<QLineEdit*>() and QAbstractSpinBox's lineEdit() have no counterpart: the control is
 *   the line edit itself, so use it directly (setAlignment(), selectAll(), setCursorPosition()).
 * - The user property is #Value, not "value": QDataWidgetMapper and item delegates bind it
 *   without change; code that names the user property by its name asks for "Value" (or for
 *   "value", which is here too).
 * - stepEnabled() is public here and protected in QAbstractSpinBox; an override declared in
 *   either section compiles against both.
 *
 * @par Names
 * What the control took over from the original component keeps that component's PascalCase names
 * (#Value, #MinValue, #TrackBarEnabled, MinimumHeight(), #OnChange; a setter is setValue()); the
 * additions in Qt's manner, QDoubleSpinBox's names among them, are camelCase (value(), setRange(),
 * stepBy(), valueChanged(), #keyboardTracking). setText(), setValue(), stepUp(), stepDown(),
 * paste() and cut() are slots, so Designer's signal/slot editor and string-based connections reach
 * them.
 *
 * @par Through a QLineEdit pointer
 * QLineEdit's setText(), setMaxLength(), setValidator(), paste() and cut() are not virtual: called
 * through a QLineEdit pointer they bypass this class's versions. Calls on a TVYKSpinEdit, by name
 * through the meta-object, from uic-generated code and through string-based connections reach them.
 */
class VYKSPINEDIT_EXPORT TVYKSpinEdit : public QLineEdit {
    Q_OBJECT
    // Declared in the order a stored layout applies them: Designer writes the changed ones into .ui
    // files in this order. Value and Position are stored as well, since a value set in Designer
    // marks no other property as changed and would otherwise be lost on saving.

    /// Select the whole text when the control takes the focus (but for a mouse press on the edit),
    /// after every step, and when a drag on the gauge strip or the track bar ends. Default on.
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE setAutoSelect)
    /// The height follows the font: set when the control is made and on every font change, at
    /// least MinimumHeight(). Inside a layout the layout sets the height, from sizeHint(). Default
    /// on.
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    /// QLineEdit's readOnly. The arrows, keys, gauge and track bar still step a read-only control;
    /// typing, paste and cut do nothing on every path. Default off.
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
    /// QLineEdit's text, written through this class's setText(). "0.00" after construction.
    Q_PROPERTY(QString Text READ text WRITE setText)
    /// The caption of a label placed #LabelSpacing pixels beside the control (#LabelPosition), in
    /// its parent, that moves, shows and hides with it: for forms laid out at fixed positions (in a
    /// layout, use the layout's label). No label is made before a caption is set or EditLabel()
    /// asks for it; while the caption is empty the label is hidden. It never takes the mouse, so
    /// whatever lies under it keeps its clicks. Empty by default.
    Q_PROPERTY(QString EditLabelCaption READ EditLabelCaption WRITE setEditLabelCaption)
    /// The distance in pixels between the #EditLabelCaption label and the control. Default 3.
    Q_PROPERTY(int LabelSpacing READ LabelSpacing WRITE setLabelSpacing)
    /// Where the #EditLabelCaption label stands: above the control (lpAbove, the default), below
    /// it, or left or right of it; it follows the control's moves and resizes.
    Q_PROPERTY(TLabelPosition LabelPosition READ LabelPosition WRITE setLabelPosition)
    /// The most characters the user may type, paste or drop into the text; 0 (the default) is no
    /// limit, so a paste of a megabyte is kept whole. The unit the control writes after the number
    /// does not count. Texts the control or the program writes are never cut; a paste that does
    /// not fit is refused whole. Declared in place of QLineEdit's maxLength.
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
    /// #maxLength under the name a stored form gives it.
    Q_PROPERTY(int MaxLength READ maxLength WRITE setMaxLength)

    /// Off: typing, paste and cut are refused on every path (the paste() and cut() slots
    /// included); the arrows, cursor keys, gauge and track bar still step the value. Default on.
    Q_PROPERTY(bool EditorEnabled READ EditorEnabled WRITE setEditorEnabled)
    /// The text holds the integer part of the value in hexadecimal, with at least #Precision
    /// digits, and a value outside the signed 32-bit range with 16: a negative one as its 64-bit
    /// two's complement ("-2" is "FFFFFFFFFFFFFFFE"), 3e9 as "00000000B2D05E00". A run of 16 digits
    /// reads as 64 bits, any other as a 32-bit number ("FFFFFFFF" is -1), so every value up to 2^63
    /// reads back; beyond it the text stays at "7FFFFFFFFFFFFFFF". Only 0-9 and A-F can be typed.
    /// The text is not rewritten when this changes: the mode applies from the next format or read.
    /// Default off.
    Q_PROPERTY(bool HexaDecimal READ HexaDecimal WRITE setHexaDecimal)
    /// Written after the number and one blank ("3.50 mm"); empty by default. Changing it keeps the
    /// value as read under the old unit ("3 m2" becomes "3", not "32") and rewrites the text.
    Q_PROPERTY(QString ValueUnit READ ValueUnit WRITE setValueUnit)
    /// The step of the arrows, cursor keys and wheel; PageUp/PageDown and Ctrl+wheel step ten
    /// times it. Any value, 0 and negative ones too. Default 1.
    Q_PROPERTY(double Increment READ Increment WRITE setIncrement)
    /// Above 0, values set with the gauge strip or the track bar (clicks and drags) snap to its
    /// multiples, counted from 0. Default 0.
    Q_PROPERTY(double IncrementGauge READ IncrementGauge WRITE setIncrementGauge)
    /// Strictly inside the gauge's range, the strip fills from this value to the value, with a
    /// marker line at it. Default 0.
    Q_PROPERTY(double GaugeAroundCenter READ GaugeAroundCenter WRITE setGaugeAroundCenter)
    /// The upper bound of the range; default 100. The bounds are not kept in order: either may be
    /// written past the other (every read then gives #MaxValue, and the text shows it). Writing a
    /// bound rewrites a text that falls outside it, and valueChanged() follows when the value read
    /// changes. setRange() sets both at once.
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
    /// The lower bound of the range, as #MaxValue; default 0. An empty or unreadable text reads as
    /// it.
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
    /// The upper end of the range the gauge strip shows; while both it and #GaugeMinValue are 0
    /// (the default) the strip shows #MinValue..#MaxValue.
    Q_PROPERTY(double GaugeMaxValue READ GaugeMaxValue WRITE setGaugeMaxValue)
    /// The lower end of the gauge strip's range (see #GaugeMaxValue). Default 0.
    Q_PROPERTY(double GaugeMinValue READ GaugeMinValue WRITE setGaugeMinValue)
    /// The value: read from the text, which a read may correct (see the class's description), and
    /// written clamped to the range (setValue()). Default 0. The user property, notified by
    /// valueChanged(): QDataWidgetMapper and item delegates bind it.
    Q_PROPERTY(double Value READ metaValue WRITE setValue NOTIFY valueChanged USER true)
    /// The value truncated toward zero. Through the meta-object (Designer, QDataWidgetMapper, QML,
    /// property()) it never throws: it gives the value limited to the 32-bit range; the C++
    /// Position() throws beyond it. Default 0.
    Q_PROPERTY(int Position READ metaPosition WRITE setPosition)
    /// The gauge strip's colour at the low end of the range (in around-centre mode: at the centre),
    /// as a #TColor; rgb() makes one. Default clHighlight.
    Q_PROPERTY(uint GaugeBeginColor READ GaugeBeginColor WRITE setGaugeBeginColor)
    /// The gauge strip's colour at the high end of the range (in around-centre mode: at both ends),
    /// blended from #GaugeBeginColor along the strip. Default clHighlight.
    Q_PROPERTY(uint GaugeEndColor READ GaugeEndColor WRITE setGaugeEndColor)
    /// The track bar's length in pixels, limited to 50..300, used from its next opening. Default
    /// 150.
    Q_PROPERTY(int TrackBarWidth READ TrackBarWidth WRITE setTrackBarWidth)
    /// -1: the general number format; 0..6: that many decimals; in hexadecimal, the least number of
    /// digits. Limited to -1..6; a write rewrites the text in the new format. Default 2.
    Q_PROPERTY(int Precision READ Precision WRITE setPrecision)
    /// The track bar opens below the drop button (trHorizontal, the default) or to its right
    /// (trVertical, larger values up).
    Q_PROPERTY(TTrackBarOrientation TrackBarOrientation READ TrackBarOrientation WRITE
                   setTrackBarOrientation)
    /// The arrows one above the other (udVertical, the default) or side by side (udHorizontal); the
    /// new width is laid out at the following resizes.
    Q_PROPERTY(TUDOrientation UpDownOrientation READ UpDownOrientation WRITE setUpDownOrientation)
    /// Shows the drop button and its track bar. Default on.
    Q_PROPERTY(bool TrackBarEnabled READ TrackBarEnabled WRITE metaSetTrackBarEnabled)
    /// The gauge strip's height in pixels; a larger one is laid out within the present height,
    /// and the control grows to the new MinimumHeight() at its next resize. Default 5.
    Q_PROPERTY(int GaugeHeight READ GaugeHeight WRITE metaSetGaugeHeight)
    /// Off: typing and pasting change the value without valueChanged(), which comes once when
    /// editing ends (Return, leaving the control) or a step or a program's write changes the value,
    /// as QAbstractSpinBox's keyboardTracking does. #OnChange and textChanged() still follow every
    /// change of the text. Default on.
    Q_PROPERTY(bool keyboardTracking READ keyboardTracking WRITE setKeyboardTracking)
    /// Written before the number ("$" gives "$3.00"; with a unit "$3.00 mm"); every reading skips
    /// it and the caret stays after it, as QAbstractSpinBox keeps its prefix. Changing it keeps the
    /// value and rewrites the text. Empty by default.
    Q_PROPERTY(QString prefix READ prefix WRITE setPrefix)
    /// On: a step up from #MaxValue goes to #MinValue and a step down from #MinValue to #MaxValue,
    /// as QAbstractSpinBox's wrapping; a step that would pass an end still stops there first. Off
    /// (the default): steps stop at the ends.
    Q_PROPERTY(bool wrapping READ wrapping WRITE setWrapping)
    /// Shown alone (without prefix and unit) while the value is #MinValue, and read as #MinValue:
    /// an emptied or unreadable text becomes it when the user is done. Empty (the default): none.
    Q_PROPERTY(QString specialValueText READ specialValueText WRITE setSpecialValueText)
    /// QAbstractSpinBox::UpDownArrows (the default): the style's arrows; PlusMinus: the style's
    /// plus and minus signs in their place; NoButtons: no arrows (the panel goes too while
    /// #TrackBarEnabled is off, and the text takes its room). The keys and the wheel still step.
    Q_PROPERTY(
        QAbstractSpinBox::ButtonSymbols buttonSymbols READ buttonSymbols WRITE setButtonSymbols)
    /// On: a held arrow steps faster the longer it is held, as QAbstractSpinBox's accelerated.
    /// Default off.
    Q_PROPERTY(bool accelerated READ isAccelerated WRITE setAccelerated)
    /// What an unreadable, incomplete or out-of-range text becomes when the user is done:
    /// QAbstractSpinBox::CorrectToNearestValue (the default) is the control's own correction (see
    /// the class's description); CorrectToPreviousValue puts back the last value the text held
    /// that needed no correction.
    Q_PROPERTY(
        QAbstractSpinBox::CorrectionMode correctionMode READ correctionMode WRITE setCorrectionMode)
    /// QAbstractSpinBox::DefaultStepType (the default): steps of #Increment;
    /// AdaptiveDecimalStepType: steps of one power of ten below the value's magnitude, at least one
    /// unit of the last decimal shown, as QDoubleSpinBox's (1100 steps by 100, 100 steps down to
    /// 99).
    Q_PROPERTY(QAbstractSpinBox::StepType stepType READ stepType WRITE setStepType)
    /// On: fixed and general numbers are written with a group separator between every three
    /// digits of the integer part (',' beside the decimal separator '.', else '.'), which readings
    /// and typing skip. Default off.
    Q_PROPERTY(bool showGroupSeparator READ isGroupSeparatorShown WRITE setGroupSeparatorShown)
    /// hasAcceptableInput(), under QAbstractSpinBox's name; not stored.
    Q_PROPERTY(bool acceptableInput READ hasAcceptableInput STORED false DESIGNABLE false)
    /// #Value under QDoubleSpinBox's name, for code that finds it by name (property("value"),
    /// QSettings keys). Not stored in forms: Value is.
    Q_PROPERTY(double value READ metaValue WRITE setValue NOTIFY valueChanged
                   STORED false DESIGNABLE false)

public:
    /// Where the track bar opens (#TrackBarOrientation). Unscoped, so that uic's code for what
    /// Designer writes ("TVYKSpinEdit::trVertical") compiles;
    /// TVYKSpinEdit::TTrackBarOrientation::trVertical names the same.
    enum TTrackBarOrientation { trHorizontal, trVertical };
    /// @var trHorizontal
    /// The track bar opens below the drop button.
    /// @var trVertical
    /// The track bar opens to the right of the drop button, larger values up.
    Q_ENUM(TTrackBarOrientation)
    /// How the arrows stand (#UpDownOrientation).
    enum TUDOrientation { udHorizontal, udVertical };
    /// @var udHorizontal
    /// The arrows side by side.
    /// @var udVertical
    /// The arrows one above the other.
    Q_ENUM(TUDOrientation)

    /// A colour: 0x00BBGGRR is a direct colour (red in the low byte); 0xFF0000nn names a colour of
    /// the palette, resolved when the strip is painted.
    using TColor = std::uint32_t;
    /// The palette's QPalette::Base.
    static constexpr TColor clWindow = 0xFF000005;
    /// The palette's QPalette::WindowText.
    static constexpr TColor clWindowText = 0xFF000008;
    /// The palette's QPalette::Highlight: the gauge strip's default colours.
    static constexpr TColor clHighlight = 0xFF00000D;
    /// The palette's QPalette::Button.
    static constexpr TColor clBtnFace = 0xFF00000F;
    /// The direct colour of the given components: rgb(255, 0, 0) is 0x000000FF, red.
    static constexpr TColor rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        return TColor{red} | (TColor{green} << 8) | (TColor{blue} << 16);
    }

    /// Receives the message of every error the control reports (see setErrorHandler()).
    using ErrorHandler = std::function<void(const QString& message)>;

    /**
     * @brief While an object of this class lives, every spin edit counts as loading: #OnChange and
     * valueChanged() are not raised (the text, range and gauge still follow every write).
     *
     * Open one around a form's setupUi(): uic makes each control and sets its properties right
     * after, so a flag set on the control afterwards would come too late. Scopes nest; isLoading()
     * tells.
     * @code
     * {
     *     TVYKSpinEdit::FormLoading loading;
     *     ui.setupUi(this);   // the stored properties, applied without a signal
     * }
     * @endcode
     */
    class VYKSPINEDIT_EXPORT FormLoading {
    public:
        /// Opens the scope: from now on every spin edit counts as loading.
        FormLoading();
        /// Closes the scope; the last one closed ends the loading.
        ~FormLoading();
        /// A scope is not copied.
        FormLoading(const FormLoading&) = delete;
        /// A scope is not assigned.
        FormLoading& operator=(const FormLoading&) = delete;
    };

    /// Makes the control; its text is "0.00".
    explicit TVYKSpinEdit(QWidget* parent = nullptr);
    /// Deletes the control.
    ~TVYKSpinEdit() override;

    /// Installs the handler for reported errors; an empty one brings the default back, which writes
    /// the message as one line through qCritical() (logging category "vykspinedit", so
    /// QT_LOGGING_RULES can silence it). Returns the previous handler. For every spin edit of the
    /// program; call it on the user-interface thread.
    static ErrorHandler setErrorHandler(ErrorHandler handler);

    /// The decimal separator that every spin edit writes and reads. Until the program sets one, the
    /// first spin edit made takes QLocale()'s (call QLocale::setDefault() before to choose
    /// another).
    static QChar DecimalSeparator();
    /// Sets the separator of every spin edit and writes every control's text anew under it, the
    /// values unchanged. A separator that is not one ASCII character gives '.'. When handlers of
    /// #OnChange throw meanwhile, every text is still rewritten; the first exception then leaves
    /// this call, and each further one is reported through setErrorHandler()'s handler, so that
    /// every failure is told once.
    static void setDecimalSeparator(QChar separator);

    /// The label of #EditLabelCaption, in the control's parent; never nullptr: made when first
    /// asked for (or with the first caption), and hidden while its caption is empty.
    QLabel* EditLabel() const;
    ///@{
    /// Reads and writes #EditLabelCaption.
    QString EditLabelCaption() const;
    void setEditLabelCaption(const QString& caption);
    ///@}
    ///@{
    /// Reads and writes #LabelSpacing.
    int LabelSpacing() const;
    void setLabelSpacing(int spacing);
    ///@}
    ///@{
    /// Reads and writes #AutoSelect.
    bool AutoSelect() const;
    void setAutoSelect(bool on);
    ///@}
    ///@{
    /// Reads and writes #AutoSize.
    bool AutoSize() const;
    void setAutoSize(bool on);
    ///@}
    ///@{
    /// Reads and writes #maxLength.
    int maxLength() const;
    void setMaxLength(int length);
    ///@}
    ///@{
    /// A validator for what the user enters, asked after validate() and the length limit. None by
    /// default.
    const QValidator* validator() const;
    void setValidator(const QValidator* validator);
    ///@}

    /// Where the #EditLabelCaption label stands beside the control (#LabelPosition).
    enum TLabelPosition { lpAbove, lpBelow, lpLeft, lpRight };
    /// @var lpAbove
    /// Above the control, from its left edge.
    /// @var lpBelow
    /// Below the control, from its left edge.
    /// @var lpLeft
    /// Left of the control, centred on its height.
    /// @var lpRight
    /// Right of the control, centred on its height.
    Q_ENUM(TLabelPosition)
    ///@{
    /// Reads and writes #LabelPosition.
    TLabelPosition LabelPosition() const;
    void setLabelPosition(TLabelPosition position);
    ///@}
    /**
     * @brief What a text the user's edit would leave is, as QAbstractSpinBox::validate() says it.
     *
     * Every edit of the user (a typed character, an input method's commit, a paste, a drop, a
     * cut, a deletion) is asked here with the whole text it would leave, the unit included, and
     * is refused when the answer is QValidator::Invalid, unless the text before it was Invalid
     * too: a text the program wrote unreadable can still be mended, by edits that bring in only
     * what validate() does not refuse on its own. A typed key or a commit of several characters
     * keeps the characters that pass one by one. Texts the program writes and undo and redo are
     * not asked.
     *
     * The default gives Acceptable for a number, Intermediate for a text that typing can still
     * make one (empty, a lone sign or separator) and Invalid otherwise: a second separator or
     * sign, a sign after a digit, a blank inside the number, a character no number holds (in
     * hexadecimal anything but 0-9, A-F, a-f). Override it to accept more or less, and fixup() to
     * correct what it leaves Intermediate. pos is the caret before the edit. What it writes into
     * input or pos is not taken.
     */
    virtual QValidator::State validate(QString& input, int& pos) const;
    /**
     * @brief Corrects a text that validate() leaves Intermediate when the user is done with it
     * (Return, leaving the field), as QAbstractSpinBox::fixup() does.
     *
     * A text it makes Acceptable is written in the field; then the control's own correction
     * follows (an empty or unreadable text becomes #MinValue, an out-of-range one the nearer
     * bound, a lone sign or separator the number it reads as). The default changes nothing, as
     * QAbstractSpinBox's, leaving the text to that correction.
     */
    virtual void fixup(QString& input) const;

    ///@{
    /// Reads and writes #EditorEnabled.
    bool EditorEnabled() const;
    void setEditorEnabled(bool on);
    ///@}
    ///@{
    /// Reads and writes #HexaDecimal.
    bool HexaDecimal() const;
    void setHexaDecimal(bool on);
    ///@}
    ///@{
    /// Reads and writes #ValueUnit.
    QString ValueUnit() const;
    void setValueUnit(const QString& unit);
    ///@}
    ///@{
    /// Reads and writes #Increment.
    double Increment() const;
    void setIncrement(double step);
    ///@}
    ///@{
    /// Reads and writes #IncrementGauge.
    double IncrementGauge() const;
    void setIncrementGauge(double step);
    ///@}
    ///@{
    /// Reads and writes #GaugeAroundCenter.
    double GaugeAroundCenter() const;
    void setGaugeAroundCenter(double center);
    ///@}
    ///@{
    /// Reads and writes #MaxValue.
    double MaxValue() const;
    void setMaxValue(double v);
    ///@}
    ///@{
    /// Reads and writes #MinValue.
    double MinValue() const;
    void setMinValue(double v);
    ///@}
    /// Both bounds at once: the text is corrected once for the new range, and valueChanged() is
    /// emitted at most once. The bounds follow the rules of their setters (not kept in order).
    void setRange(double min, double max);
    ///@{
    /// Reads and writes #GaugeMaxValue.
    double GaugeMaxValue() const;
    void setGaugeMaxValue(double v);
    ///@}
    ///@{
    /// Reads and writes #GaugeMinValue.
    double GaugeMinValue() const;
    void setGaugeMinValue(double v);
    ///@}
    /// Reads the text as #Value, and may rewrite it (see the class's description).
    double Value();
    /// #Position: the value truncated toward zero. Throws std::runtime_error ("Range check error")
    /// when the value lies outside the 32-bit range, and ("Invalid floating point operation")
    /// beyond the 64-bit one. Reads the text as Value() does.
    std::int32_t Position();
    /// Writes #Value p, as setValue() does.
    void setPosition(std::int32_t p);
    ///@{
    /// Reads and writes #GaugeBeginColor.
    TColor GaugeBeginColor() const;
    void setGaugeBeginColor(TColor color);
    ///@}
    ///@{
    /// Reads and writes #GaugeEndColor.
    TColor GaugeEndColor() const;
    void setGaugeEndColor(TColor color);
    ///@}
    ///@{
    /// Reads and writes #TrackBarWidth.
    std::int32_t TrackBarWidth() const;
    void setTrackBarWidth(std::int32_t width);
    ///@}
    ///@{
    /// Reads and writes #Precision.
    std::int32_t Precision() const;
    void setPrecision(std::int32_t n);
    ///@}
    ///@{
    /// Reads and writes #TrackBarOrientation.
    TTrackBarOrientation TrackBarOrientation() const;
    void setTrackBarOrientation(TTrackBarOrientation orientation);
    ///@}
    ///@{
    /// Reads and writes #UpDownOrientation.
    TUDOrientation UpDownOrientation() const;
    void setUpDownOrientation(TUDOrientation orientation);
    ///@}
    /// Reads #TrackBarEnabled.
    bool TrackBarEnabled() const;
    /// Writes #TrackBarEnabled. Throws std::runtime_error ("Integer overflow") when the layout's
    /// arithmetic leaves the 32-bit range, as does setGaugeHeight().
    void setTrackBarEnabled(bool on);
    /// Reads #GaugeHeight.
    std::int32_t GaugeHeight() const;
    /// Writes #GaugeHeight; throws as setTrackBarEnabled() does.
    void setGaugeHeight(std::int32_t height);

    // QDoubleSpinBox's names, each the property beside it.
    /// What Value() reads, but without correcting the text: const, as QDoubleSpinBox's is.
    double value() const;
    ///@{
    /// QDoubleSpinBox's names for #MinValue.
    double minimum() const { return MinValue(); }
    void setMinimum(double min) { setMinValue(min); }
    ///@}
    ///@{
    /// QDoubleSpinBox's names for #MaxValue.
    double maximum() const { return MaxValue(); }
    void setMaximum(double max) { setMaxValue(max); }
    ///@}
    ///@{
    /// QDoubleSpinBox's names for #Increment.
    double singleStep() const { return Increment(); }
    void setSingleStep(double step) { setIncrement(step); }
    ///@}
    ///@{
    /// QDoubleSpinBox's names for #Precision; decimals() is -1 in the general format.
    int decimals() const { return Precision(); }
    void setDecimals(int decimals) { setPrecision(decimals); }
    ///@}
    /// The unit with the one blank the text puts before it: " mm" for #ValueUnit "mm", empty
    /// without a unit.
    QString suffix() const;
    /// Sets #ValueUnit: setSuffix(" mm") and setSuffix("mm") both set "mm". The text has exactly
    /// one blank between the number and the unit, where QDoubleSpinBox writes a suffix as given.
    void setSuffix(const QString& suffix);
    /// steps increments up (above 0) or down, stopping at the ends of the range as the arrows do,
    /// and selecting the text as they do (#AutoSelect); the focus stays where it is.
    void stepBy(int steps);
    /// The number of the text, without the unit and the blanks around it.
    QString cleanText() const;
    ///@{
    /// Reads and writes #keyboardTracking.
    bool keyboardTracking() const;
    void setKeyboardTracking(bool on);
    ///@}

    // QAbstractSpinBox's and QDoubleSpinBox's further members, each with Qt's meaning.
    ///@{
    /// Reads and writes #prefix.
    QString prefix() const;
    void setPrefix(const QString& prefix);
    ///@}
    ///@{
    /// Reads and writes #wrapping.
    bool wrapping() const;
    void setWrapping(bool on);
    ///@}
    ///@{
    /// Reads and writes #specialValueText.
    QString specialValueText() const;
    void setSpecialValueText(const QString& text);
    ///@}
    ///@{
    /// Reads and writes #buttonSymbols.
    QAbstractSpinBox::ButtonSymbols buttonSymbols() const;
    void setButtonSymbols(QAbstractSpinBox::ButtonSymbols symbols);
    ///@}
    ///@{
    /// Reads and writes #accelerated.
    bool isAccelerated() const;
    void setAccelerated(bool on);
    ///@}
    ///@{
    /// Reads and writes #correctionMode.
    QAbstractSpinBox::CorrectionMode correctionMode() const;
    void setCorrectionMode(QAbstractSpinBox::CorrectionMode mode);
    ///@}
    ///@{
    /// Reads and writes #stepType.
    QAbstractSpinBox::StepType stepType() const;
    void setStepType(QAbstractSpinBox::StepType type);
    ///@}
    ///@{
    /// Reads and writes #showGroupSeparator.
    bool isGroupSeparatorShown() const;
    void setGroupSeparatorShown(bool on);
    ///@}
    /// Takes the text as the user being done with it does (Return, leaving the field): corrects it
    /// by #correctionMode and emits valueChanged() when the value changed.
    void interpretText();
    /// True when the text is a number (or the #specialValueText) that reads as itself: in the
    /// range and complete. Hides QLineEdit's hasAcceptableInput(), which asks only the validator.
    bool hasAcceptableInput() const;
    /// Which steps can change the value now: both while #wrapping (but for an empty range), else
    /// up below #MaxValue and down above #MinValue. The arrows look disabled by it, and a held
    /// arrow repeats only the steps it allows (a press steps as the arrows always do). Unlike
    /// QAbstractSpinBox's, it is public and does not look at #ReadOnly: the arrows and keys step a
    /// read-only control.
    virtual QAbstractSpinBox::StepEnabled stepEnabled() const;
    /// The number's text for a value, without #prefix and unit: every text the control writes
    /// takes its number from here. By default the #Precision, #HexaDecimal and
    /// #showGroupSeparator format. A subclass that overrides it should override valueFromText()
    /// to read it back.
    virtual QString textFromValue(double value) const;
    /// The value of a number's text (the text without #prefix, unit and the blanks around them):
    /// every reading goes through here. A NaN is an unreadable text. By default the control's own
    /// reading. As QDoubleSpinBox does, the control keeps the reading of the last text it read
    /// until the text or a setting of the format or range changes, and it keeps the text of the
    /// last value it formatted alike: an override of either gives the same value for the same
    /// text and the same text for the same value.
    virtual double valueFromText(const QString& text) const;

    /// True while the control is loading (see FormLoading).
    bool isLoading() const;

    /// The smallest height the control allows for its font and #GaugeHeight: a lower height is
    /// raised to it outside layouts.
    std::int32_t MinimumHeight() const;

    /// Room for the widest text of the range in the current format, with the unit, the button
    /// panel and the gauge strip (see "In a layout" in the class's description).
    QSize sizeHint() const override;
    /// The width of sizeHint(), and MinimumHeight().
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    /// Writes the text; the text already there changes nothing (the caret, the selection and undo
    /// stay). A different text raises #OnChange before this returns, and valueChanged() when the
    /// value read changes.
    void setText(const QString& text);
    /// Writes the value clamped to the range (a NaN becomes #MinValue), formatted in the current
    /// format. #OnChange is raised for the new text, and again when the requested value differs
    /// from the value before (even when clamping left the text as it was); valueChanged() once when
    /// the value read changes.
    void setValue(double v);
    ///@{
    /// One #Increment up or down, stopping at the ends of the range, as the arrows do.
    void stepUp();
    void stepDown();
    ///@}
    ///@{
    /// QLineEdit's paste() and cut(), under the control's rules for a paste (see the class's
    /// description). Like the keys, the context menu, middle click and drop, these do nothing while
    /// the control is not editable (#EditorEnabled off or #ReadOnly on).
    void paste();
    void cut();
    ///@}

Q_SIGNALS:
    /// Every change of the text, typed or written, and every write of #Value whose requested value
    /// differs from the value before; not while loading. sender is the control.
    void OnChange(TVYKSpinEdit* sender);
    /// The value a read gives has changed since the last emission: once per real change, however
    /// many times the text was written, whether the user or the program changed it, after the text
    /// that shows it. Not while loading.
    void valueChanged(double value);

protected:
    ///@{
    /// Qt's event handlers, through which the control takes its keys, mouse, focus, drops and
    /// input method. A subclass that overrides one calls this class's version, as it would
    /// QLineEdit's.
    bool event(QEvent* event) override;
    /// Keeps the control's own handling of textChanged() after every receiver connected to it,
    /// however late they connect: #OnChange and valueChanged() come after textChanged() reaches
    /// them.
    void connectNotify(const QMetaMethod& signal) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    ///@}
    /// Paints the frame, the text, the arrows, the drop button and the gauge strip. The frame comes
    /// from a cache the spin edits share, as QAbstractSpinBox's does in Qt's styles; the text is
    /// QLineEdit's.
    void paintEvent(QPaintEvent* event) override;
    /// QLineEdit's frame option; while the frame is painted from the shared cache, the option that
    /// QLineEdit's own paint gets has no frame and a transparent base, so that it draws only the
    /// text.
    void initStyleOption(QStyleOptionFrame* option) const override;
    ///@{
    /// Qt's event handlers, through which the control takes its keys, mouse, focus, drops and
    /// input method. A subclass that overrides one calls this class's version, as it would
    /// QLineEdit's.
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    ///@}

private:
    // The meta-object's accessors: they report what fails instead of throwing into the caller,
    // which is Qt's code (Designer's property editor, QDataWidgetMapper, QML).
    double metaValue();
    int metaPosition();
    void metaSetTrackBarEnabled(bool on);
    void metaSetGaugeHeight(int height);

    friend class TVYKSpinEditPrivate;
    const std::unique_ptr<TVYKSpinEditPrivate> d;
};
