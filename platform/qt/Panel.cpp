/*
 * Paints a filled rectangle with an optional bevel for two kinds of panel, a widget and a
 * windowless control. Both keep their own bevel and colour, ask for a repaint when a setter really
 * changes one, and leave the pixels to paintPanel, so they look the same.
 */
#include "platform/qt/Panel.h"

#include "platform/qt/SystemColors.h"

#include <QPainter>

namespace platform {

void paintPanel(QPainter& painter, const QRect& rect, TBevelCut bevel, TColor color,
                const QPalette& palette) {
    painter.fillRect(rect, ColorToRGB(color, palette));
    if (bevel == TBevelCut::bvNone)
        return;
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    // bvNone has already returned, so not raised means lowered, which swaps the two colours.
    const bool raised = bevel == TBevelCut::bvRaised;
    const QRect r = rect.adjusted(0, 0, -1, -1);
    painter.setPen(raised ? light : dark);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(raised ? dark : light);
    // Drawn second, these lines take the two corners they share with the first pair.
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

TPanel::TPanel(QWidget* parent)
    : QWidget(parent) {
    // paintEvent fills the whole rectangle, so Qt need not paint the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::setBevelOuter(TBevelCut bevel) {
    if (bevel == FBevelOuter)
        return;
    FBevelOuter = bevel;
    update();
}

void TPanel::setColor(TColor color) {
    if (color == FColor)
        return;
    FColor = color;
    update();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPanel(painter, rect(), FBevelOuter, FColor, palette());
}

TGraphicPanel::TGraphicPanel(QWidget* host)
    : TGraphicControl(host) {}

void TGraphicPanel::setBevelOuter(TBevelCut bevel) {
    if (bevel == FBevelOuter)
        return;
    FBevelOuter = bevel;
    update();
}

void TGraphicPanel::setColor(TColor color) {
    if (color == FColor)
        return;
    FColor = color;
    update();
}

void TGraphicPanel::paint(QPainter& painter) {
    paintPanel(painter, rect(), FBevelOuter, FColor, palette());
}

} // namespace platform
