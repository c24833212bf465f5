/*
 * Paints one look for two kinds of panel: the widget and the windowless control both pass their
 * rectangle and current palette to TPanelLook, which fills first and then draws the bevel over the
 * fill.
 */
#include "platform/widgets/Panel.h"

#include "platform/widgets/SystemColors.h"

#include <QPainter>

namespace platform {

void TPanelLook::paint(QPainter& painter, const QRect& rect, const QPalette& palette) const {
    painter.fillRect(rect, ColorToRGB(color, palette));
    if (bevelOuter == TBevelCut::bvNone)
        return;
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    const bool raised = bevelOuter == TBevelCut::bvRaised;
    const QRect r = rect.adjusted(0, 0, -1, -1);
    painter.setPen(raised ? light : dark);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    // These two lines run over the ends of the first two, so the top-right and bottom-left corners
    // take this colour.
    painter.setPen(raised ? dark : light);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

TPanel::TPanel(QWidget* parent)
    : QWidget(parent) {
    // The look fills the whole rectangle, so Qt can skip erasing the background before
    // paintEvent().
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    FLook.paint(painter, rect(), palette());
}

TGraphicPanel::TGraphicPanel(QWidget* host)
    : TGraphicControl(host) {}

void TGraphicPanel::paint(QPainter& painter) {
    FLook.paint(painter, rect(), palette());
}

} // namespace platform
