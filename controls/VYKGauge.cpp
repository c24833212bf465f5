#include "controls/VYKGauge.h"

#include "controls/VYKSpinEdit_p.h"
#include "platform/widgets/ErrorReport.h"
#include "platform/widgets/SystemColors.h"

#include <QPainter>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

using platform::TColor;

namespace {

// A colour as the arithmetic blends it: system colours resolved against the palette now.
TColor directColor(TColor color, const QPalette& palette) {
    const QColor c = platform::ColorToRGB(color, palette);
    return platform::rgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                         static_cast<std::uint8_t>(c.blue()));
}

QColor toQColor(TColor direct) {
    return QColor(platform::redOf(direct), platform::greenOf(direct), platform::blueOf(direct));
}

// A half-open rectangle as a QRect, cut to the bitmap first: positions may lie far outside it
// (down to the 32-bit limits), where a QRect's width would overflow.
QRect clippedRect(const vyk::GaugeRect& r, const QRect& bounds) {
    const auto clampX = [&](std::int32_t x) {
        return std::clamp(x, bounds.left(), bounds.left() + bounds.width());
    };
    const auto clampY = [&](std::int32_t y) {
        return std::clamp(y, bounds.top(), bounds.top() + bounds.height());
    };
    const int left = clampX(r.left);
    const int right = clampX(r.right);
    const int top = clampY(r.top);
    const int bottom = clampY(r.bottom);
    if (right <= left || bottom <= top)
        return {};
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

QRect TVYKGauge::Placement::operator()(QRect r) const {
    if (mirrored)
        r.moveLeft(width - r.left() - r.width());
    return r.translated(at);
}

TVYKGauge::Placement TVYKGauge::placement(QPoint at) const {
    return {at, width(), FEdit->isRightToLeft()};
}

// A solid rectangle of the strip, cut to it: an opaque colour replaces what was there, a colour
// with alpha is blended over it.
void TVYKGauge::fill(QPainter& painter, const QRect& bounds, const QRect& r, const QColor& color,
                     const Placement& place) {
    const QRect area = r & bounds;
    if (area.isEmpty())
        return;
    painter.setCompositionMode(color.alpha() == 255 ? QPainter::CompositionMode_Source
                                                    : QPainter::CompositionMode_SourceOver);
    painter.fillRect(place(area), color);
}

// FrameRect: one pixel wide along all four edges.
void TVYKGauge::frameRect(QPainter& painter, const QRect& r, const QColor& color,
                          const Placement& place) {
    fill(painter, r, QRect(r.left(), r.top(), r.width(), 1), color, place);
    fill(painter, r, QRect(r.left(), r.bottom(), r.width(), 1), color, place);
    fill(painter, r, QRect(r.left(), r.top(), 1, r.height()), color, place);
    fill(painter, r, QRect(r.right(), r.top(), 1, r.height()), color, place);
}

QRect TVYKGauge::geometry() const {
    return TVYKSpinEditPrivate::get(FEdit)->partRect(TVYKSpinEditPrivate::SpinPart::Gauge);
}

QPoint TVYKGauge::mapTo(const QWidget* ancestor, QPoint p) const {
    return FEdit->mapTo(ancestor, geometry().topLeft() + p);
}

void TVYKGauge::update() const {
    FEdit->update(geometry());
}

void TVYKGauge::repaint() const {
    if (!geometry().isEmpty())
        FEdit->repaint(geometry());
}

void TVYKGauge::SetBeginColor(TColor color) {
    if (color == FBeginColor)
        return;
    FBeginColor = color;
    update();
}

void TVYKGauge::SetEndColor(TColor color) {
    if (color == FEndColor)
        return;
    FEndColor = color;
    update();
}

void TVYKGauge::setCenterValue(double center) {
    FCenterValue = center;
    repaint();
}

// --- Painting ---------------------------------------------------------------------------------

bool TVYKGauge::opaqueBase() const {
    const QPalette& palette = FEdit->palette();
    return platform::ColorToRGB(platform::clBtnFace, palette).alpha() == 255 &&
           palette.color(FEdit->backgroundRole()).alpha() == 255;
}

// With an opaque frame and background, the frame's colour under the whole strip and the
// background inside the edges give the pixels of the background with the edges drawn over it, in
// three fills fewer.
void TVYKGauge::paintBase(QPainter& painter, QPoint at) const {
    const QRect bounds(0, 0, width(), height());
    const Placement place = placement(at);
    const QPalette& palette = FEdit->palette();
    fill(painter, bounds, bounds, platform::ColorToRGB(platform::clBtnFace, palette), place);
    const QRect inside = bounds.adjusted(1, 1, -1, -1);
    fill(painter, inside, inside, palette.color(FEdit->backgroundRole()), place);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Painted straight into the edit's painter, which already paints off the screen (Qt's backing
// store): the strip holds nothing between paints.
void TVYKGauge::paint(QPainter& screen, QPoint at, bool baseDrawn) {
    const int width = this->width();
    const int height = this->height();
    if (width <= 0 || height <= 0)
        return;
    const QScopedValueRollback painting(FPainting, true);
    const Placement place = placement(at);
    const QRect bounds(0, 0, width, height);
    // Should the bar fail, the strip still shows its background and frame.
    if (baseDrawn || opaqueBase()) {
        if (!baseDrawn)
            paintBase(screen, at);
        platform::Guarded(
            [&] { paintBarOver(screen, bounds, bounds.adjusted(1, 1, -1, -1), place); });
    } else {
        platform::Guarded([&] { paintBar(screen, bounds, bounds, place); });
        frameRect(screen, bounds, platform::ColorToRGB(platform::clBtnFace, FEdit->palette()),
                  place);
    }
    screen.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TVYKGauge::PaintBar(QPainter& painter, const QRect& bounds, const QRect& within) {
    paintBar(painter, bounds, within, Placement{});
}

void TVYKGauge::paintBar(QPainter& painter, const QRect& bounds, const QRect& within,
                         const Placement& place) {
    fill(painter, within, within, FEdit->palette().color(FEdit->backgroundRole()), place);
    paintBarOver(painter, bounds, within, place);
}

void TVYKGauge::paintBarOver(QPainter& painter, const QRect& bounds, const QRect& within,
                             const Placement& place) {
    const vyk::GaugeRect client{bounds.left(), bounds.top(), bounds.left() + bounds.width(),
                                bounds.top() + bounds.height()};

    vyk::GaugeInputs in;
    in.client = client;
    in.gaugeMinValue = FEdit->GaugeMinValue();
    in.gaugeMaxValue = FEdit->GaugeMaxValue();
    in.minValue = FEdit->MinValue();
    in.maxValue = FEdit->MaxValue();
    // Painting only shows the value: it reads the text without rewriting it, also while the user
    // is in the middle of typing a number.
    in.value = TVYKSpinEditPrivate::get(FEdit)->shownValue();
    in.centre = FCenterValue;
    // Resolved now, so that a system colour follows the palette of the moment.
    in.beginColor = directColor(FBeginColor, FEdit->palette());
    in.endColor = directColor(FEndColor, FEdit->palette());
    const vyk::GaugeBar bar = vyk::computeGaugeBar(in);

    if (bar.filled)
        fill(painter, within, clippedRect(bar.bar, bounds), toQColor(bar.color), place);
    if (bar.markerX) {
        const std::int32_t x = *bar.markerX;
        const std::int32_t right = x == std::numeric_limits<std::int32_t>::max() ? x : x + 1;
        fill(painter, within, clippedRect({x, bar.markerTop, right, bar.markerBottom}, bounds),
             platform::ColorToRGB(platform::clWindowFrame, FEdit->palette()), place);
    }
}

// --- The drag ---------------------------------------------------------------------------------
// The edit gives the strip the mouse once it took a left press: every move and the release come
// here. A failure to set the value is reported here and ends the handler: it must not unwind
// through Qt's mouse delivery.

bool TVYKGauge::press(int x) {
    if (!hasDragTrack())
        return false;
    FMouseCapture = true;
    platform::Guarded([&] {
        DragTo(x);
        FEdit->setFocus(Qt::MouseFocusReason);
        FEdit->deselect();
    });
    return true;
}

void TVYKGauge::move(int x) {
    if (FMouseCapture)
        platform::Guarded([&] { DragTo(x); });
}

void TVYKGauge::release(int x) {
    // The capture ends with the release even when setting the value fails.
    const bool captured = std::exchange(FMouseCapture, false);
    platform::Guarded([&] {
        if (captured)
            DragTo(x);
        if (FEdit->AutoSelect() && !TVYKSpinEditPrivate::get(FEdit)->FLButtonDown)
            FEdit->selectAll();
    });
}

void TVYKGauge::DragTo(int x) {
    // Right to left the columns count from the right edge, as the strip is painted.
    if (FEdit->isRightToLeft())
        x = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{width()} - 1 - x,
                                                      std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    const vyk::GaugeLimits limits = vyk::gaugeLimits(FEdit->GaugeMinValue(), FEdit->GaugeMaxValue(),
                                                     FEdit->MinValue(), FEdit->MaxValue());
    if (const auto v = vyk::gaugeDragValue(x, width(), limits, FGaugeStep))
        FEdit->setValue(*v);
}
