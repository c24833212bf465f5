#include "controls/VYKSpinEdit.h"

#include "controls/PopupForm.h"
#include "controls/VYKGauge.h"
#include "controls/model/SpinValueModel.h"
#include "platform/core/Checked.h"
#include "platform/core/NumberText.h"
#include "platform/qt/Application.h"
#include "platform/qt/LayoutLoading.h"
#include "platform/qt/Locale.h"
#include "platform/qt/Messages.h"
#include "platform/qt/Metrics.h"
#include "platform/qt/Panel.h"
#include "platform/qt/SpeedButton.h"
#include "platform/qt/UpDown.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QSlider>
#include <QWheelEvent>

#include <algorithm>
#include <string>

using platform::checkedAdd;
using platform::checkedMul;
using platform::checkedSub;
using platform::TUDBtnType;
using platform::TUDOrientation;

namespace {

// The private message each step posts to the control, handled after the current input.
constexpr int msgStepDone = 0x0A00;

// The KeyPress filter: what a typed character may be. Control characters and the blank always
// pass; '+' passes too (the parse drops it later).
bool isAcceptedCharacter(QChar c, bool hexaDecimal) {
    if (c.unicode() <= 32)
        return true;
    const char16_t u = c.toUpper().unicode();
    const bool digit = (u >= '0' && u <= '9') || (hexaDecimal && u >= 'A' && u <= 'F');
    const char separator = platform::decimalSeparator();
    return digit || c == u'-' || c == u'+' || c == QChar::fromLatin1(separator);
}

QString acceptedCharacters(const QString& typed, bool hexaDecimal) {
    QString kept;
    for (const QChar c : typed)
        if (isAcceptedCharacter(c, hexaDecimal))
            kept.append(c);
    return kept;
}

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

// A key whose text QLineEdit would insert: a typed character. Editing keys carry control
// characters or nothing (on X11 Delete carries "\x7f", Backspace "\x08") and are left to the
// edit whole.
bool insertsText(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.isPrint() || c.isSurrogate() || c.category() == QChar::Other_Format ||
               c.category() == QChar::Other_PrivateUse;
    });
}

// An action of the edit's standard context menu, known by the shortcut shown in its text (the
// menu's captions are translated).
bool isMenuAction(const QAction* action, QKeySequence::StandardKey key) {
    const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
    return !shortcut.isEmpty() && action->text().endsWith(QLatin1Char('\t') + shortcut);
}

} // namespace

// The model's view of the control, kept out of the public header.
struct TVYKSpinEdit::Private final : vyk::SpinControl {
    explicit Private(TVYKSpinEdit& edit)
        : q(edit) {}

    std::string text() const override { return q.text().toStdString(); }
    void setText(const std::string& text) override { q.setText(QString::fromStdString(text)); }
    int selStart() const override { return byteOffsetOf(q.text(), q.cursorPosition()); }
    void setSelStart(int position) override {
        q.setCursorPosition(characterOffsetOf(q.text(), position));
    }
    bool isLoading() const override { return q.isLoading(); }
    void notifyChange() override { emit q.OnChange(&q); }
    void repaintGauge() override {
        if (q.FGauge != nullptr && !q.FGauge->Painting())
            q.FGauge->repaint();
    }
    bool isPopupVisible() const override { return q.FPopup != nullptr && q.FPopup->isVisible(); }
    void syncTrackBar() override { q.SyncTrackBar(); }

    TVYKSpinEdit& q;
    vyk::SpinValueModel model{*this};
    // The size the children were last laid out for.
    QSize laidOutSize;
    // Wheel angle not yet turned into steps.
    int wheelRemainder = 0;
};

