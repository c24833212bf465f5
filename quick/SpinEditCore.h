#pragma once
// The engine of the QML SpinEdit: the spin edit's value model (the same one TVYKSpinEdit adapts)
// bound to a text that the control's TextInput shows, with the gauge strip's and the popup
// slider's arithmetic. SpinEdit.qml turns keys, the mouse and touch into calls of this object and
// shows what it yields; the properties of SpinEdit are aliases of these.
//
// The text is the only store of the value. The property `value` reads it without correcting it
// (what a binding that shows the value needs, like the widget's value()); readValue() is the
// program's read, which corrects an empty, unreadable or out-of-range text as the widget's Value()
// does.

#include "controls/model/GaugeMath.h"
#include "controls/model/SpinValueModel.h"
#include "controls/model/TrackBarMath.h"

#include <QAccessible>
#include <QBasicTimer>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QValidator>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <optional>

// One of the arrows (SpinEdit.up, SpinEdit.down) or the drop button (SpinEdit.drop), as SpinBox's
// up and down: the item drawn for it, and whether it is pressed or hovered.
class SpinEditButton : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* indicator READ indicator WRITE setIndicator NOTIFY indicatorChanged)
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY pressedChanged)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY hoveredChanged)

public:
    using QObject::QObject;
    QQuickItem* indicator() const { return indicator_; }
    void setIndicator(QQuickItem* item);
    bool pressed() const { return pressed_; }
    void setPressed(bool on);
    bool hovered() const { return hovered_; }
    void setHovered(bool on);

Q_SIGNALS:
    void indicatorChanged();
    void pressedChanged();
    void hoveredChanged();

private:
    QPointer<QQuickItem> indicator_;
    bool pressed_ = false;
    bool hovered_ = false;
};

class SpinEditCore;

// What the user may type, paste or commit by input method: the characters the widget's key
// filter passes, and the unit the control writes after the number.
class SpinEditValidator : public QValidator {
    Q_OBJECT
public:
    explicit SpinEditValidator(SpinEditCore& core)
        : QValidator(nullptr)
        , core_(core) {}
    State validate(QString& input, int& pos) const override;

private:
    SpinEditCore& core_;
};

class SpinEditCore : public QObject,
                     public QQmlParserStatus,
                     private QAccessible::ActivationObserver,
                     private vyk::SpinControl {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Settings, each the widget's property named after it.
    Q_PROPERTY(double from READ from WRITE setFrom NOTIFY rangeChanged)                // MinValue
    Q_PROPERTY(double to READ to WRITE setTo NOTIFY rangeChanged)                      // MaxValue
    Q_PROPERTY(double stepSize READ stepSize WRITE setStepSize NOTIFY stepSizeChanged) // Increment
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals NOTIFY decimalsChanged)    // Precision
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY unitChanged)                // ValueUnit
    Q_PROPERTY(bool hexadecimal READ hexadecimal WRITE setHexadecimal NOTIFY
                   hexadecimalChanged) // HexaDecimal
    Q_PROPERTY(
        bool editable READ editable WRITE setEditable NOTIFY editableChanged) // EditorEnabled
    Q_PROPERTY(
        double gaugeFrom READ gaugeFrom WRITE setGaugeFrom NOTIFY gaugeChanged)  // GaugeMinValue
    Q_PROPERTY(double gaugeTo READ gaugeTo WRITE setGaugeTo NOTIFY gaugeChanged) // GaugeMaxValue
    Q_PROPERTY(double gaugeCenter READ gaugeCenter WRITE setGaugeCenter NOTIFY
                   gaugeChanged) // GaugeAroundCenter
    Q_PROPERTY(double gaugeStepSize READ gaugeStepSize WRITE setGaugeStepSize NOTIFY
                   gaugeStepSizeChanged) // IncrementGauge
    // GaugeBeginColor, GaugeEndColor; unset (the default, or reset with undefined): the highlight.
    Q_PROPERTY(QColor gaugeBeginColor READ gaugeBeginColor WRITE setGaugeBeginColor RESET
                   resetGaugeBeginColor NOTIFY gaugeChanged)
    Q_PROPERTY(QColor gaugeEndColor READ gaugeEndColor WRITE setGaugeEndColor RESET
                   resetGaugeEndColor NOTIFY gaugeChanged)
    Q_PROPERTY(int trackBarLength READ trackBarLength WRITE setTrackBarLength NOTIFY
                   trackBarLengthChanged) // TrackBarWidth, 50..300
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation NOTIFY
                   orientationChanged) // TrackBarOrientation

    // The value and the text (Value, Text).
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QString text READ fieldText WRITE setFieldText NOTIFY textChanged)
    Q_PROPERTY(QValidator* validator READ validator CONSTANT)

    // The colours the palette gives to what is left unset, fed by the control.
    Q_PROPERTY(QColor highlight MEMBER highlight_ WRITE setHighlight NOTIFY gaugeChanged)

    // The gauge strip for a strip `gaugeWidth` pixels wide: the filled bar's columns, its colour,
    // and the around-centre marker's column (-1: none).
    Q_PROPERTY(int gaugeWidth READ gaugeWidth WRITE setGaugeWidth NOTIFY gaugeChanged)
    Q_PROPERTY(int barLeft READ barLeft NOTIFY gaugeChanged)
    Q_PROPERTY(int barWidth READ barWidth NOTIFY gaugeChanged)
    Q_PROPERTY(QColor barColor READ barColor NOTIFY gaugeChanged)
    Q_PROPERTY(int markerX READ markerX NOTIFY gaugeChanged)
    // The popup slider's position (0..1000) that shows the value.
    Q_PROPERTY(int sliderPosition READ sliderPosition NOTIFY gaugeChanged)

