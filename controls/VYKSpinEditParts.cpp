// The parts of TVYKSpinEdit beside its text: the button panel with the up-down arrows and the drop
// button, and the gauge strip. They are rectangles of the edit (SpinLayout places them), painted
// through the edit's style with the edit as the widget, so that style sheets and widget-aware
// styles reach them as they reach QDoubleSpinBox's arrows, and their state is a pressed part, a
// hovered part and one timer, as QAbstractSpinBox keeps it.

#include "controls/PopupForm.h"
#include "controls/VYKSpinEdit_p.h"
#include "platform/widgets/ErrorReport.h"
#include "platform/widgets/LookCache.h"
#include "platform/widgets/SystemColors.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSpinBox>
#include <QStyleOptionToolButton>
#include <QTimerEvent>
#include <QWindow>

namespace {

QRect toQRect(const vyk::PartRect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}

// How often the drop button's or the strip's press checks that it is still held: those presses
// have no repeat of their own, and a release that went elsewhere must not leave the popup open.
constexpr int kPressCheckMs = 100;

// The glyph is a mark, not a picture: drawn in the palette's ButtonText colour (the disabled
// group's when disabled), so that it shows on light and dark palettes alike. The icon is shared by
// every drop button of one glyph and palette.
QIcon glyphIcon(const QImage& glyph, const QPalette& palette) {
    // One for each glyph (there are two), in the colours it was last drawn in; the user-interface
    // thread only.
    struct Shared {
        QRgb normal = 0;
        QRgb disabled = 0;
        QIcon icon;
    };
    static QHash<qint64, Shared> shared;
    const QColor normal = palette.color(QPalette::Active, QPalette::ButtonText);
    const QColor disabled = palette.color(QPalette::Disabled, QPalette::ButtonText);
    Shared& slot = shared[glyph.cacheKey()];
    if (!slot.icon.isNull() && slot.normal == normal.rgba() && slot.disabled == disabled.rgba())
        return slot.icon;
    const auto mark = [&](const QColor& colour) {
        QImage out = glyph.convertToFormat(QImage::Format_ARGB32);
        // The bottom-left pixel's colour is transparent; every other pixel is the mark.
        const QRgb key = out.pixel(0, out.height() - 1) | 0xFF000000u;
        for (int y = 0; y < out.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x)
                line[x] = (line[x] | 0xFF000000u) == key ? 0 : colour.rgba();
        }
        return QPixmap::fromImage(out);
    };
    QIcon icon;
    if (!glyph.isNull()) {
        icon.addPixmap(mark(normal), QIcon::Normal);
        icon.addPixmap(mark(disabled), QIcon::Disabled);
    }
    slot = {normal.rgba(), disabled.rgba(), icon};
    return icon;
}

} // namespace

QRect TVYKSpinEditPrivate::partRect(SpinPart part) const {
    switch (part) {
    case SpinPart::Up:
        return toQRect(parts.up);
    case SpinPart::Down:
        return toQRect(parts.down);
    case SpinPart::Drop:
        return parts.dropButtonVisible ? toQRect(parts.FDropButton) : QRect();
    case SpinPart::Gauge:
        return toQRect(parts.FGauge);
    case SpinPart::None:
        break;
    }
    return toQRect(parts.FButtonPanel);
}

TVYKSpinEditPrivate::SpinPart TVYKSpinEditPrivate::partAt(QPoint p) const {
    if (parts.FUpDown.contains(p.x(), p.y()))
        return parts.up.contains(p.x(), p.y()) ? SpinPart::Up : SpinPart::Down;
    if (parts.dropButtonVisible && parts.FDropButton.contains(p.x(), p.y()))
        return SpinPart::Drop;
    if (parts.FGauge.contains(p.x(), p.y()))
        return SpinPart::Gauge;
    return SpinPart::None;
}

void TVYKSpinEditPrivate::updatePart(SpinPart part) const {
    // The arrows are painted together: one state of the pair.
    const QRect r =
        part == SpinPart::Up || part == SpinPart::Down ? toQRect(parts.FUpDown) : partRect(part);
    if (!r.isEmpty())
        q.update(r);
}

// --- Painting ---------------------------------------------------------------------------------

