#include "controls/VYKSpinEdit.h"

#include "controls/PopupForm.h"
#include "controls/VYKGauge.h"
#include "controls/VYKSpinEditAccessible.h"
#include "controls/VYKSpinEdit_p.h"
#include "controls/model/SpinValueModel.h"
#include "platform/core/Checked.h"
#include "platform/core/Errors.h"
#include "platform/core/NumberText.h"
#include "platform/widgets/ErrorReport.h"
#include "platform/widgets/LabeledEdit.h"
#include "platform/widgets/Locale.h"
#include "platform/widgets/LookCache.h"
#include "platform/widgets/Metrics.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using platform::checkedAdd;
using platform::checkedMul;
using platform::checkedSub;
using platform::TUDBtnType;

namespace {

// Open FormLoading scopes; the user-interface thread only, like every form.
int g_formsLoading = 0;

// The spin edits alive, to rewrite their texts when the decimal separator changes: a list through
// the controls themselves, so that one joins and leaves it at once however many there are; the
// user-interface thread only, like every widget.
TVYKSpinEditPrivate* g_firstLive = nullptr;

void joinLive(TVYKSpinEditPrivate* control) {
    control->nextLive = g_firstLive;
    if (g_firstLive != nullptr)
        g_firstLive->previousLive = control;
    g_firstLive = control;
}

void leaveLive(TVYKSpinEditPrivate* control) {
    if (control->previousLive != nullptr)
        control->previousLive->nextLive = control->nextLive;
    else
        g_firstLive = control->nextLive;
    if (control->nextLive != nullptr)
        control->nextLive->previousLive = control->previousLive;
    control->previousLive = control->nextLive = nullptr;
}

// A layout item, or a layout nested in it, that holds the widget.
bool layoutHolds(QLayout* layout, const QWidget* widget) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget)
            return true;
        if (QLayout* inner = item->layout(); inner != nullptr && layoutHolds(inner, widget))
            return true;
    }
    return false;
}

// The whole text selected, the caret at its end, as after every step: QLineEdit::selectAll()
// leaves the same state, but lays the unchanged text out again on the way (it moves the caret with
// the selection marked).
void selectWholeText(QLineEdit& edit) {
    edit.setSelection(0, static_cast<int>(edit.text().size()));
}

// What QLineEdit's own paint is given while the frame comes from the cache: the area inside the
// frame, no frame, and a transparent base, so that its panel draws nothing and its text lies where
// it lay.
void quieten(QStyleOptionFrame* option) {
    const int w = option->lineWidth;
    option->rect.adjust(w, w, -w, -w);
    option->lineWidth = 0;
    // A palette changed is a palette copied, which costs more than the rest of the text's paint:
    // the quiet palette of the palette last seen is kept (the user-interface thread only; the
    // controls of a form share theirs).
    static qint64 source = 0;
    static QPalette quiet;
    if (option->palette.cacheKey() != source || source == 0) {
        quiet = option->palette;
        quiet.setBrush(QPalette::All, QPalette::Base, Qt::transparent);
        source = option->palette.cacheKey();
    }
    const QPalette::ColorGroup group = option->palette.currentColorGroup();
    option->palette = quiet;
    option->palette.setCurrentColorGroup(group);
}

} // namespace

// --- The private part -------------------------------------------------------------------------

TVYKSpinEditPrivate::TVYKSpinEditPrivate(TVYKSpinEdit& edit)
    : q(edit)
    , labelSpacing(platform::TBoundLabel::DefaultSpacing) {}

void TVYKSpinEditPrivate::buildChildren() {
    lengthLimit = new platform::TLengthLimit(&q);
    q.QLineEdit::setValidator(lengthLimit);
    lengthLimit->setEditCheck(
        [this](const QString& before, const QString& after) { return acceptsEdit(before, after); });
    // The last of these signals first: Qt sizes the edit's list of connected signals once, where
    // a later signal would leave the list outgrown until the next emission.
    QObject::connect(&q, &QLineEdit::editingFinished, &q, [this] { ++editingFinishedCount; });
    // The first receiver of every textChanged.
    QObject::connect(&q, &QLineEdit::textChanged, lengthLimit, [this](const QString& now) {
        textChangeDelivering = true;
        lengthLimit->held(now);
        notePreviousValue();
    });
    connectModel();
}

// --- Construction ------------------------------------------------------------------------------

TVYKSpinEdit::FormLoading::FormLoading() {
    ++g_formsLoading;
}

TVYKSpinEdit::FormLoading::~FormLoading() {
    --g_formsLoading;
}

TVYKSpinEdit::TVYKSpinEdit(QWidget* parent)
    : QLineEdit(parent)
    , d(std::make_unique<TVYKSpinEditPrivate>(*this)) {
    installSpinEditAccessibility();
    // A program that uses the control without choosing a separator gets the user's, taken once.
    static const bool separatorAdopted =
        (platform::adoptDecimalSeparator(platform::localeDecimalSeparator()), true);
    (void)separatorAdopted;
    // Spin boxes keep the height their text needs; the width is the layout's.
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::SpinBox));
    // The edit's own default size, laid out while no child exists yet.
    resize(121, platform::EditAutoHeight(font()));
    d->laidOutSize = size();
    // Centred in the whole height as in Qt's own line edits and spin boxes, so that the text's
    // baseline lines up with a form layout's label, which is centred in the row; the gauge
    // strip lies below it.
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    d->buildChildren();
    d->ApplyOrientation();
    setCursor(Qt::ArrowCursor);
    // The parts show the pointer over them, as QAbstractSpinBox's arrows do.
    setAttribute(Qt::WA_Hover);
    {
        // Written before anything can be connected to the control, and so under a signal
        // blocker, as QAbstractSpinBox writes its edit's text: all the change would tell is a
        // repaint of a strip not yet shown, and OnChange and textChanged to no receiver.
        const QSignalBlocker first(this);
        setValue(0);
    }
    // The model starts at a step of 1 already; the step still goes through its setter, last,
    // like the value above, so that whatever the setter does besides storing it runs here too.
    setIncrement(1);
    // No layout holds a control under construction yet.
    if (d->FAutoSize && hasFrame())
        d->SetBounds(x(), y(), width(),
                     std::max(platform::EditAutoHeight(font()), MinimumHeight()));
    d->lastValue = d->model.currentValue();
    joinLive(d.get());
}

