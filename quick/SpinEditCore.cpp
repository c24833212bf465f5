#include "quick/SpinEditCore.h"

#include "quick/SpinEditParts.h"

#include "platform/core/Color.h"
#include "platform/core/NumberText.h"

#include <QKeyEvent>
#include <QLocale>
#include <QQmlInfo>
#include <QQuickItem>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace {

// The model counts the caret in bytes of the UTF-8 text; QML in UTF-16 units.
int byteOffset(const QString& text, int position) {
    return static_cast<int>(
        text.left(std::clamp(position, 0, static_cast<int>(text.size()))).toUtf8().size());
}

int characterOffset(const QString& text, int bytes) {
    const QByteArray utf8 = text.toUtf8();
    return static_cast<int>(
        QString::fromUtf8(utf8.left(std::clamp(bytes, 0, static_cast<int>(utf8.size())))).size());
}

platform::TColor toColor(const QColor& c) {
    return platform::rgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                         static_cast<std::uint8_t>(c.blue()));
}

// What typing may bring into the text, as the widget's key filter: digits, '-', '+', the decimal
// separator and the blank; in hexadecimal the hexadecimal digits only (its reading stops at a sign
// or a separator).
bool typable(QChar c, bool hexaDecimal) {
    if (c.unicode() <= 32)
        return c.unicode() == 32;
    const char16_t u = c.toUpper().unicode();
    const bool digit = (u >= '0' && u <= '9') || (hexaDecimal && u >= 'A' && u <= 'F');
    if (hexaDecimal)
        return digit;
    return digit || c == u'-' || c == u'+' || c == QChar::fromLatin1(platform::decimalSeparator());
}

} // namespace

// --- The buttons ------------------------------------------------------------------------------

// The item drawn for a button lies in the control, as SpinBox's indicators do; the one it
// replaces goes.
void SpinEditButton::setIndicator(QQuickItem* item) {
    if (item == indicator_)
        return;
    if (indicator_ && indicator_->parent() == this)
        indicator_->setParentItem(nullptr);
    indicator_ = item;
    if (auto* host = qobject_cast<QQuickItem*>(parent()); item && host && !item->parentItem())
        item->setParentItem(host);
    if (auto* face = qobject_cast<SpinEditButtonFace*>(item))
        face->showState(this);
    emit indicatorChanged();
}

void SpinEditButton::setPressed(bool on) {
    if (on == pressed_)
        return;
    pressed_ = on;
    emit pressedChanged();
}

void SpinEditButton::setHovered(bool on) {
    if (on == hovered_)
        return;
    hovered_ = on;
    emit hoveredChanged();
}

// --- What the user may enter ------------------------------------------------------------------

// Only what an edit inserts is judged, as the widget filters each typed character: a text the
// control wrote (an exponent "E", the unit) stays editable. A number copied from a field of the
// same unit may bring the unit along.
QValidator::State SpinEditValidator::validate(QString& input, int& /*pos*/) const {
    const QString& old = core_.text_;
    qsizetype prefix = 0;
    while (prefix < input.size() && prefix < old.size() && input[prefix] == old[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < input.size() - prefix && suffix < old.size() - prefix &&
           input[input.size() - 1 - suffix] == old[old.size() - 1 - suffix])
        ++suffix;
    QStringView inserted = QStringView(input).mid(prefix, input.size() - prefix - suffix);
    if (!core_.model_.editorEnabled() && !inserted.isEmpty())
        return Invalid;
    const bool hex = core_.model_.hexaDecimal();
    const auto ok = [hex](QStringView part) {
        return std::all_of(part.begin(), part.end(), [hex](QChar c) { return typable(c, hex); });
    };
    // As the widget asks the model: an edit that would make the number unreadable is refused.
    if (ok(inserted))
        return core_.model_.acceptsEdit(old.toStdString(), input.toStdString()) ? Acceptable
                                                                                : Invalid;
    const QString unit = core_.unit();
    const QStringView brought = inserted.trimmed();
    if (!unit.isEmpty() && brought.endsWith(unit) && ok(brought.chopped(unit.size())))
        return Acceptable;
    return Invalid;
}

// --- The core ---------------------------------------------------------------------------------

SpinEditCore::SpinEditCore(QObject* parent)
    : QObject(parent) {
    // Until the program chooses a separator, the user's locale gives it, as for the widget.
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point[0].unicode() < 128)
        platform::adoptDecimalSeparator(static_cast<char>(point[0].unicode()));
    // As the widget's constructor: the text becomes the minimum's.
    operation(false, [&] { model_.setValue(0); });
}

SpinEditCore::~SpinEditCore() {
    QAccessible::removeActivationObserver(this);
}

// The control holding this becomes a focus scope, as SpinBox is, so that the text input inside
// takes the focus that Tab gives the control. Qt takes the flag only before the item has children:
// the control declares this object first.
void SpinEditCore::classBegin() {
    loading_ = true;
    if (auto* item = qobject_cast<QQuickItem*>(parent())) {
        item->setFlag(QQuickItem::ItemIsFocusScope);
        item->installEventFilter(this);
    }
}

