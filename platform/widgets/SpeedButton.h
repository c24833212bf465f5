#pragma once
// The speed button (TSpeedButton's role): a windowless flat button that shows a glyph and can be
// shown pressed (Down). It reports mouse down, move and up with the button, the modifiers and
// client coordinates; while a press holds the mouse the moves keep arriving even outside the
// button.

#include "platform/widgets/GraphicControl.h"

#include <QColor>
#include <QImage>
#include <QPixmap>

#include <functional>

namespace platform {

class TSpeedButton : public TGraphicControl {
    Q_OBJECT

public:
    explicit TSpeedButton(QWidget* host);
    explicit TSpeedButton(TGraphicControl* parent);

    // The glyph; the colour of its bottom-left pixel is taken as transparent.
    const QPixmap& Glyph() const { return FGlyph; }
    void setGlyph(const QImage& glyph);
    void setGlyph(const QPixmap& glyph) { setGlyph(glyph.toImage()); }
    // A glyph that is a mark (an arrow) rather than a picture: every pixel that is not transparent
    // is drawn in the palette's ButtonText colour, so that it shows on light and dark palettes
    // alike (and in the disabled colour when the button is disabled).
    bool GlyphFollowsPalette() const { return FGlyphFollowsPalette; }
    void setGlyphFollowsPalette(bool on);

    bool Down() const { return FDown; }
    void setDown(bool down);
    int NumGlyphs() const { return 1; }

    // The events, one handler each as the original component's event properties hold one; an
    // empty one does nothing. Plain function objects: a connection per event would weigh more than
    // the button itself.
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)>
        OnMouseDown;
    std::function<void(Qt::KeyboardModifiers modifiers, int x, int y)> OnMouseMove;
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)>
        OnMouseUp;
    std::function<void()> OnClick;

protected:
    void paint(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent() override;
    void leaveEvent() override;

private:
    bool looksPressed() const { return FDown || FPressed; }

    // The glyph as it is drawn now; recoloured only when the colour it follows changes.
    const QPixmap& shownGlyph();

    QPixmap FGlyph;
    QPixmap FShownGlyph;
    QColor FShownColor;
    bool FGlyphFollowsPalette = false;
    bool FDown = false;
    bool FPressed = false;
};

// The glyph with every pixel of its bottom-left pixel's colour made transparent.
QImage transparentGlyph(const QImage& glyph);

} // namespace platform
