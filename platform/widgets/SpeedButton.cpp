/*
 * Draws a flat glyph button and turns mouse input into callbacks. A glyph image is keyed
 * transparent once and shared through the pixmap cache; at paint time shownGlyph() picks it as it
 * is, the style's disabled picture or a copy in the text colour. Mouse handlers change just the
 * pressed flag and ask for a repaint, and paint() works out the frame and the glyph's offset from
 * the current state.
 */
#include "platform/widgets/SpeedButton.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

#include <utility>

namespace platform {

QImage transparentGlyph(const QImage& glyph) {
    if (glyph.isNull())
        return glyph;
    QImage out = glyph.convertToFormat(QImage::Format_ARGB32);
    // Read before the loop, which clears this pixel too. Alpha is forced to 255 on both sides so
    // that RGB alone decides: with the key 0xFFFF00FF, a pixel 0x80FF00FF also matches and becomes
    // 0.
    const QRgb key = out.pixel(0, out.height() - 1) | 0xFF000000u;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] | 0xFF000000u) == key)
                line[x] = 0;
    }
    return out;
}

TSpeedButton::TSpeedButton(QWidget* host)
    : TGraphicControl(host) {}

TSpeedButton::TSpeedButton(TGraphicControl* parent)
    : TGraphicControl(parent) {}

namespace {

// The pixmaps the buttons share, found by plain values rather than by a string built for every
// button; the user-interface thread only. QPixmapCache may drop any of them: made again then.
template <class Key, class Make> QPixmap sharedPixmap(const Key& key, Make&& make) {
    // Each instantiation has its own table, so plain and recoloured glyphs never mix keys. An
    // entry whose pixmap was dropped stays until the insert below replaces its cache key.
    static QHash<Key, QPixmapCache::Key> keys;
    QPixmap pixmap;
    if (const auto found = keys.constFind(key);
        found != keys.cend() && QPixmapCache::find(*found, &pixmap))
        return pixmap;
    pixmap = make();
    keys.insert(key, QPixmapCache::insert(pixmap));
    return pixmap;
}

} // namespace

void TSpeedButton::setGlyph(const QImage& glyph) {
    // Buttons of a kind share their glyph image, made transparent once, as one pixmap.
    if (glyph.isNull())
        FGlyph = QPixmap();
    else
        FGlyph = sharedPixmap(glyph.cacheKey(),
                              [&] { return QPixmap::fromImage(transparentGlyph(glyph)); });
    // shownGlyph() compares only the colour, so without this reset it could return a recoloured
    // copy of the previous glyph.
    FShownGlyph = QPixmap();
    update();
}

void TSpeedButton::setGlyphFollowsPalette(bool on) {
    if (on == FGlyphFollowsPalette)
        return;
    FGlyphFollowsPalette = on;
    // A disabled picture left by the other mode could otherwise pass for a recoloured mark while
    // the colour still matches.
    FShownGlyph = QPixmap();
    update();
}

// Expects a glyph that is not null, which paint() checks first. The reference is to a member, so
// it holds until the next change of glyph or state.
const QPixmap& TSpeedButton::shownGlyph() {
    if (!FGlyphFollowsPalette) {
        if (!isEnabled())
            FShownGlyph = style()->generatedIconPixmap(QIcon::Disabled, FGlyph, nullptr);
        return isEnabled() ? FGlyph : FShownGlyph;
    }
    // The widget's palette is in its disabled colour group while it is disabled.
    const QColor color = palette().color(QPalette::ButtonText);
    if (!FShownGlyph.isNull() && color == FShownColor)
        return FShownGlyph;
    // Shared by the buttons of one glyph and colour.
    FShownGlyph = sharedPixmap(std::pair(FGlyph.cacheKey(), quint64(color.rgba64())), [&] {
        QPixmap mark(FGlyph.size());
        // size() counts device pixels; with the ratio copied, a 32 x 32 glyph at ratio 2 still
        // measures 16 x 16 when drawn.
        mark.setDevicePixelRatio(FGlyph.devicePixelRatio());
        mark.fill(Qt::transparent);
        {
            // The block ends the painter before the pixmap is returned.
            QPainter painter(&mark);
            painter.drawPixmap(0, 0, FGlyph);
            // SourceIn scales the fill by the alpha already there, so soft edges stay soft and
            // cleared pixels stay clear.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(mark.rect(), color);
        }
        return mark;
    });
    FShownColor = color;
    return FShownGlyph;
}

void TSpeedButton::setDown(bool down) {
    if (down == FDown)
        return;
    FDown = down;
    update();
}

void TSpeedButton::paint(QPainter& painter) {
    // Flat: a frame only while hovered or pressed, sunken when pressed.
    if (looksPressed() || (underMouse() && isEnabled())) {
        QStyleOptionButton option;
        initStyleOption(option);
        option.state |= looksPressed() ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, nullptr);
    }
    if (FGlyph.isNull())
        return;
    const QPixmap& glyph = shownGlyph();
    const QSize size = glyph.deviceIndependentSize().toSize();
    // Whole-number centring: a 16-pixel glyph in a 25-pixel button starts at 4, or at 5 while it
    // looks pressed.
    QPoint at((width() - size.width()) / 2, (height() - size.height()) / 2);
    if (looksPressed())
        at += QPoint(1, 1);
    painter.drawPixmap(at, glyph);
}

void TSpeedButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        FPressed = true;
        update();
    }
    const QPoint p = event->position().toPoint();
    if (OnMouseDown)
        OnMouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TSpeedButton::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(event->modifiers(), p.x(), p.y());
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Worked out before FPressed is cleared below. A press that began here but ends outside the
    // button still reports OnMouseUp, but no click.
    const bool click = event->button() == Qt::LeftButton && FPressed && rect().contains(p);
    if (event->button() == Qt::LeftButton) {
        FPressed = false;
        update();
    }
    if (OnMouseUp)
        OnMouseUp(event->button(), event->modifiers(), p.x(), p.y());
    if (click && OnClick)
        OnClick();
}

void TSpeedButton::enterEvent() {
    // paint() asks underMouse() itself, so hovering needs no flag, just a repaint.
    update();
}

void TSpeedButton::leaveEvent() {
    update();
}

} // namespace platform