// Return is the user done with the text: corrected, and left for the window's default button.
bool SpinEditCore::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || watched != parent())
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Up:
        emit keyStep(1);
        return true;
    case Qt::Key_Down:
        emit keyStep(-1);
        return true;
    case Qt::Key_PageUp:
        emit keyStep(10);
        return true;
    case Qt::Key_PageDown:
        emit keyStep(-10);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        finishEditing();
        return false;
    default:
        return false;
    }
}

void SpinEditCore::componentComplete() {
    loading_ = false;
    if (pendingText_)
        setFieldText(*std::exchange(pendingText_, std::nullopt));
    if (pendingValue_)
        setValue(*std::exchange(pendingValue_, std::nullopt));
    lastValue_ = value();
    // Most programs run without a screen reader: the item it reads is made only for one.
    QAccessible::installActivationObserver(this);
    if (QAccessible::isActive())
        emit readerNeeded();
}

void SpinEditCore::accessibilityActiveChanged(bool active) {
    if (active)
        emit readerNeeded();
}

template <class Operation> void SpinEditCore::operation(bool byUser, Operation&& run) {
    ++depth_;
    try {
        run();
    } catch (const std::exception& e) {
        qmlWarning(this) << e.what();
    } catch (...) {
        qmlWarning(this) << "unknown error";
    }
    if (--depth_ > 0)
        return;
    const double now = value();
    if (now == lastValue_ || (std::isnan(now) && std::isnan(lastValue_)))
        return;
    lastValue_ = now;
    emit valueChanged();
    if (byUser && !loading_)
        emit valueModified();
}

void SpinEditCore::setFrom(double v) {
    if (v == from())
        return;
    operation(false, [&] { model_.setMinValue(v); });
    emit rangeChanged();
}

void SpinEditCore::setTo(double v) {
    if (v == to())
        return;
    operation(false, [&] { model_.setMaxValue(v); });
    emit rangeChanged();
}

void SpinEditCore::setStepSize(double step) {
    if (step == stepSize())
        return;
    model_.setIncrement(step);
    emit stepSizeChanged();
}

void SpinEditCore::setDecimals(int n) {
    const int before = decimals();
    operation(false, [&] { model_.setPrecision(n); });
    if (decimals() != before)
        emit decimalsChanged();
}

void SpinEditCore::setUnit(const QString& unit) {
    if (unit == this->unit())
        return;
    operation(false, [&] { model_.setValueUnit(unit.toStdString()); });
    emit unitChanged();
}

void SpinEditCore::setHexadecimal(bool on) {
    if (on == hexadecimal())
        return;
    // The text stays; what it reads as changes.
    operation(false, [&] { model_.setHexaDecimal(on); });
    emit hexadecimalChanged();
}

void SpinEditCore::setEditable(bool on) {
    if (on == editable())
        return;
    model_.setEditorEnabled(on);
    emit editableChanged();
}

void SpinEditCore::setGaugeFrom(double v) {
    model_.setGaugeMinValue(v);
    emit gaugeChanged();
}

void SpinEditCore::setGaugeTo(double v) {
    model_.setGaugeMaxValue(v);
    emit gaugeChanged();
}

void SpinEditCore::setGaugeCenter(double v) {
    gaugeCenter_ = v;
    emit gaugeChanged();
}

void SpinEditCore::setGaugeStepSize(double step) {
    if (step == gaugeStep_)
        return;
    gaugeStep_ = step;
    emit gaugeStepSizeChanged();
}

void SpinEditCore::setGaugeBeginColor(const QColor& c) {
    if (c == beginColor_)
        return;
    beginColor_ = c;
    emit gaugeChanged();
}

void SpinEditCore::setGaugeEndColor(const QColor& c) {
    if (c == endColor_)
        return;
    endColor_ = c;
    emit gaugeChanged();
}

void SpinEditCore::setHighlight(const QColor& c) {
    if (c == highlight_)
        return;
    highlight_ = c;
    emit gaugeChanged();
}

void SpinEditCore::setTrackBarLength(int length) {
    const int before = trackBarLength();
    model_.setTrackBarWidth(length);
    if (trackBarLength() != before)
        emit trackBarLengthChanged();
}

void SpinEditCore::setOrientation(Qt::Orientation orientation) {
    if (orientation == orientation_)
        return;
    orientation_ = orientation;
    emit orientationChanged();
    emit gaugeChanged();
}

void SpinEditCore::setValue(double v) {
    if (loading_) {
        pendingValue_ = v;
        return;
    }
    operation(false, [&] { model_.setValue(v); });
}

void SpinEditCore::setFieldText(const QString& text) {
    if (loading_) {
        pendingText_ = text;
        return;
    }
    operation(false, [&] { writeText(text, vyk::TextChange::Written); });
}

double SpinEditCore::readValue() {
    double v = 0;
    operation(false, [&] { v = model_.value(); });
    return v;
}