namespace {

// Screen readers see a spin box: its text, range and step, and increment/decrement actions.
class TVYKSpinEditAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TVYKSpinEditAccessible(TVYKSpinEdit* edit)
        : QAccessibleWidget(edit, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return edit()->text();
        if (t == QAccessible::Name && edit()->EditLabel() != nullptr) {
            const QString caption = QAccessibleWidget::text(t);
            return caption.isEmpty() ? edit()->EditLabelCaption() : caption;
        }
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return edit()->Value(); }
    void setCurrentValue(const QVariant& value) override { edit()->setValue(value.toDouble()); }
    QVariant maximumValue() const override { return edit()->MaxValue(); }
    QVariant minimumValue() const override { return edit()->MinValue(); }
    QVariant minimumStepSize() const override { return edit()->Increment(); }

    QStringList actionNames() const override {
        return {increaseAction(), decreaseAction(), setFocusAction()};
    }
    void doAction(const QString& name) override {
        if (name == increaseAction())
            edit()->StepValue(TUDBtnType::btNext);
        else if (name == decreaseAction())
            edit()->StepValue(TUDBtnType::btPrev);
        else
            QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        if (name == increaseAction())
            return {QStringLiteral("Up")};
        if (name == decreaseAction())
            return {QStringLiteral("Down")};
        return {};
    }

private:
    TVYKSpinEdit* edit() const { return static_cast<TVYKSpinEdit*>(widget()); }
};

QAccessibleInterface* spinEditAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TVYKSpinEdit") && object != nullptr && object->isWidgetType())
        return new TVYKSpinEditAccessible(static_cast<TVYKSpinEdit*>(object));
    return nullptr;
}

void installAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(spinEditAccessibleFactory);
        return true;
    }();
    (void)installed;
}

} // namespace

TVYKSpinEdit::TVYKSpinEdit(QWidget* parent)
    : platform::TLabeledEdit(parent)
    , d(std::make_unique<Private>(*this)) {
    installAccessibleFactory();
    // A program that uses the control without choosing a separator gets the user's, taken once.
    static const bool separatorAdopted =
        (platform::adoptDecimalSeparator(platform::localeDecimalSeparator()), true);
    (void)separatorAdopted;
    // The edit's own default size, laid out while no child exists yet.
    resize(121, AutoHeight());
    d->laidOutSize = size();
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Every change of the text, typed or written, runs the model's change handling; textChanged
    // is emitted synchronously inside setText(), which is the contract the model relies on.
    connect(this, &QLineEdit::textChanged, this, &TVYKSpinEdit::textChangedByEdit);

    FButtonPanel = new platform::TPanel(this);
    FButtonPanel->setBevelOuter(platform::TBevelCut::bvNone);
    FButtonPanel->setColor(platform::clBtnFace);
    FGauge = new TVYKGauge(this);

    FUpDown = new platform::TUpDown(FButtonPanel);
    FUpDown->setGeometry(2, 1, 15, 17);
    FUpDown->setVisible(true);
    connect(FUpDown, &platform::TUpDown::OnClick, this,
            [this](TUDBtnType button) { platform::Guarded([&] { StepValue(button); }); });
    FUpDown->setWrap(true);
    FUpDown->setMin(0);
    FUpDown->setMax(100);
    FUpDown->setPosition(1);
    FUpDown->setIncrement(1);

    FDropButton = new platform::TSpeedButton(FButtonPanel);
    FDropButton->setGeometry(15, 1, 13, 17);
    FDropButton->setVisible(true);
    FDropButton->update();
    connect(FDropButton, &platform::TSpeedButton::OnMouseDown, this,
            &TVYKSpinEdit::DropButtonMouseDown);
    connect(FDropButton, &platform::TSpeedButton::OnMouseUp, this,
            &TVYKSpinEdit::DropButtonMouseUp);
    connect(FDropButton, &platform::TSpeedButton::OnMouseMove, this,
            &TVYKSpinEdit::DropButtonMouseMove);
    // The up-down covers the drop button's leftmost columns: it lies above it there.
    FUpDown->raise();

    buildPopup();
    ApplyOrientation();
    setCursor(Qt::ArrowCursor);
    setValue(0);
    setIncrement(1);
    if (AutoSize() && hasFrame())
        AdjustHeight();
}

