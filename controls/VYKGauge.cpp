#include "controls/VYKGauge.h"

#include "controls/VYKSpinEdit.h"
#include "platform/core/Errors.h"
#include "platform/qt/SystemColors.h"

#include <QPainter>

namespace {
TVYKSpinEdit* spinEditOwner(QWidget* owner) {
    auto* edit = qobject_cast<TVYKSpinEdit*>(owner);
    if (edit == nullptr)
        throw platform::EInvalidCast();
    return edit;
}
} // namespace

TVYKGauge::TVYKGauge(QWidget* owner)
    : QWidget(owner)
    , FEdit(spinEditOwner(owner)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TVYKGauge::SetBeginColor(platform::TColor color) {
    if (color == FBeginColor)
        return;
    FBeginColor = color;
    update();
}

void TVYKGauge::SetEndColor(platform::TColor color) {
    if (color == FEndColor)
        return;
    FEndColor = color;
    update();
}

void TVYKGauge::setCenterValue(double center) {
    FCenterValue = center;
    repaint();
}

// A plain strip until the gauge painting lands: the edit's background.
void TVYKGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), platform::ColorToRGB(platform::clWindow, palette()));
}
