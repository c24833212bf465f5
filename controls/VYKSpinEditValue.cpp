// The spin edit's value operations: the model's view of the edit (its text, caret and
// notifications), the operations whose end tells valueChanged, the text written by the program
// against the text edited by the user, and the exceptions of the model's handlers, which wait
// until Qt's own code has returned and leave from the control's call.

#include "controls/PopupForm.h"
#include "controls/VYKSpinEdit.h"
#include "controls/VYKSpinEdit_p.h"
#include "controls/model/SpinValueModel.h"
#include "platform/widgets/ErrorReport.h"
#include "platform/widgets/LabeledEdit.h"

#include <QAccessible>
#include <QLabel>
#include <QMetaMethod>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace {

// The UTF-8 bytes that the UTF-16 unit at i becomes: a surrogate pair counts its four at its
// first unit; a lone surrogate becomes a replacement character.
int utf8Bytes(const QString& text, qsizetype i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return 4;
    if (c.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())
        return 0;
    return c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : 3;
}

// Byte offsets of the model's UTF-8 text <-> character offsets of the edit, in one pass: a text
// may be a paste of a megabyte.
int byteOffsetOf(const QString& text, int characters) {
    int bytes = 0;
    for (qsizetype i = 0; i < std::min<qsizetype>(characters, text.size()); ++i)
        bytes += utf8Bytes(text, i);
    return bytes;
}

int characterOffsetOf(const QString& text, int bytes) {
    int used = 0;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const int n = utf8Bytes(text, i);
        if (used + n > bytes)
            break;
        used += n;
    }
    return static_cast<int>(i);
}

// Trunc toward zero, limited to the 32-bit range (NaN gives 0).
std::int32_t limitedPosition(double v) {
    if (std::isnan(v))
        return 0;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(std::clamp(v, lowest, highest)));
}

} // namespace

std::string TVYKSpinEditPrivate::text() const {
    return q.text().toStdString();
}

void TVYKSpinEditPrivate::setText(const std::string& text) {
    q.setText(QString::fromStdString(text));
}

int TVYKSpinEditPrivate::selStart() const {
    return byteOffsetOf(q.text(), q.cursorPosition());
}

void TVYKSpinEditPrivate::setSelStart(int position) {
    q.setCursorPosition(characterOffsetOf(q.text(), position));
}

void TVYKSpinEditPrivate::notifyChange() {
    emit q.OnChange(&q);
}

// At the next dispatch, with the rest of the window: a paint at once would make Qt paint every
// dirty region of the window in the middle of the change, the edit's included. The strip's
// paint only reads, so it shows the same pixels then.
void TVYKSpinEditPrivate::repaintGauge() {
    FGauge.update();
}

bool TVYKSpinEditPrivate::isPopupVisible() const {
    return FPopup && FTrackBar && FPopup->isVisible();
}

void TVYKSpinEditPrivate::endValueOperation() {
    if (--openValueOperations > 0)
        return;
    const bool edited = std::exchange(userEditing, false);
    if (edited && !FKeyboardTracking)
        return;
    // While the user edits, only a text that reads as a number tells its value, as a spin box's
    // Intermediate text tells none: not an emptied field, a lone sign, nor an unreadable text.
    // Their value comes when the user is done and the text is corrected.
    if (edited && !model.typedNumber(text()))
        return;
    const double now = model.currentValue();
    if (now == lastValue || (std::isnan(now) && std::isnan(lastValue)))
        return;
    lastValue = now;
    QAccessibleValueChangeEvent event(&q, now);
    QAccessible::updateAccessibility(&event);
    // While loading, the value is taken as it stands, so that loading is no change afterwards.
    if (!q.isLoading())
        emit q.valueChanged(now);
}

// Every change of the text, typed or written, runs the model's change handling; textChanged is
// emitted synchronously inside QLineEdit::setText(), which is the contract the model relies on.
// It runs inside QLineEdit's own text handling, which must not see an exception: one raised while
// the control itself called into the edit leaves from that call; any other is reported here.
void TVYKSpinEditPrivate::textChangedByEdit() {
    textChangeDelivering = false;
    if (std::exchange(reconnectModel, false))
        connectModel();
    const vyk::TextChange how =
        programWrites > 0 ? vyk::TextChange::Written : vyk::TextChange::Edited;
    try {
        valueOperation([&] {
            // The user's own editing (typed, pasted, dropped, undone): without keyboard tracking
            // its value is told when the user is done.
            if (how == vyk::TextChange::Edited)
                userEditing = true;
            model.change(how);
        });
    } catch (...) {
        // One exception leaves the call; one more raised before it left would be lost behind it,
        // so it is reported.
        if (openLineEditCalls == 0 || lineEditException)
            platform::ReportCurrentException();
        else
            lineEditException = std::current_exception();
    }
}

// Connected when the control is built, and again after every receiver connected later.
void TVYKSpinEditPrivate::connectModel() {
    QObject::disconnect(modelConnection);
    modelConnection = {};
    modelConnection =
        QObject::connect(&q, &QLineEdit::textChanged, &q, [this] { textChangedByEdit(); });
}

// A receiver connected while textChanged is being delivered: connected anew now, the model's
// receiver would miss this delivery; it moves behind once it ran.
void TVYKSpinEditPrivate::keepModelLast() {
    if (!modelConnection)
        return;
    if (textChangeDelivering)
        reconnectModel = true;
    else
        connectModel();
}

void TVYKSpinEdit::setText(const QString& text) {
    // QLineEdit would move the caret to the end, drop the selection and clear undo even for the
    // text it already holds.
    if (text == QLineEdit::text())
        return;
    d->liftLineEditLimitFor(text.size());
    ++d->programWrites;
    struct Written {
        int& writes;
        ~Written() { --writes; }
    } written{d->programWrites};
    d->valueOperation([&] {
        d->lengthLimit->written(text);
        d->callLineEdit([&] { QLineEdit::setText(text); });
    });
}

// Receivers of textChanged connected after the control was built come before the model's.
void TVYKSpinEdit::connectNotify(const QMetaMethod& signal) {
    QLineEdit::connectNotify(signal);
    if (signal == QMetaMethod::fromSignal(&QLineEdit::textChanged))
        d->keepModelLast();
}

// A read that fails (a change handler's exception while the read rewrote the text) is reported;
// the value is then what the text reads as.
double TVYKSpinEdit::metaValue() {
    try {
        return Value();
    } catch (...) {
        platform::ReportCurrentException();
        return d->model.currentValue();
    }
}

int TVYKSpinEdit::metaPosition() {
    return limitedPosition(metaValue());
}

void TVYKSpinEdit::metaSetTrackBarEnabled(bool on) {
    platform::Guarded([&] { setTrackBarEnabled(on); });
}

void TVYKSpinEdit::metaSetGaugeHeight(int height) {
    platform::Guarded([&] { setGaugeHeight(height); });
}