// Children go in the order the control built its dependencies: the popup before the panel that
// holds the drop button whose handlers it uses.
TVYKSpinEdit::~TVYKSpinEdit() {
    disconnect(this, &QLineEdit::textChanged, this, &TVYKSpinEdit::textChangedByEdit);
    delete FTrackBar;
    delete FPopup;
    delete FDropButton;
    delete FUpDown;
    delete FGauge;
    FGauge = nullptr;
    delete FButtonPanel;
}

// --- Properties -------------------------------------------------------------------------------

bool TVYKSpinEdit::EditorEnabled() const {
    return d->model.editorEnabled();
}
void TVYKSpinEdit::setEditorEnabled(bool on) {
    d->model.setEditorEnabled(on);
}
bool TVYKSpinEdit::HexaDecimal() const {
    return d->model.hexaDecimal();
}
void TVYKSpinEdit::setHexaDecimal(bool on) {
    d->model.setHexaDecimal(on);
}
QString TVYKSpinEdit::ValueUnit() const {
    return QString::fromStdString(d->model.valueUnit());
}
void TVYKSpinEdit::setValueUnit(const QString& unit) {
    d->model.setValueUnit(unit.toStdString());
}
double TVYKSpinEdit::Increment() const {
    return d->model.increment();
}
void TVYKSpinEdit::setIncrement(double step) {
    d->model.setIncrement(step);
}
double TVYKSpinEdit::IncrementGauge() const {
    return FGauge->GaugeStep();
}
void TVYKSpinEdit::setIncrementGauge(double step) {
    FGauge->setGaugeStep(step);
}
double TVYKSpinEdit::GaugeAroundCenter() const {
    return FGauge->CenterValue();
}
void TVYKSpinEdit::setGaugeAroundCenter(double center) {
    FGauge->setCenterValue(center);
}
double TVYKSpinEdit::MaxValue() const {
    return d->model.maxValue();
}
void TVYKSpinEdit::setMaxValue(double v) {
    d->model.setMaxValue(v);
}
double TVYKSpinEdit::MinValue() const {
    return d->model.minValue();
}
void TVYKSpinEdit::setMinValue(double v) {
    d->model.setMinValue(v);
}
double TVYKSpinEdit::GaugeMaxValue() const {
    return d->model.gaugeMaxValue();
}
void TVYKSpinEdit::setGaugeMaxValue(double v) {
    d->model.setGaugeMaxValue(v);
}
double TVYKSpinEdit::GaugeMinValue() const {
    return d->model.gaugeMinValue();
}
void TVYKSpinEdit::setGaugeMinValue(double v) {
    d->model.setGaugeMinValue(v);
}
double TVYKSpinEdit::Value() {
    return d->model.value();
}
void TVYKSpinEdit::setValue(double v) {
    d->model.setValue(v);
}
std::int32_t TVYKSpinEdit::Position() {
    return d->model.position();
}
void TVYKSpinEdit::setPosition(std::int32_t p) {
    d->model.setPosition(p);
}
platform::TColor TVYKSpinEdit::GaugeBeginColor() const {
    return FGauge->BeginColor();
}
void TVYKSpinEdit::setGaugeBeginColor(platform::TColor color) {
    FGauge->SetBeginColor(color);
}
platform::TColor TVYKSpinEdit::GaugeEndColor() const {
    return FGauge->EndColor();
}
void TVYKSpinEdit::setGaugeEndColor(platform::TColor color) {
    FGauge->SetEndColor(color);
}
std::int32_t TVYKSpinEdit::TrackBarWidth() const {
    return d->model.trackBarWidth();
}
void TVYKSpinEdit::setTrackBarWidth(std::int32_t width) {
    d->model.setTrackBarWidth(width);
}
std::int32_t TVYKSpinEdit::Precision() const {
    return d->model.precision();
}
void TVYKSpinEdit::setPrecision(std::int32_t n) {
    d->model.setPrecision(n);
}

