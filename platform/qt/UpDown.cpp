/*
 * Draws two arrow buttons and steps a bounded position with them. A left press picks the arrow,
 * starts the timer and takes the first step at once; each timeout steps again while the pointer is
 * on that arrow, and the release stops it. Only clickArrow emits OnClick: the setters change the
 * position silently.
 */
#include "platform/qt/UpDown.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cstdint>

namespace platform {

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent) {
    // A click on an arrow leaves the keyboard focus where it is.
    setFocusPolicy(Qt::NoFocus);
    FRepeatTimer.setSingleShot(false);
    connect(&FRepeatTimer, &QTimer::timeout, this, &TUpDown::repeat);
}

void TUpDown::setMin(int v) {
    if (v == FMin)
        return;
    FMin = v;
    // The limits are set one at a time and may be crossed for a while, and std::clamp needs its
    // lower bound first. With Max 10, setting Min to 50 clamps into 10..50, so position 5 becomes
    // 10.
    FPosition = std::clamp(FPosition, std::min(FMin, FMax), std::max(FMin, FMax));
}

void TUpDown::setMax(int v) {
    if (v == FMax)
        return;
    FMax = v;
    FPosition = std::clamp(FPosition, std::min(FMin, FMax), std::max(FMin, FMax));
}

void TUpDown::setPosition(int v) {
    FPosition = std::clamp(v, std::min(FMin, FMax), std::max(FMin, FMax));
}

void TUpDown::setOrientation(Qt::Orientation orientation) {
    if (orientation == FOrientation)
        return;
    FOrientation = orientation;
    update();
}

TUDBtnType TUpDown::arrowAt(QPoint p) const {
    if (FOrientation == Qt::Vertical)
        return p.y() < height() / 2 ? TUDBtnType::btNext : TUDBtnType::btPrev;
    return p.x() < width() / 2 ? TUDBtnType::btPrev : TUDBtnType::btNext;
}

// Splits at the same half as arrowAt, the second arrow taking the odd pixel: at height 15 the
// upper has rows 0 to 6, the lower 7 to 14.
QRect TUpDown::arrowRect(TUDBtnType arrow) const {
    if (FOrientation == Qt::Vertical) {
        const int half = height() / 2;
        return arrow == TUDBtnType::btNext ? QRect(0, 0, width(), half)
                                           : QRect(0, half, width(), height() - half);
    }
    const int half = width() / 2;
    return arrow == TUDBtnType::btPrev ? QRect(0, 0, half, height())
                                       : QRect(half, 0, width() - half, height());
}

void TUpDown::clickArrow(TUDBtnType arrow) {
    const int old = FPosition;
    // 64-bit so that a step past the 32-bit ends still wraps or stops at Min..Max.
    const std::int64_t step = arrow == TUDBtnType::btNext ? FIncrement : -std::int64_t{FIncrement};
    const std::int64_t wanted = old + step;
    int next = 0;
    // Wrapping goes to the opposite end and carries no remainder: in 0..10 with increment 3,
    // btNext from 9 wants 12 and gives 0, or 10 without FWrap.
    if (wanted > FMax)
        next = FWrap ? FMin : FMax;
    else if (wanted < FMin)
        next = FWrap ? FMax : FMin;
    else
        next = static_cast<int>(wanted);
    // Held at a limit without wrapping, the arrow emits nothing.
    if (next == old)
        return;
    FPosition = next;
    // Reports the direction the position moved, not the arrow pressed: a wrap from 9 to 0 reports
    // btPrev. The position is stored first, so a slot reads the new one.
    emit OnClick(next > old ? TUDBtnType::btNext : TUDBtnType::btPrev);
}

void TUpDown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const TUDBtnType arrow : {TUDBtnType::btNext, TUDBtnType::btPrev}) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = arrowRect(arrow);
        // Dragging off the held arrow raises it again although FPressed stays set.
        const bool down = FPressed && FPressedArrow == arrow && pressedArrowUnderMouse();
        button.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);

        QStyleOption indicator;
        indicator.initFrom(this);
        indicator.rect = button.rect.adjusted(2, 2, -2, -2).translated(down ? 1 : 0, down ? 1 : 0);
        QStyle::PrimitiveElement element = QStyle::PE_IndicatorArrowUp;
        if (FOrientation == Qt::Vertical)
            element = arrow == TUDBtnType::btNext ? QStyle::PE_IndicatorArrowUp
                                                  : QStyle::PE_IndicatorArrowDown;
        else
            element = arrow == TUDBtnType::btNext ? QStyle::PE_IndicatorArrowRight
                                                  : QStyle::PE_IndicatorArrowLeft;
        style()->drawPrimitive(element, &indicator, &painter, this);
    }
}

void TUpDown::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || FPressed)
        return QWidget::mousePressEvent(event);
    FPressed = true;
    FMousePos = event->position().toPoint();
    FPressedArrow = arrowAt(FMousePos);
    update();
    FRepeatTimer.start(
        style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, this));
    clickArrow(FPressedArrow);
}

void TUpDown::mouseMoveEvent(QMouseEvent* event) {
    if (!FPressed)
        return QWidget::mouseMoveEvent(event);
    // repeat() tests this stored position, so it has to follow the pointer during the drag.
    FMousePos = event->position().toPoint();
    update();
}

void TUpDown::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !FPressed)
        return QWidget::mouseReleaseEvent(event);
    stopRepeat();
}

void TUpDown::repeat() {
    // Like the native arrow: after the first delay, repeat at the style's rate while the
    // pointer stays on the held arrow.
    FRepeatTimer.setInterval(
        style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, this));
    // The timer keeps running while the pointer is off the arrow, so stepping resumes when it
    // comes back.
    if (!FPressed || !pressedArrowUnderMouse())
        return;
    clickArrow(FPressedArrow);
}

void TUpDown::stopRepeat() {
    FRepeatTimer.stop();
    FPressed = false;
    update();
}

// FPressedArrow counts only during a press, so callers check FPressed first.
bool TUpDown::pressedArrowUnderMouse() const {
    return arrowRect(FPressedArrow).contains(FMousePos);
}

} // namespace platform
