#pragma once
// TVYKGauge: the strip along the spin edit's bottom edge that shows where the value lies in its
// range, as a bar blended between two colours, and sets the value from a left-button drag. A part
// of the spin edit, not a widget: the edit places it (SpinLayout), paints it and gives it the
// mouse between a left press on it and the release. The arithmetic lives in
// controls/model/GaugeMath.h; the strip translates the edit's events and paints.

#include "controls/model/GaugeMath.h"
#include "platform/core/Color.h"

#include <QPoint>
#include <QRect>

class QColor;
class QPainter;
class QWidget;
class TVYKSpinEdit;

class TVYKGauge {
public:
    explicit TVYKGauge(TVYKSpinEdit& edit)
        : FEdit(&edit) {}
    TVYKGauge(const TVYKGauge&) = delete;
    TVYKGauge& operator=(const TVYKGauge&) = delete;

    TVYKSpinEdit* Edit() const { return FEdit; }
    platform::TColor BeginColor() const { return FBeginColor; }
    // Stores a different colour and schedules a repaint; the same colour does nothing.
    void SetBeginColor(platform::TColor color);
    platform::TColor EndColor() const { return FEndColor; }
    void SetEndColor(platform::TColor color);
    // The snapping step of values set with the mouse; 0 or less snaps nothing. No repaint.
    double GaugeStep() const { return FGaugeStep; }
    void setGaugeStep(double step) { FGaugeStep = step; }
    double CenterValue() const { return FCenterValue; }
    // Stores the centre and paints at once, also when it is unchanged.
    void setCenterValue(double center);

    // The strip's rectangle in the edit, as the edit's layout placed it.
    QRect geometry() const;
    QRect hostRect() const { return geometry(); }
    QSize size() const { return geometry().size(); }
    int width() const { return geometry().width(); }
    int height() const { return geometry().height(); }
    // A point of the strip in the coordinates of an ancestor widget of the edit.
    QPoint mapTo(const QWidget* ancestor, QPoint p) const;
    void update() const;
    void repaint() const;

    // True from a left press on the strip until its release: only then do moves set the value.
    bool MouseCapture() const { return FMouseCapture; }
    // True while a paint runs. The paint reads Value, which may rewrite the edit's text and so ask
    // for a repaint of the strip; the paint under way already shows the corrected value.
    bool Painting() const { return FPainting; }

    // Background, bar and centre marker for a strip of the given client rectangle, cut to
    // `within` (the client rectangle, or the part inside the frame's edges).
    // Reads the spin edit's Value.
    void PaintBar(QPainter& painter, const QRect& client, const QRect& within);
    // The strip with its top left corner at `at` of the painter. baseDrawn: its base (see
    // paintBase) is there already.
    void paint(QPainter& painter, QPoint at, bool baseDrawn = false);
    // Whether the strip's frame and background are opaque: then they are a base of their own,
    // painted under the bar, that only the palette and the strip's size change.
    bool opaqueBase() const;
    // The base at `at` of the painter, where opaqueBase().
    void paintBase(QPainter& painter, QPoint at) const;

    // The edit's mouse at client column x of the strip. press() is a left press and tells
    // whether the strip took the mouse; a press of a strip without a track takes nothing.
    bool press(int x);
    void move(int x);
    void release(int x);
    // The press ended without its release: the capture goes, nothing is written.
    void lose() { FMouseCapture = false; }

private:
    // Where the strip's own columns and rows land in the painter: from its top left corner there,
    // and mirrored right to left, where the strip fills from the right as Qt's own progress bars
    // and sliders do. Placed rectangles, not a painter transform: a paint needs none.
    struct Placement {
        QPoint at;
        int width = 0;
        bool mirrored = false;
        QRect operator()(QRect r) const;
    };
    Placement placement(QPoint at) const;
    static void fill(QPainter& painter, const QRect& bounds, const QRect& r, const QColor& color,
                     const Placement& place);
    static void frameRect(QPainter& painter, const QRect& r, const QColor& color,
                          const Placement& place);
    // PaintBar, placed; paintBarOver leaves the background as it is.
    void paintBar(QPainter& painter, const QRect& client, const QRect& within,
                  const Placement& place);
    void paintBarOver(QPainter& painter, const QRect& client, const QRect& within,
                      const Placement& place);
    // A strip 2 pixels wide or narrower has no track to drag along.
    bool hasDragTrack() const { return width() > 2; }
    // Sets the spin edit's Value from a mouse at client column x (the drag mapping).
    void DragTo(int x);

    TVYKSpinEdit* FEdit;
    platform::TColor FBeginColor = platform::clHighlight;
    platform::TColor FEndColor = platform::clHighlight;
    double FGaugeStep = 0;
    double FCenterValue = 0;
    bool FMouseCapture = false;
    bool FPainting = false;
};