int SpinEditCore::position() {
    const double v = readValue();
    if (!(v >= std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (!(v <= std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(v));
}

// The model's writes, and the program's: a different text is stored, shown, and runs the
// model's change handling before the write returns.
void SpinEditCore::setText(const std::string& text) {
    writeText(QString::fromStdString(text), vyk::TextChange::Written);
}

void SpinEditCore::writeText(const QString& text, vyk::TextChange how) {
    if (text == text_)
        return;
    text_ = text;
    emit textChanged();
    model_.change(how);
}

int SpinEditCore::selStart() const {
    return byteOffset(text_, cursor_);
}

void SpinEditCore::setSelStart(int position) {
    cursor_ = characterOffset(text_, position);
    emit cursorRequested(cursor_);
}

void SpinEditCore::edited(const QString& text, int cursor) {
    cursor_ = cursor;
    operation(true, [&] { writeText(text, vyk::TextChange::Edited); });
    // The field shows what the model left, also when that is the text it held before the edit.
    if (text != text_) {
        emit textChanged();
        emit cursorRequested(cursor_);
    }
}

void SpinEditCore::stepBy(double count) {
    if (count == 0)
        return;
    operation(true, [&] { model_.step(count > 0, std::abs(count) * model_.increment()); });
}

void SpinEditCore::finishEditing() {
    operation(true, [&] { model_.exitClamp(); });
    emit editingFinished();
}

// --- The gauge strip --------------------------------------------------------------------------

void SpinEditCore::setGaugeWidth(int width) {
    if (width == gaugeWidth_)
        return;
    gaugeWidth_ = width;
    emit gaugeChanged();
}

vyk::GaugeLimits SpinEditCore::limits() const {
    return vyk::gaugeLimits(model_.gaugeMinValue(), model_.gaugeMaxValue(), model_.minValue(),
                            model_.maxValue());
}

// What the widget's strip paints, for a strip gaugeWidth wide: the columns only, the frame and
// the rows are the QML item's.
vyk::GaugeBar SpinEditCore::gaugeBar() const {
    vyk::GaugeInputs in;
    in.client = {0, 0, gaugeWidth_, 1};
    in.gaugeMinValue = model_.gaugeMinValue();
    in.gaugeMaxValue = model_.gaugeMaxValue();
    in.minValue = model_.minValue();
    in.maxValue = model_.maxValue();
    in.value = value();
    in.centre = gaugeCenter_;
    in.beginColor = toColor(beginColor_.isValid() ? beginColor_ : highlight_);
    in.endColor = toColor(endColor_.isValid() ? endColor_ : highlight_);
    try {
        return vyk::computeGaugeBar(in);
    } catch (...) {
        return {};
    }
}

int SpinEditCore::barLeft() const {
    const vyk::GaugeBar bar = gaugeBar();
    return bar.filled ? std::clamp(bar.bar.left, 0, gaugeWidth_) : 0;
}

int SpinEditCore::barWidth() const {
    const vyk::GaugeBar bar = gaugeBar();
    if (!bar.filled)
        return 0;
    return std::max(0, std::clamp(bar.bar.right, 0, gaugeWidth_) -
                           std::clamp(bar.bar.left, 0, gaugeWidth_));
}

QColor SpinEditCore::barColor() const {
    const platform::TColor c = gaugeBar().color;
    return QColor(platform::redOf(c), platform::greenOf(c), platform::blueOf(c));
}

int SpinEditCore::markerX() const {
    const vyk::GaugeBar bar = gaugeBar();
    return bar.markerX ? *bar.markerX : -1;
}

void SpinEditCore::gaugeDrag(int x) {
    operation(true, [&] {
        if (const auto v = vyk::gaugeDragValue(x, gaugeWidth_, limits(), gaugeStep_))
            model_.setValue(*v);
    });
}

// --- The popup slider -------------------------------------------------------------------------

namespace {

vyk::TrackBarOrientation along(Qt::Orientation orientation) {
    return orientation == Qt::Vertical ? vyk::TrackBarOrientation::Vertical
                                       : vyk::TrackBarOrientation::Horizontal;
}

} // namespace

int SpinEditCore::sliderPosition() const {
    return vyk::trackBarPosition(vyk::trackBarRatio(from(), to(), value()), along(orientation_));
}

void SpinEditCore::sliderDrag(int pixel, int atZero, int atMax) {
    operation(true, [&] {
        model_.setValue(vyk::valueAtThumbPixel(pixel, {atZero, atMax}, along(orientation_), from(),
                                               to(), gaugeStep_));
    });
}

int SpinEditCore::thumbMiddle(int atZero, int atMax) const {
    try {
        return vyk::thumbPixel(sliderPosition(), {atZero, atMax});
    } catch (...) {
        return atZero;
    }
}

// --- The arrows' repeat -----------------------------------------------------------------------

void SpinEditCore::startRepeat(int direction) {
    repeatDirection_ = direction;
    repeat_.start(300, this);
}

void SpinEditCore::stopRepeat() {
    repeat_.stop();
    repeatDirection_ = 0;
}

void SpinEditCore::timerEvent(QTimerEvent* event) {
    if (event->timerId() != repeat_.timerId())
        return QObject::timerEvent(event);
    repeat_.start(100, this);
    emit repeatStep(repeatDirection_);
}
