#pragma once
// TVYKSpinEdit: a numeric spin edit for Qt Widgets.
//
// A line edit holding one floating-point number within MinValue..MaxValue, formatted with
// Precision decimals (or in the general format, or in hexadecimal) and an optional unit. Up-down
// arrows, the cursor keys, PageUp/PageDown and the mouse wheel (while focused) step it; a gauge
// strip along the bottom edge shows where it lies in its range and sets it when dragged; a drop
// button opens a track bar beside the control to drag it.
//
// The text is the only store of the value. Every read of Value() parses the text, and a read
// rewrites a text that is empty, unreadable or outside the range (to the nearer bound, MinValue
// for one that is not a number). Reading therefore changes the text at times, and then raises
// OnChange like any other change of the text.
//
// In a layout: the control's sizeHint() and minimumSizeHint() give room for the widest text of
// the range (as QAbstractSpinBox's do), the button panel and the gauge strip, at least
// MinimumHeight(), and its height policy is fixed.
// Give it a caption as any line edit gets one: QFormLayout::addRow("&Thickness:", edit), or a
// QLabel of your own with QLabel::setBuddy(edit). EditLabelCaption is the caption of forms laid
// out at fixed positions: a label placed LabelSpacing pixels above the control, in its parent,
// that moves, shows and hides with it. It is hidden while its caption is empty, and it never takes
// the mouse.
//
// Errors: the control reports what fails inside Qt's event handling (a key, a click, a resize, a
// paint; through the meta-object a property read, or a write of GaugeHeight or TrackBarEnabled)
// through setErrorHandler()'s handler and goes on; no exception leaves through Qt's code. An
// exception thrown by a slot connected to OnChange or valueChanged counts too: when the change came
// from the user, it is reported once, and the operation that raised it ends there; when your own
// call (setValue, setText, ...) raised it, it leaves that call, as a C++ exception does. Position()
// throws as documented below.
//
// In QDoubleSpinBox's place: the names a Qt developer knows are here too, as aliases of the
// control's own (value, minimum, maximum, setRange, singleStep, decimals, suffix, stepBy,
// cleanText, keyboardTracking), with the signals valueChanged(double) and, from QLineEdit,
// textChanged(const QString&) and editingFinished(). Where QDoubleSpinBox's behaviour and this
// control's rules differ, the control's rules hold: stepping stops at the ends and never wraps,
// there is no prefix and no special value text, a NaN written becomes MinValue, decimals() is -1
// in the general format, and the text is the store of the value (see above).
//
// Names: what the control took over from the original component keeps that component's PascalCase
// names (Value, MinValue, TrackBarEnabled, MinimumHeight(), OnChange; a setter is setValue);
// the additions in Qt's manner, QDoubleSpinBox's names among them, are camelCase (value(),
// setRange(), stepBy(), valueChanged, keyboardTracking).
//
// Setting a text through a QLineEdit pointer (QLineEdit's setText, setMaxLength, paste, cut and
// validator calls are not virtual) bypasses this class's versions of those functions; calls on a
// TVYKSpinEdit, by name through the meta-object, from uic-generated code and through string-based
// connections reach them.

#include "vykspinedit_export.h"

#include <QLineEdit>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QValidator;
class TVYKSpinEditPrivate;

class VYKSPINEDIT_EXPORT TVYKSpinEdit : public QLineEdit {
    Q_OBJECT
    // Declared in the order a stored layout applies them: Designer writes the changed ones into .ui
    // files in this order. Value and Position are stored as well, since a value set in Designer
    // marks no other property as changed and would otherwise be lost on saving.

