#include "platform/widgets/UpDown.h"

#include "platform/widgets/LookCache.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimerEvent>

#include <algorithm>
#include <cstdint>

namespace platform {

TUpDown::TUpDown(QWidget* host)
    : TGraphicControl(host) {}

TUpDown::TUpDown(TGraphicControl* parent)
    : TGraphicControl(parent) {}

void TUpDown::setMin(int v) {
    if (v == FMin)
        return;
    FMin = v;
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
    if (wanted > FMax)
        next = FWrap ? FMin : FMax;
    else if (wanted < FMin)
        next = FWrap ? FMax : FMin;
    else
        next = static_cast<int>(wanted);
    if (next == old)
        return;
    FPosition = next;
    if (OnClick)
        OnClick(next > old ? TUDBtnType::btNext : TUDBtnType::btPrev);
}

namespace {

// One arrow: a triangle of whole pixel rows, crisp at every size, as large as the button allows
// with a margin (7 x 4 on the 16 x 8 button of the spin edit's arrows), centred in it.
void drawArrow(QPainter& painter, const QRect& button, Qt::ArrowType direction,
               const QColor& color) {
    const bool vertical = direction == Qt::UpArrow || direction == Qt::DownArrow;
    const int across = vertical ? button.width() : button.height();
    const int along = vertical ? button.height() : button.width();
    const int rows = std::max(1, std::min((across - 2) / 3, along / 2));
    const int base = 2 * rows - 1;
    const QSize box = vertical ? QSize(base, rows) : QSize(rows, base);
    const QPoint origin(button.x() + (button.width() - box.width()) / 2,
                        button.y() + (button.height() - box.height()) / 2);
    for (int i = 0; i < rows; ++i) {
        // Row i counted from the tip is 2i + 1 pixels long.
        const int offset = rows - 1 - i;
        const int length = 2 * i + 1;
        switch (direction) {
        case Qt::UpArrow:
            painter.fillRect(origin.x() + offset, origin.y() + i, length, 1, color);
            break;
        case Qt::DownArrow:
            painter.fillRect(origin.x() + offset, origin.y() + rows - 1 - i, length, 1, color);
            break;
        case Qt::LeftArrow:
            painter.fillRect(origin.x() + i, origin.y() + offset, 1, length, color);
            break;
        default:
            painter.fillRect(origin.x() + rows - 1 - i, origin.y() + offset, 1, length, color);
            break;
        }
    }
}

} // namespace

// The arrows come from the looks' cache: the style's bevels cost more than anything else a form
// of many spin edits paints.
void TUpDown::paint(QPainter& painter) {
    std::optional<TUDBtnType> down;
    if (FPressed && pressedArrowUnderMouse())
        down = FPressedArrow;
    QStyleOption option;
    initStyleOption(option);
    Look look = lookOf(*this, static_cast<uint>(option.state), size());
    look.kind = lkUpDown;
    look.a = static_cast<int>(FOrientation);
    look.b = down ? static_cast<int>(*down) + 1 : 0;
    const QPixmap arrows = cachedLook(look, *this, [&](QPainter& cached) {
        paintArrows(cached, down);
        return true;
    });
    if (arrows.isNull())
        paintArrows(painter, down);
    else
        painter.drawPixmap(0, 0, arrows);
}

void TUpDown::paintArrows(QPainter& painter, std::optional<TUDBtnType> down) const {
    // The arrows are marks in the palette's ButtonText colour, as the drop button's glyph is, so
    // that they show on light and dark palettes alike; the palette is in its disabled group
    // while the control is disabled.
    const QColor arrowColor = palette().color(QPalette::ButtonText);
    for (const TUDBtnType arrow : {TUDBtnType::btNext, TUDBtnType::btPrev}) {
        QStyleOptionButton button;
        initStyleOption(button);
        button.rect = arrowRect(arrow);
        const bool sunken = down == arrow;
        button.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, nullptr);

        Qt::ArrowType direction = Qt::UpArrow;
        if (FOrientation == Qt::Vertical)
            direction = arrow == TUDBtnType::btNext ? Qt::UpArrow : Qt::DownArrow;
        else
            direction = arrow == TUDBtnType::btNext ? Qt::RightArrow : Qt::LeftArrow;
        drawArrow(painter, button.rect.translated(sunken ? 1 : 0, sunken ? 1 : 0), direction,
                  arrowColor);
    }
}

void TUpDown::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || FPressed)
        return TGraphicControl::mousePressEvent(event);
    FPressed = true;
    FMousePos = event->position().toPoint();
    FPressedArrow = arrowAt(FMousePos);
    update();
    FRepeatTimer.start(
        style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, host()), this);
    clickArrow(FPressedArrow);
}

void TUpDown::mouseMoveEvent(QMouseEvent* event) {
    if (!FPressed)
        return TGraphicControl::mouseMoveEvent(event);
    FMousePos = event->position().toPoint();
    update();
}

void TUpDown::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !FPressed)
        return TGraphicControl::mouseReleaseEvent(event);
    stopRepeat();
}

void TUpDown::timerEvent(QTimerEvent* event) {
    if (event->timerId() != FRepeatTimer.timerId())
        return TGraphicControl::timerEvent(event);
    repeat();
}

void TUpDown::repeat() {
    // Like the native arrow: after the first delay, repeat at the style's rate while the
    // pointer stays on the held arrow.
    FRepeatTimer.start(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, host()),
                       this);
    if (!FPressed || !pressedArrowUnderMouse())
        return;
    clickArrow(FPressedArrow);
}

void TUpDown::stopRepeat() {
    FRepeatTimer.stop();
    FPressed = false;
    update();
}

bool TUpDown::pressedArrowUnderMouse() const {
    return arrowRect(FPressedArrow).contains(FMousePos);
}

} // namespace platform