// The track bar, then the popup that holds it; the parts are the control's own data.
TVYKSpinEdit::~TVYKSpinEdit() {
    leaveLive(d.get());
    // The window repaints the control's whole rectangle when it goes; its children need not mark
    // theirs one by one as they go first.
    setUpdatesEnabled(false);
    disconnect(d->modelConnection);
    d->modelConnection = {};
    // A press held now ends here: no repeat outlives the control, and the popup goes with it.
    d->losePress();
    // The popup is forgotten before it goes: what its going sets off (a hide, a focus change)
    // finds it gone, not half destroyed.
    const auto release = [](auto& child) { delete std::exchange(child, nullptr).data(); };
    release(d->FTrackBar);
    release(d->FPopup);
}

TVYKSpinEdit::ErrorHandler TVYKSpinEdit::setErrorHandler(ErrorHandler handler) {
    return platform::setErrorHandler(std::move(handler));
}

QChar TVYKSpinEdit::DecimalSeparator() {
    return QChar::fromLatin1(platform::decimalSeparator());
}

// Every control's text is written anew under the new separator, from the value it reads as under
// the old one: the values stay, so valueChanged stays quiet. The first exception of a handler of
// OnChange leaves once every text is rewritten, as the caller's own call raised it; each later one
// would be lost behind it, so it is reported.
void TVYKSpinEdit::setDecimalSeparator(QChar separator) {
    const char next = platform::asDecimalSeparator(QString(separator));
    if (next == platform::decimalSeparator())
        return;
    std::vector<std::pair<TVYKSpinEditPrivate*, double>> values;
    for (TVYKSpinEditPrivate* control = g_firstLive; control != nullptr;
         control = control->nextLive)
        if (!control->model.hexaDecimal())
            values.emplace_back(control, control->shownValue());
    platform::setDecimalSeparator(next);
    std::exception_ptr first;
    for (const auto& [control, value] : values) {
        try {
            control->valueOperation([&] { control->model.restate(value); });
        } catch (...) {
            if (!first)
                first = std::current_exception();
            else
                platform::ReportCurrentException();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

// --- The labelled edit ------------------------------------------------------------------------

// The label's binding is made with the first caption: most spin edits stand in layouts, which
// give them their caption, and carry no label of their own.
platform::TBoundLabel* TVYKSpinEditPrivate::boundLabel() {
    if (label == nullptr) {
        label = new platform::TBoundLabel(&q);
        label->setSpacing(labelSpacing);
        label->setPosition(static_cast<platform::TBoundLabel::Side>(labelPosition));
    }
    return label;
}

// A caller may style or place the label before it has a caption.
QLabel* TVYKSpinEdit::EditLabel() const {
    return d->boundLabel()->Label();
}

QString TVYKSpinEdit::EditLabelCaption() const {
    return d->label != nullptr ? d->label->Caption() : QString();
}

void TVYKSpinEdit::setEditLabelCaption(const QString& caption) {
    if (d->label == nullptr && caption.isEmpty())
        return;
    d->boundLabel()->setCaption(caption);
}

int TVYKSpinEdit::LabelSpacing() const {
    return d->label != nullptr ? d->label->Spacing() : d->labelSpacing;
}

void TVYKSpinEdit::setLabelSpacing(int spacing) {
    if (d->label != nullptr)
        d->label->setSpacing(spacing);
    else
        d->labelSpacing = spacing;
}

static_assert(static_cast<int>(platform::TBoundLabel::Side::Above) == TVYKSpinEdit::lpAbove);
static_assert(static_cast<int>(platform::TBoundLabel::Side::Below) == TVYKSpinEdit::lpBelow);
static_assert(static_cast<int>(platform::TBoundLabel::Side::Left) == TVYKSpinEdit::lpLeft);
static_assert(static_cast<int>(platform::TBoundLabel::Side::Right) == TVYKSpinEdit::lpRight);

TVYKSpinEdit::TLabelPosition TVYKSpinEdit::LabelPosition() const {
    return d->label != nullptr ? static_cast<TLabelPosition>(d->label->Position())
                               : d->labelPosition;
}

void TVYKSpinEdit::setLabelPosition(TLabelPosition position) {
    if (position < lpAbove || position > lpRight)
        return;
    if (d->label != nullptr)
        d->label->setPosition(static_cast<platform::TBoundLabel::Side>(position));
    else
        d->labelPosition = position;
}

bool TVYKSpinEdit::AutoSelect() const {
    return d->FAutoSelect;
}

void TVYKSpinEdit::setAutoSelect(bool on) {
    d->FAutoSelect = on;
}

bool TVYKSpinEdit::AutoSize() const {
    return d->FAutoSize;
}

void TVYKSpinEdit::setAutoSize(bool on) {
    if (on == d->FAutoSize)
        return;
    d->FAutoSize = on;
    if (on && hasFrame())
        d->AdjustHeight();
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
// The text stays, but it may read as another value now.
void TVYKSpinEdit::setHexaDecimal(bool on) {
    d->valueOperation([&] { d->model.setHexaDecimal(on); });
    updateGeometry();
}
QString TVYKSpinEdit::ValueUnit() const {
    return QString::fromStdString(d->model.valueUnit());
}
void TVYKSpinEdit::setValueUnit(const QString& unit) {
    if (!unit.isEmpty())
        d->keepCaretBeforeUnit();
    d->valueOperation([&] { d->model.setValueUnit(unit.toStdString()); });
    updateGeometry();
}
double TVYKSpinEdit::Increment() const {
    return d->model.increment();
}
void TVYKSpinEdit::setIncrement(double step) {
    d->model.setIncrement(step);
}
// The strip's settings live in the strip.
double TVYKSpinEdit::IncrementGauge() const {
    return d->FGauge.GaugeStep();
}
void TVYKSpinEdit::setIncrementGauge(double step) {
    d->FGauge.setGaugeStep(step);
}
double TVYKSpinEdit::GaugeAroundCenter() const {
    return d->FGauge.CenterValue();
}
void TVYKSpinEdit::setGaugeAroundCenter(double center) {
    d->FGauge.setCenterValue(center);
}
double TVYKSpinEdit::MaxValue() const {
    return d->model.maxValue();
}
void TVYKSpinEdit::setMaxValue(double v) {
    d->valueOperation([&] { d->model.setMaxValue(v); });
    updateGeometry();
}
double TVYKSpinEdit::MinValue() const {
    return d->model.minValue();
}
void TVYKSpinEdit::setMinValue(double v) {
    d->valueOperation([&] { d->model.setMinValue(v); });
    updateGeometry();
}
void TVYKSpinEdit::setRange(double min, double max) {
    d->valueOperation([&] { d->model.setRange(min, max); });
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
    double v = 0;
    d->programRead([&] { v = d->model.value(); });
    return v;
}
void TVYKSpinEdit::setValue(double v) {
    d->valueOperation([&] { d->model.setValue(v); });
}
std::int32_t TVYKSpinEdit::Position() {
    std::int32_t p = 0;
    d->programRead([&] { p = d->model.position(); });
    return p;
}
void TVYKSpinEdit::setPosition(std::int32_t p) {
    d->valueOperation([&] { d->model.setPosition(p); });
}
// The public header writes the colours out so that it needs none of the library's headers; the
// gauge takes them as they are, so both spellings must say the same.
static_assert(std::is_same_v<TVYKSpinEdit::TColor, platform::TColor>);
static_assert(TVYKSpinEdit::clWindow == platform::clWindow);
static_assert(TVYKSpinEdit::clWindowText == platform::clWindowText);
static_assert(TVYKSpinEdit::clHighlight == platform::clHighlight);
static_assert(TVYKSpinEdit::clBtnFace == platform::clBtnFace);
static_assert(TVYKSpinEdit::rgb(0x12, 0x34, 0x56) == platform::rgb(0x12, 0x34, 0x56));
static_assert(TVYKSpinEdit::rgb(0xFF, 0, 0) == platform::rgb(0xFF, 0, 0));
static_assert(TVYKSpinEdit::rgb(0, 0, 0xFF) == platform::rgb(0, 0, 0xFF));

TVYKSpinEdit::TColor TVYKSpinEdit::GaugeBeginColor() const {
    return d->FGauge.BeginColor();
}
void TVYKSpinEdit::setGaugeBeginColor(TColor color) {
    d->FGauge.SetBeginColor(color);
}
TVYKSpinEdit::TColor TVYKSpinEdit::GaugeEndColor() const {
    return d->FGauge.EndColor();
}
void TVYKSpinEdit::setGaugeEndColor(TColor color) {
    d->FGauge.SetEndColor(color);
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
    d->valueOperation([&] { d->model.setPrecision(n); });
    updateGeometry();
}

TVYKSpinEdit::TTrackBarOrientation TVYKSpinEdit::TrackBarOrientation() const {
    return d->FTrackBarOrientation;
}

void TVYKSpinEdit::setTrackBarOrientation(TTrackBarOrientation orientation) {
    if (orientation == d->FTrackBarOrientation)
        return;
    d->FTrackBarOrientation = orientation;
    d->ApplyOrientation();
}

TVYKSpinEdit::TUDOrientation TVYKSpinEdit::UpDownOrientation() const {
    return d->FUpDownOrientation;
}

// No layout here: the up-down's new width reaches the panel only at the following layouts.
void TVYKSpinEdit::setUpDownOrientation(TUDOrientation orientation) {
    if (orientation == d->FUpDownOrientation)
        return;
    d->FUpDownOrientation = orientation;
    vyk::splitArrows(d->parts, d->layoutInput(width(), height()).upDownOrientation);
    d->ApplyOrientation();
    update();
}

bool TVYKSpinEdit::TrackBarEnabled() const {
    return d->FTrackBarEnabled;
}

void TVYKSpinEdit::setTrackBarEnabled(bool on) {
    if (on == d->FTrackBarEnabled)
        return;
    d->catchUpLayoutBeforeChange();
    d->FTrackBarEnabled = on;
    // A hidden drop button gets no release.
    if (!on && d->pressedPart == TVYKSpinEditPrivate::SpinPart::Drop)
        d->losePress();
    d->SetBounds(x(), y(), width(), height());
    d->UpdateEditRect();
    update();
    updateGeometry();
}

std::int32_t TVYKSpinEdit::GaugeHeight() const {
    return d->FGaugeHeight;
}

// Lays out within the current height; the control grows to the new minimum at its next resize.
void TVYKSpinEdit::setGaugeHeight(std::int32_t height) {
    if (height == d->FGaugeHeight)
        return;
    d->catchUpLayoutBeforeChange();
    d->FGaugeHeight = height;
    updateGeometry();
    d->SetBounds(x(), y(), width(), this->height());
}

double TVYKSpinEdit::value() const {
    return d->model.currentValue();
}

QString TVYKSpinEdit::suffix() const {
    const QString unit = ValueUnit();
    return unit.isEmpty() ? unit : QLatin1Char(' ') + unit;
}

void TVYKSpinEdit::setSuffix(const QString& suffix) {
    setValueUnit(suffix.startsWith(QLatin1Char(' ')) ? suffix.mid(1) : suffix);
}

void TVYKSpinEdit::stepBy(int steps) {
    if (steps == 0)
        return;
    const double increment = d->stepAmount(
        steps > 0, static_cast<double>(std::abs(static_cast<long long>(steps))) * Increment());
    d->valueOperation([&] { d->model.step(steps > 0, increment); });
    if (d->FAutoSelect)
        selectWholeText(*this);
    d->repaintGauge();
}

QString TVYKSpinEdit::cleanText() const {
    return QString::fromStdString(d->model.extractNumber(text().toStdString())).trimmed();
}

bool TVYKSpinEdit::keyboardTracking() const {
    return d->FKeyboardTracking;
}

void TVYKSpinEdit::setKeyboardTracking(bool on) {
    d->FKeyboardTracking = on;
}

// --- QAbstractSpinBox's settings ----------------------------------------------------------------

QString TVYKSpinEdit::prefix() const {
    return QString::fromStdString(d->model.prefix());
}

// The caret keeps out of the prefix as it keeps out of the unit.
void TVYKSpinEdit::setPrefix(const QString& prefix) {
    if (!prefix.isEmpty())
        d->keepCaretBeforeUnit();
    d->valueOperation([&] { d->model.setPrefix(prefix.toStdString()); });
    updateGeometry();
}

bool TVYKSpinEdit::wrapping() const {
    return d->model.wrapping();
}

void TVYKSpinEdit::setWrapping(bool on) {
    d->model.setWrapping(on);
    d->updatePart(TVYKSpinEditPrivate::SpinPart::Up);
}

QString TVYKSpinEdit::specialValueText() const {
    return QString::fromStdString(d->model.specialValueText());
}

void TVYKSpinEdit::setSpecialValueText(const QString& text) {
    d->valueOperation([&] { d->model.setSpecialValueText(text.toStdString()); });
    updateGeometry();
}

QAbstractSpinBox::ButtonSymbols TVYKSpinEdit::buttonSymbols() const {
    return d->FButtonSymbols;
}

void TVYKSpinEdit::setButtonSymbols(QAbstractSpinBox::ButtonSymbols symbols) {
    if (symbols == d->FButtonSymbols)
        return;
    // Arrows that go get no release.
    if (symbols == QAbstractSpinBox::NoButtons)
        d->losePress();
    d->FButtonSymbols = symbols;
    d->layoutChildren(width(), height());
    d->UpdateEditRect();
    update();
    updateGeometry();
}

bool TVYKSpinEdit::isAccelerated() const {
    return d->FAccelerated;
}

void TVYKSpinEdit::setAccelerated(bool on) {
    d->FAccelerated = on;
}

QAbstractSpinBox::CorrectionMode TVYKSpinEdit::correctionMode() const {
    return d->FCorrectionMode;
}

void TVYKSpinEdit::setCorrectionMode(QAbstractSpinBox::CorrectionMode mode) {
    d->FCorrectionMode = mode;
    d->previousValue = d->model.currentValue();
}

QAbstractSpinBox::StepType TVYKSpinEdit::stepType() const {
    return d->FStepType;
}

void TVYKSpinEdit::setStepType(QAbstractSpinBox::StepType type) {
    d->FStepType = type;
}

bool TVYKSpinEdit::isGroupSeparatorShown() const {
    return d->model.groupSeparatorShown();
}

void TVYKSpinEdit::setGroupSeparatorShown(bool on) {
    d->valueOperation([&] { d->model.setGroupSeparatorShown(on); });
    updateGeometry();
}

void TVYKSpinEdit::interpretText() {
    d->valueOperation([this] { d->correctText(); });
}

bool TVYKSpinEdit::hasAcceptableInput() const {
    return d->model.isAcceptable(text().toStdString());
}

QAbstractSpinBox::StepEnabled TVYKSpinEdit::stepEnabled() const {
    QAbstractSpinBox::StepEnabled steps = QAbstractSpinBox::StepNone;
    const double current = d->shownValue();
    if (d->model.canStep(true, current))
        steps |= QAbstractSpinBox::StepUpEnabled;
    if (d->model.canStep(false, current))
        steps |= QAbstractSpinBox::StepDownEnabled;
    return steps;
}

QString TVYKSpinEdit::textFromValue(double value) const {
    return QString::fromStdString(d->model.numberText(value));
}

double TVYKSpinEdit::valueFromText(const QString& text) const {
    return d->model.numberValue(text.toStdString())
        .value_or(std::numeric_limits<double>::quiet_NaN());
}

std::string TVYKSpinEditPrivate::textFromValue(double v, const vyk::SpinValueModel&) const {
    return q.textFromValue(v).toStdString();
}

std::optional<double> TVYKSpinEditPrivate::valueFromText(const std::string& number,
                                                         const vyk::SpinValueModel&) const {
    return q.valueFromText(QString::fromStdString(number));
}

double TVYKSpinEditPrivate::stepAmount(bool up, double increment) const {
    if (FStepType != QAbstractSpinBox::AdaptiveDecimalStepType)
        return increment;
    // PageUp, PageDown and the wheel step several single steps at once.
    const double count = model.increment() != 0 ? std::abs(increment / model.increment()) : 1;
    return count * model.adaptiveStep(model.currentValue(), up);
}

void TVYKSpinEditPrivate::notePreviousValue() {
    if (FCorrectionMode == QAbstractSpinBox::CorrectToPreviousValue && model.isAcceptable(text()))
        previousValue = model.currentValue();
}

int TVYKSpinEditPrivate::numberStart(const QString& text) const {
    const QString prefix = q.prefix();
    return text.startsWith(prefix) ? static_cast<int>(prefix.size()) : 0;
}

// NoButtons takes the arrows away, and the panel with them when no drop button stands in it.
void TVYKSpinEditPrivate::applyButtonSymbols(vyk::SpinLayout& layout) const {
    if (FButtonSymbols != QAbstractSpinBox::NoButtons)
        return;
    layout.FUpDown = layout.up = layout.down = {};
    if (!layout.dropButtonVisible)
        layout.FButtonPanel = {};
}

bool TVYKSpinEdit::isLoading() const {
    return g_formsLoading > 0;
}

// --- Layout -----------------------------------------------------------------------------------

QPoint TVYKSpinEditPrivate::clientOrigin() const {
    return q.hasFrame() ? QPoint(2, 2) : QPoint(0, 0);
}

std::int32_t TVYKSpinEdit::MinimumHeight() const {
    const std::int32_t own = platform::TextHeight(font());
    const std::int32_t smaller = std::min(platform::SystemFontHeight(), own);
    std::int32_t h = checkedAdd(own, smaller / 4);
    h = checkedAdd(h, checkedMul(4, platform::SystemBorderHeight()));
    h = checkedAdd(h, 2);
    h = checkedAdd(h, d->FGaugeHeight);
    return checkedAdd(h, 1);
}

// TrackBarEnabled is the drop button's visibility: the button is shown exactly while it is on.
vyk::SpinLayoutInput TVYKSpinEditPrivate::layoutInput(int width, int height) const {
    vyk::SpinLayoutInput in;
    in.width = width;
    in.height = height;
    in.gaugeHeight = FGaugeHeight;
    in.clientOrigin = clientOrigin().x();
    in.trackBarEnabled = FTrackBarEnabled;
    in.upDownOrientation = FUpDownOrientation == TVYKSpinEdit::TUDOrientation::udHorizontal
                               ? vyk::UpDownOrientation::Horizontal
                               : vyk::UpDownOrientation::Vertical;
    in.rightToLeft = q.isRightToLeft();
    in.upDownWidth = parts.upDownWidth;
    return in;
}

int TVYKSpinEditPrivate::buttonPanelReach() const {
    if (FButtonSymbols == QAbstractSpinBox::NoButtons && !FTrackBarEnabled)
        return 0;
    return vyk::buttonPanelReach(layoutInput(q.width(), q.height()));
}

// Layouts ask for the size hints at any time: a minimum height whose arithmetic overflows (reported
// when the setter or a resize met it) is answered as the largest height a widget can have.
int TVYKSpinEditPrivate::hintHeight() const {
    try {
        return q.MinimumHeight();
    } catch (const platform::EIntOverflow&) {
        return QWIDGETSIZE_MAX;
    }
}

// QAbstractSpinBox's rule: room for the wider of the two bounds' texts in the current format,
// unit included, and the caret. The setters of the range, the format and the unit ask the layout
// for the hints again.
int TVYKSpinEditPrivate::rangeTextWidth() const {
    const QFontMetrics metrics = q.fontMetrics();
    int widest = 0;
    for (const double bound : {model.minValue(), model.maxValue()})
        widest = std::max(
            widest, metrics.horizontalAdvance(QString::fromStdString(model.formatValue(bound))));
    return widest + 2;
}

// A line edit as QLineEdit measures it, but as wide as the range's texts instead of its usual 17
// x's, with the button panel beside them; at least as high as the control allows. The width is
// the same for both hints, so that a tight layout clips no value of the range.
QSize TVYKSpinEdit::sizeHint() const {
    const QSize line = QLineEdit::sizeHint();
    const int usual = 17 * fontMetrics().horizontalAdvance(QLatin1Char('x'));
    // The text's bottom margin follows the height it is given: not a part of the hint.
    const QMargins margins = textMargins();
    const int placing = margins.bottom();
    // The margin beside the text is the panel's room, counted once.
    const int beside = margins.left() + margins.right();
    return {line.width() - usual - beside + d->rangeTextWidth() + d->buttonPanelReach(),
            std::max(d->hintHeight(), line.height() - placing)};
}

QSize TVYKSpinEdit::minimumSizeHint() const {
    return {sizeHint().width(), d->hintHeight()};
}

void TVYKSpinEditPrivate::SetBounds(int left, int top, int width, int height) {
    catchUpLayout();
    layoutChildren(width, height);
    q.setGeometry(left, top, width, height);
}

void TVYKSpinEditPrivate::catchUpLayout() {
    // A resize made directly through QWidget (uic's setGeometry, a layout) while the control was
    // hidden has not reached resizeEvent yet: lay out for it first, as it would have been.
    if (q.size() != laidOutSize)
        layoutChildren(q.width(), q.height());
}

// A setter lays out the present settings' size first. When they overflow, that layout failed
// already at the resize that brought the size (and was reported there); the setter goes on, so
// that a working setting can replace a failing one.
void TVYKSpinEditPrivate::catchUpLayoutBeforeChange() {
    try {
        catchUpLayout();
    } catch (const platform::EIntOverflow&) {
    }
}

void TVYKSpinEditPrivate::layoutChildren(int width, int height) {
    vyk::SpinLayout next = vyk::layoutSpinParts(layoutInput(width, height));
    applyButtonSymbols(next);
    if (next.FButtonPanel != parts.FButtonPanel || next.FUpDown != parts.FUpDown ||
        next.FDropButton != parts.FDropButton || next.FGauge != parts.FGauge ||
        next.dropButtonVisible != parts.dropButtonVisible) {
        // Where the parts were and where they are now are painted anew.
        for (const SpinPart part : {SpinPart::Up, SpinPart::Drop, SpinPart::Gauge})
            updatePart(part);
        q.update(partRect(SpinPart::None));
        parts = next;
        for (const SpinPart part : {SpinPart::Up, SpinPart::Drop, SpinPart::Gauge})
            updatePart(part);
        q.update(partRect(SpinPart::None));
    } else {
        parts = next;
    }
    laidOutSize = QSize(width, height);
}

// The text is centred in the control's height, but no lower than in the upper 7/4 of a line: that
// is where QFormLayout puts the label of a field taller than that, so the text's baseline lines
// up with the row's label, and the gauge strip stays below the text. Beside the text the margin
// ends where the button panel begins, on the side the panel stands, so that no alignment and
// no direction puts a character under it; a text that never reached the panel stays where it was.
void TVYKSpinEditPrivate::UpdateEditRect() {
    const int band = std::min(q.height(), q.fontMetrics().height() * 7 / 4);
    QStyleOptionFrame option;
    q.QLineEdit::initStyleOption(&option);
    const QRect contents = q.style()->subElementRect(QStyle::SE_LineEditContents, &option, &q);
    const QRect panel = partRect(SpinPart::None);
    int beside = 0;
    if (!panel.isEmpty())
        beside = q.isRightToLeft() ? panel.right() + 1 - contents.left()
                                   : contents.right() + 1 - panel.left();
    beside = std::clamp(beside, 0, std::max(0, contents.width()));
    const int left = q.isRightToLeft() ? beside : 0;
    const int right = q.isRightToLeft() ? 0 : beside;
    q.setTextMargins(left, 0, right, q.height() - band);
}

// Inside a layout the layout sizes the control, from its size hint.
void TVYKSpinEditPrivate::AdjustHeight() {
    if (managedByLayout())
        return q.updateGeometry();
    SetBounds(q.x(), q.y(), q.width(),
              std::max(platform::EditAutoHeight(q.font()), q.MinimumHeight()));
}

bool TVYKSpinEditPrivate::managedByLayout() const {
    const QWidget* parent = q.parentWidget();
    return parent != nullptr && parent->layout() != nullptr && layoutHolds(parent->layout(), &q);
}

void TVYKSpinEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange && d->FAutoSize && hasFrame())
        platform::Guarded([this] { d->AdjustHeight(); });
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        d->UpdateEditRect();
    // A disabled control gets no release: the press it held ends now.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        d->losePress();
    // QLineEdit brings back the I-beam when it becomes editable: the control keeps the arrow.
    if (event->type() == QEvent::ReadOnlyChange)
        setCursor(Qt::ArrowCursor);
    if (event->type() == QEvent::LayoutDirectionChange)
        platform::Guarded([this] {
            d->layoutChildren(width(), height());
            d->UpdateEditRect();
        });
    // A new style may sit where the old one was.
    if (event->type() == QEvent::StyleChange)
        platform::forgetLooks();
}

// Outside a layout a height below the minimum is raised to it; inside one the layout decides
// (it gives at least minimumSizeHint()), so the control never grows over its neighbours.
void TVYKSpinEdit::resizeEvent(QResizeEvent* event) {
    platform::Guarded([this] {
        d->catchUpLayout();
        const std::int32_t minimum = MinimumHeight();
        if (minimum > height() && !d->managedByLayout())
            d->SetBounds(x(), y(), width(), minimum);
        else
            d->UpdateEditRect();
    });
    QLineEdit::resizeEvent(event);
}

// --- Painting --------------------------------------------------------------------------------

void TVYKSpinEdit::initStyleOption(QStyleOptionFrame* option) const {
    QLineEdit::initStyleOption(option);
    if (d->quietPanel)
        quieten(option);
}

// The frame is an antialiased shape in most styles, and most of a form's painting: it is painted
// once for each look (style, state, palette, size, pixel ratio) and kept in QPixmapCache.
// The parts are painted beside the text, which the text margins keep clear of them.
void TVYKSpinEdit::paintEvent(QPaintEvent* event) {
    using Part = TVYKSpinEditPrivate::SpinPart;
    const QScopedValueRollback<bool> painting(d->painting, true);
    d->paintedValue.reset();
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    // The text is drawn within its margins, which keep it off the panel, and the strip lies below
    // its line: the parts go with the frame, in one painter, unless a tight height puts the strip
    // within the line (then after the text, which it covers as it always did).
    const QRect text = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                           .marginsRemoved(textMargins());
    const QRect buttons = d->partRect(Part::None);
    const bool panelClear = !text.intersects(buttons);
    const bool partsFirst =
        panelClear && !d->textLine(text, panel.fontMetrics).intersects(d->partRect(Part::Gauge));
    // Clear of the text, the button panel is painted before it whatever the strip does, and so is
    // a part of the frame's look: one pixmap, one lookup.
    std::optional<QStyleOptionSpinBox> arrows;
    if (panelClear && event->region().intersects(buttons) && d->panelInFrame())
        arrows = d->upDownOption();
    // So is the strip's base, when the strip comes before the text.
    const QRect strip = d->partRect(Part::Gauge);
    const bool stripBase = partsFirst && !strip.isEmpty() && event->region().intersects(strip) &&
                           d->FGauge.opaqueBase();
    const QPixmap frame = d->cachedFrame(panel, arrows ? &*arrows : nullptr, stripBase);
    if (frame.isNull()) {
        // QLineEdit paints the frame over the whole control: the parts come after it.
        QLineEdit::paintEvent(event);
        QPainter painter(this);
        d->paintParts(painter, event->region());
        return;
    }
    const QScopedValueRollback<bool> framed(d->panelInFramePainted, arrows.has_value());
    const QScopedValueRollback<bool> stripFramed(d->stripBaseInFramePainted, stripBase);
    {
        QPainter painter(this);
        painter.drawPixmap(panel.rect.topLeft(), frame);
        if (partsFirst)
            d->paintParts(painter, event->region());
    }
    {
        const QScopedValueRollback<bool> quiet(d->quietPanel, true);
        QLineEdit::paintEvent(event);
    }
    if (!partsFirst) {
        QPainter painter(this);
        d->paintParts(painter, event->region());
    }
}

// As QLineEdit places its line: the font's height, at the top or bottom less its vertical margin
// of 1 pixel, or centred; a pixel more either side for glyphs that reach past the font's height.
QRect TVYKSpinEditPrivate::textLine(const QRect& text, const QFontMetrics& metrics) const {
    constexpr int lineEditMargin = 1;
    const int height = metrics.height();
    int top = text.top() + (text.height() - height + 1) / 2;
    if (q.alignment() & Qt::AlignTop)
        top = text.top() + lineEditMargin;
    else if (q.alignment() & Qt::AlignBottom)
        top = text.top() + text.height() - height - lineEditMargin;
    return QRect(text.left(), top - 1, text.width(), height + 2);
}

// The quiet option is checked once for each look: the style must give it the frame's contents
// rectangle and leave a transparent image as it was; where it does not (a style sheet, a style
// of its own ways), QLineEdit paints the frame itself.
QPixmap TVYKSpinEditPrivate::cachedFrame(const QStyleOptionFrame& panel,
                                         const QStyleOptionSpinBox* arrows, bool stripBase) {
    QStyle* style = q.style();
    if (platform::isStyleSheetStyle(*style))
        return {};
    platform::Look look = platform::lookOf(q, static_cast<uint>(panel.state), panel.rect.size());
    look.kind = platform::lkEditFrame;
    look.a = panel.lineWidth;
    look.b = panel.midLineWidth;
    look.c = static_cast<int>(panel.features);
    if (arrows != nullptr) {
        platform::Look buttons;
        setPanelValues(buttons, *arrows);
        look.kind = platform::lkEditFrameWithPanel;
        look.partState = static_cast<uint>(arrows->state);
        look.d = buttons.a;
        look.e = buttons.b;
        look.f = buttons.c;
        look.part = partRect(SpinPart::None);
    }
    if (stripBase) {
        look.third = partRect(SpinPart::Gauge);
        look.g = static_cast<int>(q.backgroundRole()) + 1;
    }
    return platform::cachedLook(look, q, [&](QPainter& painter) {
        QStyleOptionFrame quiet = panel;
        quieten(&quiet);
        if (style->subElementRect(QStyle::SE_LineEditContents, &quiet, &q) !=
            style->subElementRect(QStyle::SE_LineEditContents, &panel, &q))
            return false;
        const QPaintDevice* device = painter.device();
        QImage probe(device->width(), device->height(), QImage::Format_ARGB32_Premultiplied);
        probe.setDevicePixelRatio(device->devicePixelRatio());
        probe.fill(Qt::transparent);
        {
            QPainter quietPainter(&probe);
            platform::paintLike(quietPainter, q);
            quietPainter.translate(-panel.rect.topLeft());
            style->drawPrimitive(QStyle::PE_PanelLineEdit, &quiet, &quietPainter, &q);
        }
        for (int y = 0; y < probe.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
            if (!std::all_of(line, line + probe.width(), [](QRgb p) { return p == 0; }))
                return false;
        }
        painter.translate(-panel.rect.topLeft());
        painter.save();
        style->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, &q);
        painter.restore();
        if (arrows != nullptr)
            paintButtonPanel(painter, *arrows, &q);
        if (stripBase) {
            FGauge.paintBase(painter, partRect(SpinPart::Gauge).topLeft());
        }
        return true;
    });
}

// --- Stepping ---------------------------------------------------------------------------------

void TVYKSpinEditPrivate::stepValueBy(bool up, double increment) {
    valueOperation([&] {
        q.setFocus(Qt::OtherFocusReason);
        model.step(up, stepAmount(up, increment));
    });
    if (FAutoSelect && !FLButtonDown)
        selectWholeText(q);
    repaintGauge();
}

void TVYKSpinEdit::stepUp() {
    d->StepValue(TUDBtnType::btNext);
}

void TVYKSpinEdit::stepDown() {
    d->StepValue(TUDBtnType::btPrev);
}

bool TVYKSpinEdit::event(QEvent* event) {
    switch (event->type()) {
    // A double click on a part is a second press, as on QAbstractSpinBox's arrows.
    case QEvent::MouseButtonDblClick:
        if (d->partMousePress(static_cast<QMouseEvent*>(event)))
            return true;
        break;
    case QEvent::Timer:
        if (d->partTimerEvent(static_cast<QTimerEvent*>(event)))
            return true;
        break;
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        d->hover(static_cast<QHoverEvent*>(event)->position().toPoint());
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        d->leaveParts();
        break;
    // Releases that will not come: the control or its window hidden, another window active.
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        d->losePress();
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}

void TVYKSpinEdit::wheelEvent(QWheelEvent* event) {
    // Only while focused: scrolling over a form must not change its values by accident.
    if (!hasFocus())
        return event->ignore();
    // Ctrl turns ten increments a notch, as PageUp/PageDown step and as QAbstractSpinBox's wheel
    // does.
    const double step = event->modifiers() & Qt::ControlModifier
                            ? TVYKSpinEditPrivate::kPageSteps * Increment()
                            : Increment();
    // The notches of one event make one step, as QAbstractSpinBox's stepBy does: one change.
    d->wheelRemainder += event->angleDelta().y();
    const int notches = d->wheelRemainder / QWheelEvent::DefaultDeltasPerStep;
    d->wheelRemainder -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0)
        platform::Guarded([&] { d->stepValueBy(notches > 0, std::abs(notches) * step); });
    event->accept();
}

// --- Focus ------------------------------------------------------------------------------------

void TVYKSpinEdit::focusInEvent(QFocusEvent* event) {
    // The window coming back to the front is no entry into the control.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return QLineEdit::focusInEvent(event);
    // Qt gives the focus before it delivers the press that caused it.
    const bool pressing = d->FLButtonDown || (event->reason() == Qt::MouseFocusReason &&
                                              QGuiApplication::mouseButtons() & Qt::LeftButton);
    if (d->FAutoSelect && !pressing)
        selectAll();
    const bool hadSelection = hasSelectedText();
    QLineEdit::focusInEvent(event);
    if (!d->FAutoSelect && !hadSelection && hasSelectedText())
        deselect();
}

// Whenever QLineEdit tells editingFinished the user is done, as QDoubleSpinBox corrects on every
// focus-out: also when another window takes the front or the dialog closes. The edit's own
// context menu and the control's popup keep the user in the field.
void TVYKSpinEdit::focusOutEvent(QFocusEvent* event) {
    // The focus taken (another window, a menu) takes the mouse with it.
    d->losePress();
    const bool done = !d->stillEditing(event->reason());
    if (done)
        d->userDone();
    const int finished = d->editingFinishedCount;
    const QPointer<TVYKSpinEdit> alive(this);
    QLineEdit::focusOutEvent(event);
    // QLineEdit tells editingFinished on leaving only after an edit; a spin box tells it on every
    // focus-out, once.
    if (alive && done && d->editingFinishedCount == finished && QLineEdit::hasAcceptableInput())
        emit editingFinished();
}

bool TVYKSpinEditPrivate::stillEditing(Qt::FocusReason reason) const {
    const QWidget* popup = QApplication::activePopupWidget();
    if (reason != Qt::PopupFocusReason || popup == nullptr)
        return false;
    return popup->parentWidget() == &q || (FPopup != nullptr && FPopup->isAncestorOf(popup));
}

void TVYKSpinEditPrivate::userDone() {
    platform::Guarded([this] { valueOperation([this] { correctText(); }); });
}

// What validate() leaves Intermediate goes through fixup() first, and is written when fixup()
// made it Acceptable, as QAbstractSpinBox interprets it; then the correction mode's, and the
// control's own correction.
void TVYKSpinEditPrivate::correctText() {
    QString typed = q.text();
    int caret = q.cursorPosition();
    if (q.validate(typed, caret) == QValidator::Intermediate) {
        QString fixed = typed;
        q.fixup(fixed);
        if (fixed != typed && q.validate(fixed, caret) == QValidator::Acceptable)
            q.setText(fixed);
    }
    if (FCorrectionMode == QAbstractSpinBox::CorrectToPreviousValue && !model.isAcceptable(text()))
        model.setValue(previousValue);
    model.exitClamp();
}

// --- The mouse -------------------------------------------------------------------------------

// Presses, moves and releases that the parts take do not reach the edit.
void TVYKSpinEdit::mousePressEvent(QMouseEvent* event) {
    if (d->partMousePress(event))
        return;
    if (event->button() == Qt::MiddleButton && !d->canPasteOrCut())
        return event->accept();
    if (event->button() == Qt::LeftButton)
        d->FLButtonDown = true;
    QLineEdit::mousePressEvent(event);
}

void TVYKSpinEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (d->partMouseRelease(event))
        return;
    // The middle button pastes the selection on release, as QLineEdit does, through the
    // control's own paste.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (d->canPasteOrCut()) {
            deselect();
            platform::Guarded([this] {
                d->insertPasted(QGuiApplication::clipboard()->text(QClipboard::Selection));
            });
        }
        return event->accept();
    }
    if (event->button() == Qt::MiddleButton && !d->canPasteOrCut())
        return event->accept();
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        d->FLButtonDown = false;
}

void TVYKSpinEdit::mouseMoveEvent(QMouseEvent* event) {
    if (d->partMouseMove(event))
        return;
    // Dragging the selection out moves it, which is a cut.
    if (!dragEnabled() || d->canPasteOrCut())
        return QLineEdit::mouseMoveEvent(event);
    setDragEnabled(false);
    QLineEdit::mouseMoveEvent(event);
    setDragEnabled(true);
}