    // Select the whole text when the control takes the focus (but for a mouse press on the edit),
    // after every step, and when a drag on the gauge strip or the track bar ends. Default on.
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE setAutoSelect)
    // The height follows the font: set when the control is made and on every font change, at
    // least MinimumHeight(). Inside a layout the layout sets the height, from sizeHint().
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    // QLineEdit's readOnly. The arrows, keys, gauge and track bar still step a read-only control.
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
    // QLineEdit's text, written through this class's setText().
    Q_PROPERTY(QString Text READ text WRITE setText)
    // The caption of the label above the control (see above); empty: no label.
    Q_PROPERTY(QString EditLabelCaption READ EditLabelCaption WRITE setEditLabelCaption)
    // The distance in pixels between the label and the control. Default 3.
    Q_PROPERTY(int LabelSpacing READ LabelSpacing WRITE setLabelSpacing)
    // The most characters the user may type, paste or drop into the text; 0 (the default) is no
    // limit. The unit the control writes after the number does not count. Texts the control or the
    // program writes are never cut; a paste that does not fit is refused whole. Declared twice: in
    // place of QLineEdit's maxLength, and under the name a stored form gives it.
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(int MaxLength READ maxLength WRITE setMaxLength)

    // Off: typing, paste and cut are refused; the arrows, cursor keys, gauge and track bar still
    // step the value. Default on.
    Q_PROPERTY(bool EditorEnabled READ EditorEnabled WRITE setEditorEnabled)
    // The text holds the integer part of the value in hexadecimal, with at least Precision digits
    // (a negative value as its 64-bit two's complement). The text is not rewritten when this
    // changes: the mode applies from the next format or read. Default off.
    Q_PROPERTY(bool HexaDecimal READ HexaDecimal WRITE setHexaDecimal)
    // Written after the number and one blank ("3.50 mm"); empty by default. Changing it keeps the
    // value as read under the old unit and rewrites the text.
    Q_PROPERTY(QString ValueUnit READ ValueUnit WRITE setValueUnit)
    // The step of the arrows, cursor keys and wheel; PageUp/PageDown and Ctrl+wheel step ten
    // times it. Any value, 0 and negative ones too. Default 1.
    Q_PROPERTY(double Increment READ Increment WRITE setIncrement)
    // Above 0, values set with the gauge strip or the track bar snap to its multiples (counted
    // from 0). Default 0.
    Q_PROPERTY(double IncrementGauge READ IncrementGauge WRITE setIncrementGauge)
    // Strictly inside the gauge's range, the strip fills from this value to the value, with a
    // marker line at it. Default 0.
    Q_PROPERTY(double GaugeAroundCenter READ GaugeAroundCenter WRITE setGaugeAroundCenter)
    // The range. The bounds are not kept in order: either may be written past the other (a read
    // then gives MinValue for a text below it and MaxValue for any other). Writing a bound rewrites
    // a text that falls outside it. Defaults 100 and 0.
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
    // The range the gauge strip shows; while both are 0 (the default) it shows MinValue..MaxValue.
    Q_PROPERTY(double GaugeMaxValue READ GaugeMaxValue WRITE setGaugeMaxValue)
    Q_PROPERTY(double GaugeMinValue READ GaugeMinValue WRITE setGaugeMinValue)
    // The value, read from the text (see above) and written clamped to the range. The user
    // property: QDataWidgetMapper and item delegates bind it.
    Q_PROPERTY(double Value READ metaValue WRITE setValue NOTIFY valueChanged USER true)
    // The value truncated toward zero. Through the meta-object (Designer, QDataWidgetMapper, QML,
    // property()) it is limited to the 32-bit range; the C++ Position() throws beyond it.
    Q_PROPERTY(int Position READ metaPosition WRITE setPosition)
    // The gauge strip's colours at the low and the high end of the range (in around-centre mode:
    // at the centre and at both ends), as TColor values. Default clHighlight.
    Q_PROPERTY(uint GaugeBeginColor READ GaugeBeginColor WRITE setGaugeBeginColor)
    Q_PROPERTY(uint GaugeEndColor READ GaugeEndColor WRITE setGaugeEndColor)
    // The track bar's length in pixels, limited to 50..300, used from its next opening. Default
    // 150.
    Q_PROPERTY(int TrackBarWidth READ TrackBarWidth WRITE setTrackBarWidth)
    // -1: the general number format; 0..6: that many decimals; in hexadecimal, the least number of
    // digits. Limited to -1..6. Default 2.
    Q_PROPERTY(int Precision READ Precision WRITE setPrecision)
    // The track bar opens below the drop button (trHorizontal, the default) or to its right
    // (trVertical, larger values up).
    Q_PROPERTY(TTrackBarOrientation TrackBarOrientation READ TrackBarOrientation WRITE
                   setTrackBarOrientation)
    // The arrows one above the other (udVertical, the default) or side by side; the new width
    // is laid out at the following resizes.
    Q_PROPERTY(TUDOrientation UpDownOrientation READ UpDownOrientation WRITE setUpDownOrientation)
    // Shows the drop button and its track bar. Default on.
    Q_PROPERTY(bool TrackBarEnabled READ TrackBarEnabled WRITE metaSetTrackBarEnabled)
    // The gauge strip's height in pixels; a larger one is laid out within the present height,
    // and the control grows to the new MinimumHeight() at its next resize. Default 5.
    Q_PROPERTY(int GaugeHeight READ GaugeHeight WRITE metaSetGaugeHeight)
    // Off: typing and pasting change the value without valueChanged, which comes once when
    // editing ends (Return, leaving the control) or a step or a program's write changes the value,
    // as QAbstractSpinBox's keyboardTracking does. Default on.
    Q_PROPERTY(bool keyboardTracking READ keyboardTracking WRITE setKeyboardTracking)
    // Value under QDoubleSpinBox's name, for code that finds it by name (property("value"),
    // QSettings keys). Not stored in forms: Value is.
    Q_PROPERTY(double value READ metaValue WRITE setValue NOTIFY valueChanged
                   STORED false DESIGNABLE false)