void TVYKSpinEdit::setTrackBarOrientation(platform::TTrackBarOrientation orientation) {
    if (orientation == FTrackBarOrientation)
        return;
    FTrackBarOrientation = orientation;
    ApplyOrientation();
}

// No layout here: the up-down's new width reaches the panel only at the following layouts.
void TVYKSpinEdit::setUpDownOrientation(TUDOrientation orientation) {
    if (orientation == FUpDownOrientation)
        return;
    FUpDownOrientation = orientation;
    FUpDown->setOrientation(orientation);
    ApplyOrientation();
}

void TVYKSpinEdit::setTrackBarEnabled(bool on) {
    if (on == FTrackBarEnabled)
        return;
    catchUpLayout();
    FTrackBarEnabled = on;
    FDropButton->setVisible(on);
    SetBounds(x(), y(), width(), height());
    UpdateEditRect();
    FDropButton->update();
    update();
}

// Lays out within the current height; the control grows to the new minimum at its next resize.
void TVYKSpinEdit::setGaugeHeight(std::int32_t height) {
    if (height == FGaugeHeight)
        return;
    catchUpLayout();
    FGaugeHeight = height;
    SetBounds(x(), y(), width(), this->height());
}

bool TVYKSpinEdit::isLoading() const {
    return FLoading || platform::LayoutLoading::active();
}

// --- Layout -----------------------------------------------------------------------------------

QPoint TVYKSpinEdit::clientOrigin() const {
    return hasFrame() ? QPoint(2, 2) : QPoint(0, 0);
}

std::int32_t TVYKSpinEdit::MinimumHeight() const {
    const std::int32_t own = platform::TextHeight(font());
    const std::int32_t smaller = std::min(platform::SystemFontHeight(), own);
    std::int32_t h = checkedAdd(own, smaller / 4);
    h = checkedAdd(h, checkedMul(4, platform::SystemBorderHeight()));
    h = checkedAdd(h, 2);
    h = checkedAdd(h, FGaugeHeight);
    return checkedAdd(h, 1);
}

void TVYKSpinEdit::SetBounds(int left, int top, int width, int height) {
    catchUpLayout();
    layoutChildren(width, height);
    setGeometry(left, top, width, height);
}

void TVYKSpinEdit::catchUpLayout() {
    // A resize made directly through QWidget (uic's setGeometry, a layout) while the control was
    // hidden has not reached resizeEvent yet: lay out for it first, as it would have been.
    if (size() != d->laidOutSize)
        layoutChildren(width(), height());
}

void TVYKSpinEdit::layoutChildren(int width, int height) {
    const QPoint origin = clientOrigin();
    if (FButtonPanel != nullptr) {
        const int b = FDropButton->isHidden() ? 0 : FDropButton->width();
        const int u = FUpDown->width();
        const int left = checkedSub(checkedSub(checkedSub(width, u), b), 7);
        const int panelWidth = checkedAdd(checkedAdd(u, b), 3);
        const int panelHeight = checkedSub(checkedSub(height, FGaugeHeight), 4);
        FButtonPanel->setGeometry(origin.x() + left, origin.y(), panelWidth, panelHeight);
        const int arrowsWidth = FUpDown->Orientation() == TUDOrientation::udHorizontal ? 21 : 16;
        FUpDown->resize(arrowsWidth, checkedSub(panelHeight, 2));
        FDropButton->resize(FDropButton->width(), checkedSub(panelHeight, 2));
    }
    if (FGauge != nullptr) {
        const int top = checkedSub(checkedSub(height, FGaugeHeight), 5);
        FGauge->setGeometry(origin.x(), origin.y() + top, checkedSub(width, 4),
                            checkedAdd(FGaugeHeight, 2));
    }
    d->laidOutSize = QSize(width, height);
}