// As QAbstractSpinBox fills its option: the arrow pressed (while the pointer stays on it) or the
// one hovered is active, and an arrow that cannot step further looks disabled.
QStyleOptionSpinBox TVYKSpinEditPrivate::upDownOption() const {
    QStyleOptionSpinBox option;
    option.initFrom(&q);
    option.rect = toQRect(parts.FUpDown);
    option.frame = false;
    option.buttonSymbols = FButtonSymbols;
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.state &= ~QStyle::State_HasFocus;
    option.stepEnabled = q.stepEnabled();
    const SpinPart held =
        pressedPart == SpinPart::Up || pressedPart == SpinPart::Down ? pressedPart : SpinPart::None;
    const SpinPart active = held != SpinPart::None ? held : hoveredPart;
    if (held != SpinPart::None && partRect(held).contains(pressPointer))
        option.state |= QStyle::State_Sunken;
    if (active == SpinPart::Up)
        option.activeSubControls = QStyle::SC_SpinBoxUp;
    else if (active == SpinPart::Down)
        option.activeSubControls = QStyle::SC_SpinBoxDown;
    else
        option.activeSubControls = QStyle::SC_None;
    if (active != SpinPart::Up && active != SpinPart::Down)
        option.state &= ~QStyle::State_MouseOver;
    return option;
}

// The panel with its buttons is most of a form's painting of many spin edits: painted once for
// each look (style, palette, state, size, which part is hovered or pressed) and kept in
// QPixmapCache, as the edit's frame is; under a style sheet, whose rules may read anything of the
// widget, it is painted each time.
void TVYKSpinEditPrivate::paintParts(QPainter& painter, const QRegion& region) {
    const QRect panel = toQRect(parts.FButtonPanel);
    if (!panelInFramePainted && !panel.isEmpty() && region.intersects(panel)) {
        QStyle* style = q.style();
        const QStyleOptionSpinBox arrows = upDownOption();
        QPixmap look;
        if (!platform::isStyleSheetStyle(*style)) {
            look = platform::cachedLook(panelLook(arrows), q, [&](QPainter& cached) {
                cached.translate(-panel.topLeft());
                paintButtonPanel(cached, arrows, &q);
                return true;
            });
        }
        if (!look.isNull())
            painter.drawPixmap(panel.topLeft(), look);
        else
            paintButtonPanel(painter, arrows, nullptr);
    }
    if (region.intersects(toQRect(parts.FGauge)))
        paintGaugePart(painter);
}

platform::Look TVYKSpinEditPrivate::panelLook(const QStyleOptionSpinBox& arrows) const {
    platform::Look key =
        platform::lookOf(q, static_cast<uint>(arrows.state), toQRect(parts.FButtonPanel).size());
    key.kind = platform::lkButtonPanel;
    setPanelValues(key, arrows);
    return key;
}

void TVYKSpinEditPrivate::setPanelValues(platform::Look& key,
                                         const QStyleOptionSpinBox& arrows) const {
    const bool dropSunken = FDropButtonDown || pressedPart == SpinPart::Drop;
    key.a = static_cast<int>(arrows.activeSubControls) | static_cast<int>(arrows.stepEnabled) << 8 |
            (hoveredPart == SpinPart::Drop) << 12 | dropSunken << 13 |
            parts.dropButtonVisible << 14 |
            (parts.arrows == vyk::UpDownOrientation::Horizontal) << 15 |
            (FTrackBarOrientation == TVYKSpinEdit::TTrackBarOrientation::trVertical) << 16 |
            static_cast<int>(arrows.buttonSymbols) << 17;
    key.b = (parts.FUpDown.width & 0xffff) | (parts.FUpDown.height & 0xffff) << 16;
    key.c = ((parts.FUpDown.left - parts.FButtonPanel.left) & 0xffff) |
            ((parts.FDropButton.left - parts.FButtonPanel.left) & 0xffff) << 16;
}

bool TVYKSpinEditPrivate::panelInFrame() const {
    return !toQRect(parts.FButtonPanel).isEmpty() &&
           platform::ColorToRGB(platform::clBtnFace, q.palette()).alpha() == 255;
}

