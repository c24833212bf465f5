/*
 * Draws a container straight from its current colour, bevel and palette on each paint, keeping no
 * colours resolved between paints.
 */
#include "platform/widgets/Panel.h"

#include "platform/widgets/SystemColors.h"

#include <QPainter>

namespace platform {

TPanel::TPanel(QWidget* parent)
    : QWidget(parent) {
    // Qt no longer erases the background first, so paintEvent must fill the whole rectangle before
    // any early return.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The fill, then the bevel.
void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& palette = this->palette();
    painter.fillRect(rect(), ColorToRGB(FColor, palette));
    if (FBevelOuter == TBevelCut::bvNone)
        return;
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    const bool raised = FBevelOuter == TBevelCut::bvRaised;
    const QRect r = rect().adjusted(0, 0, -1, -1);
    painter.setPen(raised ? light : dark);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    // The second pair of lines overwrites the shared top-right and bottom-left corners: dark when
    // raised, light when lowered.
    painter.setPen(raised ? dark : light);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

} // namespace platform
