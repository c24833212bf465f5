#include "platform/qt/Image.h"

#include <QPaintEvent>
#include <QPainter>

namespace platform {

TImage::TImage(QWidget* parent)
    : QWidget(parent) {}

QImage& TImage::bitmap() {
    if (FBitmap.isNull()) {
        FBitmap = QImage(size(), QImage::Format_RGB32);
        FBitmap.fill(Qt::black);
        updateOpaqueness();
    }
    return FBitmap;
}

void TImage::changed() {
    update();
}

bool TImage::coversControl() const {
    return !FBitmap.isNull() && FBitmap.width() >= width() && FBitmap.height() >= height();
}

// Only a bitmap that covers the whole control may skip the background beneath it.
void TImage::updateOpaqueness() {
    setAttribute(Qt::WA_OpaquePaintEvent, coversControl());
}

void TImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateOpaqueness();
}

void TImage::paintEvent(QPaintEvent* event) {
    if (FBitmap.isNull())
        return;
    QPainter painter(this);
    // Logical pixels: on a high-DPI screen each bitmap pixel is scaled nearest-neighbour (no
    // smooth transform is set), so the picture stays crisp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setClipRegion(event->region());
    painter.drawImage(QPoint(0, 0), FBitmap);
}

} // namespace platform