void TVYKSpinEditPrivate::paintButtonPanel(QPainter& painter, const QStyleOptionSpinBox& option,
                                           const QWidget* buttonWidget) {
    QStyle* style = q.style();
    painter.fillRect(toQRect(parts.FButtonPanel),
                     platform::ColorToRGB(platform::clBtnFace, q.palette()));

    if (parts.dropButtonVisible && !toQRect(parts.FDropButton).isEmpty()) {
        QStyleOptionToolButton button;
        button.initFrom(&q);
        button.rect = toQRect(parts.FDropButton);
        button.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        // Flat: the style shows its raised panel only while the pointer is over the button.
        button.state |= QStyle::State_AutoRaise | QStyle::State_Raised;
        if (hoveredPart == SpinPart::Drop || pressedPart == SpinPart::Drop)
            button.state |= QStyle::State_MouseOver;
        if (FDropButtonDown || pressedPart == SpinPart::Drop) {
            button.state |= QStyle::State_Sunken;
            button.activeSubControls = QStyle::SC_ToolButton;
        }
        button.subControls = QStyle::SC_ToolButton;
        button.features = QStyleOptionToolButton::None;
        button.toolButtonStyle = Qt::ToolButtonIconOnly;
        button.arrowType = Qt::NoArrow;
        const QImage glyph = dropGlyph();
        button.icon = glyphIcon(glyph, q.palette());
        button.iconSize = glyph.size();
        style->drawComplexControl(QStyle::CC_ToolButton, &button, &painter, buttonWidget);
    }

    // The up-down lies above the drop button's leftmost columns.
    if (!toQRect(parts.FUpDown).isEmpty()) {
        if (parts.arrows == vyk::UpDownOrientation::Vertical) {
            style->drawComplexControl(QStyle::CC_SpinBox, &option, &painter, &q);
        } else {
            // The style's spin box has no side-by-side pair: each half is a button with the
            // style's left or right arrow.
            for (const SpinPart arrow : {SpinPart::Down, SpinPart::Up}) {
                QStyleOption half = option;
                half.rect = partRect(arrow);
                if (half.rect.isEmpty())
                    continue;
                const bool enabled = option.stepEnabled &
                                     (arrow == SpinPart::Up ? QAbstractSpinBox::StepUpEnabled
                                                            : QAbstractSpinBox::StepDownEnabled);
                const bool active =
                    option.activeSubControls ==
                    (arrow == SpinPart::Up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown);
                half.state &= ~(QStyle::State_Sunken | QStyle::State_MouseOver);
                if (!enabled)
                    half.state &= ~QStyle::State_Enabled;
                if (active && (option.state & QStyle::State_Sunken))
                    half.state |= QStyle::State_Sunken;
                else
                    half.state |= QStyle::State_Raised;
                if (active && (option.state & QStyle::State_MouseOver))
                    half.state |= QStyle::State_MouseOver;
                style->drawPrimitive(QStyle::PE_PanelButtonBevel, &half, &painter, buttonWidget);
                if (half.state & QStyle::State_Sunken)
                    half.rect.translate(
                        style->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &half, &q),
                        style->pixelMetric(QStyle::PM_ButtonShiftVertical, &half, &q));
                const bool plusMinus = option.buttonSymbols == QAbstractSpinBox::PlusMinus;
                const QStyle::PrimitiveElement sign =
                    arrow == SpinPart::Up ? (plusMinus ? QStyle::PE_IndicatorSpinPlus
                                                       : QStyle::PE_IndicatorArrowRight)
                                          : (plusMinus ? QStyle::PE_IndicatorSpinMinus
                                                       : QStyle::PE_IndicatorArrowLeft);
                style->drawPrimitive(sign, &half, &painter, &q);
            }
        }
    }
}

void TVYKSpinEditPrivate::paintGaugePart(QPainter& painter) {
    const QRect strip = toQRect(parts.FGauge);
    if (strip.isEmpty())
        return;
    // The strip paints within its rectangle (every fill is cut to it): no clip needed.
    FGauge.paint(painter, strip.topLeft(), stripBaseInFramePainted);
}

// --- The mouse --------------------------------------------------------------------------------

void TVYKSpinEditPrivate::hover(QPoint p) {
    const SpinPart now = partAt(p);
    if (now == hoveredPart)
        return;
    updatePart(hoveredPart);
    hoveredPart = now;
    updatePart(hoveredPart);
}

void TVYKSpinEditPrivate::leaveParts() {
    updatePart(hoveredPart);
    hoveredPart = SpinPart::None;
}

bool TVYKSpinEditPrivate::partMousePress(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // While a part holds the mouse the other buttons do nothing (the right one's context menu
    // ends the press); the drop button's handler sees every press it holds, as it did before
    // (a second left press puts the open popup back at the button).
    if (pressedPart != SpinPart::None) {
        event->accept();
        if (pressedPart == SpinPart::Drop) {
            const QPoint at = p - partRect(SpinPart::Drop).topLeft();
            DropButtonMouseDown(event->button(), event->modifiers(), at.x(), at.y());
        }
        return true;
    }
    const SpinPart part = partAt(p);
    if (part == SpinPart::None)
        return false;
    const bool left = event->button() == Qt::LeftButton;
    switch (part) {
    case SpinPart::Up:
    case SpinPart::Down: {
        // Other buttons on the arrows are the edit's, as on the original up-down.
        if (!left)
            return false;
        event->accept();
        pressedPart = part;
        pressPointer = p;
        spinRepeating = false;
        acceleration = 0;
        spinTimer.start(
            q.style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, &q), &q);
        updatePart(part);
        platform::Guarded([&] {
            StepValue(part == SpinPart::Up ? platform::TUDBtnType::btNext
                                           : platform::TUDBtnType::btPrev);
        });
        return true;
    }
    case SpinPart::Drop: {
        event->accept();
        const QPoint at = p - partRect(SpinPart::Drop).topLeft();
        if (left) {
            pressedPart = part;
            pressPointer = p;
            spinTimer.start(kPressCheckMs, &q);
            updatePart(part);
        }
        DropButtonMouseDown(event->button(), event->modifiers(), at.x(), at.y());
        return true;
    }
    case SpinPart::Gauge:
        event->accept();
        if (left && FGauge.press(p.x() - parts.FGauge.left)) {
            pressedPart = part;
            pressPointer = p;
            spinTimer.start(kPressCheckMs, &q);
        }
        return true;
    case SpinPart::None:
        break;
    }
    return false;
}

