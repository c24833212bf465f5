#pragma once
// The speed button (TSpeedButton's role): a flat button that never takes the focus, shows a glyph
// and can be shown pressed (Down). It reports mouse down, move and up with the button, the
// modifiers and client coordinates; while a press holds the mouse (Qt's implicit grab) the moves
// keep arriving even outside the button.

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace platform {

class TSpeedButton : public QWidget {
    Q_OBJECT

public:
    explicit TSpeedButton(QWidget* parent = nullptr);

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

signals:
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void OnMouseMove(Qt::KeyboardModifiers modifiers, int x, int y);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void OnClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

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
    bool FHover = false;
};

// The glyph with every pixel of its bottom-left pixel's colour made transparent.
QImage transparentGlyph(const QImage& glyph);

} // namespace platform