public:
    // Unscoped, so that uic's code for what Designer writes ("TVYKSpinEdit::trVertical")
    // compiles; TVYKSpinEdit::TTrackBarOrientation::trVertical names the same.
    enum TTrackBarOrientation { trHorizontal, trVertical };
    Q_ENUM(TTrackBarOrientation)
    enum TUDOrientation { udHorizontal, udVertical };
    Q_ENUM(TUDOrientation)

    // A colour: 0x00BBGGRR is a direct colour (red in the low byte); 0xFF0000nn names a colour of
    // the palette, resolved when the strip is painted: clHighlight is QPalette::Highlight,
    // clWindow QPalette::Base, clBtnFace QPalette::Button, clWindowText QPalette::WindowText.
    using TColor = std::uint32_t;
    static constexpr TColor clWindow = 0xFF000005;
    static constexpr TColor clWindowText = 0xFF000008;
    static constexpr TColor clHighlight = 0xFF00000D;
    static constexpr TColor clBtnFace = 0xFF00000F;
    static constexpr TColor rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        return TColor{red} | (TColor{green} << 8) | (TColor{blue} << 16);
    }

    // Receives the message of every error the control reports (see above).
    using ErrorHandler = std::function<void(const QString& message)>;

    // While an object of this class lives, every spin edit counts as loading: OnChange and
    // valueChanged are not raised (the text, range and gauge still follow every write). Open one
    // around a form's setupUi(): uic makes each control and sets its properties right after, so
    // a flag set on the control afterwards would come too late. Scopes nest.
    class VYKSPINEDIT_EXPORT FormLoading {
    public:
        FormLoading();
        ~FormLoading();
        FormLoading(const FormLoading&) = delete;
        FormLoading& operator=(const FormLoading&) = delete;
    };

    // The text is "0.00" after construction.
    explicit TVYKSpinEdit(QWidget* parent = nullptr);
    ~TVYKSpinEdit() override;

    // Installs the handler for reported errors; an empty one brings the default back, which writes
    // the message as one line through qCritical() (logging category "vykspinedit"). Returns the
    // previous handler. For every spin edit of the program; call it on the user-interface thread.
    static ErrorHandler setErrorHandler(ErrorHandler handler);

    // The decimal separator that every spin edit writes and reads. Until the program sets one, the
    // first spin edit made takes QLocale()'s (call QLocale::setDefault before to choose another).
    // A separator that is not one ASCII character gives '.'.
    static QChar DecimalSeparator();
    static void setDecimalSeparator(QChar separator);

    // The labelled edit. EditLabel() is the label above the control, in the control's parent;
    // nullptr until a caption is first set.
    QLabel* EditLabel() const;
    QString EditLabelCaption() const;
    void setEditLabelCaption(const QString& caption);
    int LabelSpacing() const;
    void setLabelSpacing(int spacing);
    bool AutoSelect() const;
    void setAutoSelect(bool on);
    bool AutoSize() const;
    void setAutoSize(bool on);
    int maxLength() const;
    void setMaxLength(int length);
    // A validator for what the user enters, asked after the length limit and the character
    // filter (digits, '-', '+', the separator and the blank; A-F in hexadecimal).
    const QValidator* validator() const;
    void setValidator(const QValidator* validator);

    bool EditorEnabled() const;
    void setEditorEnabled(bool on);
    bool HexaDecimal() const;
    void setHexaDecimal(bool on);
    QString ValueUnit() const;
    void setValueUnit(const QString& unit);
    double Increment() const;
    void setIncrement(double step);
    double IncrementGauge() const;
    void setIncrementGauge(double step);
    double GaugeAroundCenter() const;
    void setGaugeAroundCenter(double center);
    double MaxValue() const;
    void setMaxValue(double v);
    double MinValue() const;
    void setMinValue(double v);
    // Both bounds at once: the text is corrected once for the new range, and valueChanged is
    // emitted at most once. The bounds follow the rules of their setters (not kept in order).
    void setRange(double min, double max);
    double GaugeMaxValue() const;
    void setGaugeMaxValue(double v);
    double GaugeMinValue() const;
    void setGaugeMinValue(double v);
    // Reads the text, and may rewrite it (see above).
    double Value();
    // Throws std::runtime_error ("Range check error") when the value lies outside the 32-bit
    // range, and ("Invalid floating point operation") beyond the 64-bit one.
    std::int32_t Position();
    void setPosition(std::int32_t p);
    TColor GaugeBeginColor() const;
    void setGaugeBeginColor(TColor color);
    TColor GaugeEndColor() const;
    void setGaugeEndColor(TColor color);
    std::int32_t TrackBarWidth() const;
    void setTrackBarWidth(std::int32_t width);
    std::int32_t Precision() const;
    void setPrecision(std::int32_t n);
    TTrackBarOrientation TrackBarOrientation() const;
    void setTrackBarOrientation(TTrackBarOrientation orientation);
    TUDOrientation UpDownOrientation() const;
    void setUpDownOrientation(TUDOrientation orientation);
    bool TrackBarEnabled() const;
    // Throws std::runtime_error ("Integer overflow") when the layout's arithmetic leaves the
    // 32-bit range, as does setGaugeHeight().
    void setTrackBarEnabled(bool on);
    std::int32_t GaugeHeight() const;
    void setGaugeHeight(std::int32_t height);

    // QDoubleSpinBox's names, each the property beside it.
    // What Value() reads, but without correcting the text: const, as QDoubleSpinBox's is.
    double value() const;
    double minimum() const { return MinValue(); }
    void setMinimum(double min) { setMinValue(min); }
    double maximum() const { return MaxValue(); }
    void setMaximum(double max) { setMaxValue(max); }
    double singleStep() const { return Increment(); }
    void setSingleStep(double step) { setIncrement(step); }
    int decimals() const { return Precision(); }
    void setDecimals(int decimals) { setPrecision(decimals); }
    // The unit with the one blank the text puts before it: " mm" for ValueUnit "mm", empty
    // without a unit. setSuffix(" mm") and setSuffix("mm") both set ValueUnit "mm": the text has
    // exactly one blank between the number and the unit, where QDoubleSpinBox writes a suffix as
    // given.
    QString suffix() const;
    void setSuffix(const QString& suffix);
    // steps increments up (above 0) or down, stopping at the ends of the range as the arrows do,
    // and selecting the text as they do (AutoSelect); the focus stays where it is.
    void stepBy(int steps);
    // The number of the text, without the unit and the blanks around it.
    QString cleanText() const;
    bool keyboardTracking() const;
    void setKeyboardTracking(bool on);

    // True while the control is loading (see FormLoading).
    bool isLoading() const;

    // The smallest height the control allows for its font and GaugeHeight: a lower height is
    // raised to it outside layouts.
    std::int32_t MinimumHeight() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    // Writes the text; the text already there changes nothing (the caret, the selection and undo
    // stay). A different text raises OnChange before this returns.
    void setText(const QString& text);
    // Writes the value clamped to the range. OnChange is raised for the new text, and again when
    // the requested value differs from the value before (even when clamping left the text as it
    // was).
    void setValue(double v);
    // One Increment up or down, stopping at the ends of the range, as the arrows do.
    void stepUp();
    void stepDown();
    // Like the keys, the context menu, middle click and drop, these do nothing while the control
    // is not editable (EditorEnabled off or ReadOnly).
    void paste();
    void cut();

Q_SIGNALS:
    // Every change of the text, typed or written, and every write of Value whose requested value
    // differs from the value before; not while loading.
    void OnChange(TVYKSpinEdit* sender);
    // The value a read gives has changed since the last emission: once per real change, however
    // many times the text was written, whether the user or the program changed it. Not while
    // loading.
    void valueChanged(double value);

protected:
    bool event(QEvent* event) override;
    void connectNotify(const QMetaMethod& signal) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The frame comes from a cache the spin edits share, as QAbstractSpinBox's does in Qt's
    // styles; the text is QLineEdit's.
    void paintEvent(QPaintEvent* event) override;
    void initStyleOption(QStyleOptionFrame* option) const override;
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