public:
    explicit SpinEditCore(QObject* parent = nullptr);
    ~SpinEditCore() override;

    // A value given in QML is applied once all the settings beside it are, whatever their order.
    void classBegin() override;
    void componentComplete() override;

    double from() const { return model_.minValue(); }
    void setFrom(double v);
    double to() const { return model_.maxValue(); }
    void setTo(double v);
    double stepSize() const { return model_.increment(); }
    void setStepSize(double step);
    int decimals() const { return model_.precision(); }
    void setDecimals(int n);
    QString unit() const { return QString::fromStdString(model_.valueUnit()); }
    void setUnit(const QString& unit);
    bool hexadecimal() const { return model_.hexaDecimal(); }
    void setHexadecimal(bool on);
    bool editable() const { return model_.editorEnabled(); }
    void setEditable(bool on);
    double gaugeFrom() const { return model_.gaugeMinValue(); }
    void setGaugeFrom(double v);
    double gaugeTo() const { return model_.gaugeMaxValue(); }
    void setGaugeTo(double v);
    double gaugeCenter() const { return gaugeCenter_; }
    void setGaugeCenter(double v);
    double gaugeStepSize() const { return gaugeStep_; }
    void setGaugeStepSize(double step);
    QColor gaugeBeginColor() const { return beginColor_; }
    void setGaugeBeginColor(const QColor& c);
    void resetGaugeBeginColor() { setGaugeBeginColor({}); }
    QColor gaugeEndColor() const { return endColor_; }
    void setGaugeEndColor(const QColor& c);
    void resetGaugeEndColor() { setGaugeEndColor({}); }
    int trackBarLength() const { return model_.trackBarWidth(); }
    void setTrackBarLength(int length);
    Qt::Orientation orientation() const { return orientation_; }
    void setOrientation(Qt::Orientation orientation);
    void setHighlight(const QColor& c);

    // What a read of the text gives, without correcting it.
    double value() const { return model_.currentValue(); }
    void setValue(double v);
    QString fieldText() const { return text_; }
    void setFieldText(const QString& text);
    QValidator* validator() { return &validator_; }

    int gaugeWidth() const { return gaugeWidth_; }
    void setGaugeWidth(int width);
    int barLeft() const;
    int barWidth() const;
    QColor barColor() const;
    int markerX() const;
    int sliderPosition() const;

    // The program's read of Value: corrects the text as the widget's Value() does.
    Q_INVOKABLE double readValue();
    // Position: the value truncated toward zero, limited to the 32-bit range.
    Q_INVOKABLE int position();

    // The user's actions, from SpinEdit.qml. Each one that changes the value tells valueModified.
    // The text the user left in the field (typed, pasted, deleted), with the caret.
    Q_INVOKABLE void edited(const QString& text, int cursor);
    Q_INVOKABLE void setCursor(int cursor) { cursor_ = cursor; }
    // One step of `count` increments up (count > 0) or down: arrows, keys, wheel.
    Q_INVOKABLE void stepBy(double count);
    // The user is done with the text (Return, the focus left): the corrections, then
    // editingFinished.
    Q_INVOKABLE void finishEditing();
    // The gauge strip pressed or dragged at column x (of gaugeWidth).
    Q_INVOKABLE void gaugeDrag(int x);
    // The popup slider dragged to `pixel` along its track; atZero and atMax are where the thumb's
    // middle stands at positions 0 and 1000 in the same coordinates.
    Q_INVOKABLE void sliderDrag(int pixel, int atZero, int atMax);
    // Where the thumb's middle stands for the value now, in those coordinates.
    Q_INVOKABLE int thumbMiddle(int atZero, int atMax) const;
    // An arrow held: repeatStep comes after 300 ms, then every 100 ms, as SpinBox repeats, until
    // stopRepeat.
    Q_INVOKABLE void startRepeat(int direction);
    Q_INVOKABLE void stopRepeat();

