#pragma once
// The up-down (TUpDown's role): two windowless arrow buttons drawn with the current style, one
// above the other or side by side. A click moves Position by Increment within Min..Max (wrapping to
// the other end when Wrap is on) and reports the direction the position moved: btNext when it went
// up, btPrev when it went down. A held arrow repeats at the style's spin-box rates.

#include "platform/widgets/ControlTypes.h"
#include "platform/widgets/GraphicControl.h"

#include <QBasicTimer>
#include <QPoint>

#include <functional>

#include <optional>

namespace platform {

class TUpDown : public TGraphicControl {
    Q_OBJECT

public:
    explicit TUpDown(QWidget* host);
    explicit TUpDown(TGraphicControl* parent);

    int Min() const { return FMin; }
    void setMin(int v);
    int Max() const { return FMax; }
    void setMax(int v);
    int Position() const { return FPosition; }
    void setPosition(int v);
    int Increment() const { return FIncrement; }
    void setIncrement(int v) { FIncrement = v; }
    bool Wrap() const { return FWrap; }
    void setWrap(bool on) { FWrap = on; }
    // Vertical: one arrow above the other; horizontal: side by side.
    Qt::Orientation Orientation() const { return FOrientation; }
    void setOrientation(Qt::Orientation orientation);

    // Which arrow a point of the control lies on; the first half is btNext for vertical (top),
    // btPrev for horizontal (left).
    TUDBtnType arrowAt(QPoint p) const;
    QRect arrowRect(TUDBtnType arrow) const;

    // What one press of the arrow does: moves the position and reports the direction.
    void clickArrow(TUDBtnType arrow);

    // The click event, one handler as the original component's event property holds one (see
    // TSpeedButton); an empty one does nothing.
    std::function<void(TUDBtnType button)> OnClick;

protected:
    void paint(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void repeat();
    void stopRepeat();
    bool pressedArrowUnderMouse() const;
    // Both arrows, the one that is down (if any) sunken.
    void paintArrows(QPainter& painter, std::optional<TUDBtnType> down) const;

    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FIncrement = 1;
    bool FWrap = false;
    Qt::Orientation FOrientation = Qt::Vertical;
    bool FPressed = false;
    TUDBtnType FPressedArrow = TUDBtnType::btNext;
    QPoint FMousePos;
    // A plain timer id, not a QTimer object: every spin edit holds an up-down, few are held.
    QBasicTimer FRepeatTimer;
};

} // namespace platform