bool TVYKSpinEditPrivate::partMouseMove(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (pressedPart == SpinPart::None)
        return false;
    event->accept();
    // The left button no longer held: its release went elsewhere.
    if (!(event->buttons() & Qt::LeftButton)) {
        losePress();
        return true;
    }
    const QPoint before = pressPointer;
    pressPointer = p;
    switch (pressedPart) {
    case SpinPart::Up:
    case SpinPart::Down:
        if (partRect(pressedPart).contains(before) != partRect(pressedPart).contains(p))
            updatePart(pressedPart);
        break;
    case SpinPart::Drop: {
        const QPoint at = p - partRect(SpinPart::Drop).topLeft();
        DropButtonMouseMove(event->modifiers(), at.x(), at.y());
        break;
    }
    case SpinPart::Gauge:
        FGauge.move(p.x() - parts.FGauge.left);
        break;
    case SpinPart::None:
        break;
    }
    return true;
}

bool TVYKSpinEditPrivate::partMouseRelease(QMouseEvent* event) {
    if (pressedPart == SpinPart::None)
        return false;
    event->accept();
    if (event->button() != Qt::LeftButton)
        return true;
    const QPoint p = event->position().toPoint();
    const SpinPart part = std::exchange(pressedPart, SpinPart::None);
    spinTimer.stop();
    updatePart(part);
    switch (part) {
    case SpinPart::Drop: {
        const QPoint at = p - toQRect(parts.FDropButton).topLeft();
        DropButtonMouseUp(event->button(), event->modifiers(), at.x(), at.y());
        break;
    }
    case SpinPart::Gauge:
        FGauge.release(p.x() - parts.FGauge.left);
        break;
    default:
        break;
    }
    hover(p);
    return true;
}

// QAbstractSpinBox's rule: after the style's delay, the held arrow steps at the style's rate while
// the pointer stays on it.
bool TVYKSpinEditPrivate::partTimerEvent(QTimerEvent* event) {
    if (event->timerId() != spinTimer.timerId())
        return false;
    if (!pressStillHeld()) {
        losePress();
        return true;
    }
    if (pressedPart != SpinPart::Up && pressedPart != SpinPart::Down)
        return true;
    const int rate = q.style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, &q);
    if (!spinRepeating) {
        spinRepeating = true;
        spinTimer.start(rate, &q);
    } else if (FAccelerated) {
        // QAbstractSpinBox's acceleration: each repeat comes 5% of the rate sooner than the one
        // before, down to 10 ms.
        acceleration += static_cast<int>(rate * 0.05);
        if (rate - acceleration >= 10)
            spinTimer.start(rate - acceleration, &q);
    }
    // As QAbstractSpinBox's repeat, it steps only where stepEnabled() lets it.
    const auto allowed = pressedPart == SpinPart::Up ? QAbstractSpinBox::StepUpEnabled
                                                     : QAbstractSpinBox::StepDownEnabled;
    if (partRect(pressedPart).contains(pressPointer) && (q.stepEnabled() & allowed)) {
        const SpinPart part = pressedPart;
        platform::Guarded([&] {
            StepValue(part == SpinPart::Up ? platform::TUDBtnType::btNext
                                           : platform::TUDBtnType::btPrev);
        });
    }
    return true;
}

// What the press cannot survive, checked at each tick: a release no longer on its way to the
// edit (a menu or another widget took the mouse, the window went off the screen).
bool TVYKSpinEditPrivate::pressStillHeld() const {
    if (!q.isVisible() || !q.isEnabled())
        return false;
    if (QApplication::activePopupWidget() != nullptr)
        return false;
    if (const QWidget* grabber = QWidget::mouseGrabber(); grabber != nullptr && grabber != &q)
        return false;
    const QWindow* window = q.window()->windowHandle();
    return window == nullptr || window->isExposed();
}

void TVYKSpinEditPrivate::losePress() {
    const SpinPart part = std::exchange(pressedPart, SpinPart::None);
    if (part == SpinPart::None)
        return;
    spinTimer.stop();
    spinRepeating = false;
    updatePart(part);
    if (part == SpinPart::Drop)
        closePopup();
    else if (part == SpinPart::Gauge)
        FGauge.lose();
}