// The text may run under the button panel and the gauge strip: they lie over it as children.
void TVYKSpinEdit::UpdateEditRect() {
    setTextMargins(0, 0, 0, 0);
}

void TVYKSpinEdit::AdjustHeight() {
    SetBounds(x(), y(), width(), std::max(AutoHeight(), MinimumHeight()));
}

void TVYKSpinEdit::changeEvent(QEvent* event) {
    TLabeledEdit::changeEvent(event);
    // QLineEdit brings back the I-beam when it becomes editable: the control keeps the arrow.
    if (event->type() == QEvent::ReadOnlyChange)
        setCursor(Qt::ArrowCursor);
}

void TVYKSpinEdit::resizeEvent(QResizeEvent* event) {
    catchUpLayout();
    const std::int32_t minimum = MinimumHeight();
    if (minimum > height())
        SetBounds(x(), y(), width(), minimum);
    else if (FUpDown != nullptr && FDropButton != nullptr)
        UpdateEditRect();
    TLabeledEdit::resizeEvent(event);
}

// --- Stepping ---------------------------------------------------------------------------------

void TVYKSpinEdit::StepValue(TUDBtnType button) {
    setFocus(Qt::OtherFocusReason);
    if (button == TUDBtnType::btNext) {
        if (Value() < MaxValue() - Increment())
            setValue(Value() + Increment());
        else
            setValue(MaxValue());
    } else {
        if (Value() > MinValue() + Increment())
            setValue(Value() - Increment());
        else
            setValue(MinValue());
    }
    platform::PostMessage(this, msgStepDone);
    if (AutoSelect() && !FLButtonDown)
        selectAll();
    FGauge->update();
}

bool TVYKSpinEdit::event(QEvent* event) {
    // Between two clicks the up-down's own position goes back to the middle, so the next click
    // moves it away from both ends and it reports the direction clicked.
    if (platform::asMessage(event, msgStepDone) != nullptr) {
        FUpDown->setPosition(50);
        return true;
    }
    return TLabeledEdit::event(event);
}

// Called from inside QLineEdit's own text handling, which must not see an exception.
void TVYKSpinEdit::textChangedByEdit() {
    platform::Guarded([this] { d->model.change(); });
}

// --- Keys and characters
// Handlers report the exceptions of the value code themselves: Qt's widget code between them and
// the application's event delivery is built without exception support and must not be unwound.
// ----------------------------------------------------------------------

void TVYKSpinEdit::keyPressEvent(QKeyEvent* event) {
    // The cursor keys step even when the editor is disabled or read-only.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        const TUDBtnType button =
            event->key() == Qt::Key_Up ? TUDBtnType::btNext : TUDBtnType::btPrev;
        platform::Guarded([&] { StepValue(button); });
        return event->accept();
    }
    if (!EditorEnabled())
        return event->accept();
    if ((event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)) &&
        !canPasteOrCut())
        return event->accept();
    // With Ctrl or Meta held a key is a command (copy, select all, ...), not a typed character.
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return TLabeledEdit::keyPressEvent(event);
    const QString typed = event->text();
    if (!insertsText(typed))
        return TLabeledEdit::keyPressEvent(event);
    const QString kept = acceptedCharacters(typed, HexaDecimal());
    if (kept == typed)
        return TLabeledEdit::keyPressEvent(event);
    if (kept.isEmpty())
        return event->accept();
    QKeyEvent filtered(event->type(), event->key(), event->modifiers(), kept, event->isAutoRepeat(),
                       static_cast<ushort>(event->count()));
    TLabeledEdit::keyPressEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
}

// Characters from an input method pass the same filter as typed ones.
void TVYKSpinEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty())
        return TLabeledEdit::inputMethodEvent(event);
    const QString kept =
        EditorEnabled() ? acceptedCharacters(event->commitString(), HexaDecimal()) : QString();
    if (kept == event->commitString())
        return TLabeledEdit::inputMethodEvent(event);
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    TLabeledEdit::inputMethodEvent(&filtered);
    event->accept();
}