Q_SIGNALS:
    void rangeChanged();
    void stepSizeChanged();
    void decimalsChanged();
    void unitChanged();
    void hexadecimalChanged();
    void editableChanged();
    void gaugeChanged();
    void gaugeStepSizeChanged();
    void trackBarLengthChanged();
    void orientationChanged();
    void valueChanged();
    void textChanged();
    // The user changed the value (not the program); editingFinished as the widget's QLineEdit.
    void valueModified();
    void editingFinished();
    void repeatStep(int direction);
    // A screen reader is there (from the start or since now): the control makes the item it reads.
    void readerNeeded();
    // Up, Down (one increment), PageUp and PageDown (ten) reached the control.
    void keyStep(int count);
    // The model put the caret back after reformatting the text the user typed.
    void cursorRequested(int position);

protected:
    void timerEvent(QTimerEvent* event) override;
    // The keys the control's text input leaves to the control.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void accessibilityActiveChanged(bool active) override;

    // vyk::SpinControl
    std::string text() const override { return text_.toStdString(); }
    void setText(const std::string& text) override;
    int selStart() const override;
    void setSelStart(int position) override;
    bool isLoading() const override { return loading_; }
    void notifyChange() override {}
    void repaintGauge() override { emit gaugeChanged(); }
    bool isPopupVisible() const override { return false; }
    void trackValueInPopup() override {}

    // Runs one operation on the model: valueChanged when the value read now differs from before,
    // valueModified too when the user did it. A failure is reported as a QML warning and the
    // control goes on, as a widget reports one through its error handler.
    template <class Operation> void operation(bool byUser, Operation&& run);
    void writeText(const QString& text, vyk::TextChange how);
    vyk::GaugeLimits limits() const;
    vyk::GaugeBar gaugeBar() const;

    friend class SpinEditValidator;

    vyk::SpinValueModel model_{*this};
    SpinEditValidator validator_{*this};
    QString text_;
    int cursor_ = 0;
    QBasicTimer repeat_;
    int repeatDirection_ = 0;
    bool loading_ = false;
    std::optional<double> pendingValue_;
    std::optional<QString> pendingText_;
    int depth_ = 0;
    double lastValue_ = 0;
    double gaugeCenter_ = 0;
    double gaugeStep_ = 0;
    QColor beginColor_;
    QColor endColor_;
    QColor highlight_{0x30, 0x8c, 0xc6};
    int gaugeWidth_ = 0;
    Qt::Orientation orientation_ = Qt::Horizontal;
};