void TVYKSpinEdit::wheelEvent(QWheelEvent* event) {
    // Only while focused: scrolling over a form must not change its values by accident.
    if (!hasFocus())
        return event->ignore();
    d->wheelRemainder += event->angleDelta().y();
    while (d->wheelRemainder >= QWheelEvent::DefaultDeltasPerStep) {
        d->wheelRemainder -= QWheelEvent::DefaultDeltasPerStep;
        platform::Guarded([this] { StepValue(TUDBtnType::btNext); });
    }
    while (d->wheelRemainder <= -QWheelEvent::DefaultDeltasPerStep) {
        d->wheelRemainder += QWheelEvent::DefaultDeltasPerStep;
        platform::Guarded([this] { StepValue(TUDBtnType::btPrev); });
    }
    event->accept();
}

// --- Focus ------------------------------------------------------------------------------------

void TVYKSpinEdit::focusInEvent(QFocusEvent* event) {
    // The window coming back to the front is no entry into the control.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return TLabeledEdit::focusInEvent(event);
    // Qt gives the focus before it delivers the press that caused it.
    const bool pressing = FLButtonDown || (event->reason() == Qt::MouseFocusReason &&
                                           QGuiApplication::mouseButtons() & Qt::LeftButton);
    if (AutoSelect() && !pressing)
        selectAll();
    const bool hadSelection = hasSelectedText();
    TLabeledEdit::focusInEvent(event);
    if (!AutoSelect() && !hadSelection && hasSelectedText())
        deselect();
}

void TVYKSpinEdit::focusOutEvent(QFocusEvent* event) {
    // A menu or another application taking the front leaves the focus where it is.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        platform::Guarded([this] { d->model.exitClamp(); });
    TLabeledEdit::focusOutEvent(event);
}

// --- Mouse, clipboard, drag and drop ----------------------------------------------------------

bool TVYKSpinEdit::canPasteOrCut() const {
    return EditorEnabled() && !isReadOnly();
}

void TVYKSpinEdit::paste() {
    if (canPasteOrCut())
        TLabeledEdit::paste();
}

void TVYKSpinEdit::cut() {
    if (canPasteOrCut())
        TLabeledEdit::cut();
}

void TVYKSpinEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && !canPasteOrCut())
        return event->accept();
    if (event->button() == Qt::LeftButton)
        FLButtonDown = true;
    TLabeledEdit::mousePressEvent(event);
}

void TVYKSpinEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection on release.
    if (event->button() == Qt::MiddleButton && !canPasteOrCut())
        return event->accept();
    TLabeledEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        FLButtonDown = false;
}

void TVYKSpinEdit::mouseMoveEvent(QMouseEvent* event) {
    // Dragging the selection out moves it, which is a cut.
    if (!dragEnabled() || canPasteOrCut())
        return TLabeledEdit::mouseMoveEvent(event);
    setDragEnabled(false);
    TLabeledEdit::mouseMoveEvent(event);
    setDragEnabled(true);
}

void TVYKSpinEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (!canPasteOrCut()) {
        const auto actions = menu->actions();
        for (QAction* action : actions)
            if (isMenuAction(action, QKeySequence::Paste) ||
                isMenuAction(action, QKeySequence::Cut))
                action->setEnabled(false);
    }
    menu->popup(event->globalPos());
}

// A drop is a paste.
void TVYKSpinEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (!canPasteOrCut())
        return event->ignore();
    TLabeledEdit::dragEnterEvent(event);
}

void TVYKSpinEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (!canPasteOrCut())
        return event->ignore();
    TLabeledEdit::dragMoveEvent(event);
}

void TVYKSpinEdit::dropEvent(QDropEvent* event) {
    if (!canPasteOrCut())
        return event->ignore();
    TLabeledEdit::dropEvent(event);
}
