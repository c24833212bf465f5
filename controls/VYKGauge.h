#pragma once
// TVYKGauge: the strip along the spin edit's bottom edge that shows where the value lies in its
// range, as a bar blended between two colours, and sets the value from a left-button drag.
// Created only by TVYKSpinEdit, with the spin edit as owner and parent, as a windowless control
// that the spin edit paints and routes the mouse to. The arithmetic lives in
// controls/model/GaugeMath.h; the strip translates events and paints.

#include "controls/model/GaugeMath.h"
#include "platform/core/Color.h"
#include "platform/widgets/GraphicControl.h"

class QImage;
class TVYKSpinEdit;

class TVYKGauge : public platform::TGraphicControl {
    Q_OBJECT

public:
    // The owner must be a TVYKSpinEdit; any other owner raises platform::EInvalidCast.
    explicit TVYKGauge(QWidget* owner);
    ~TVYKGauge() override;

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

    // True from a left press on the strip until its release: only then do moves set the value.
    bool MouseCapture() const { return FMouseCapture; }
    // True while a paint runs. The paint reads Value, which may rewrite the edit's text and so ask
    // for a repaint of the strip; the paint under way already shows the corrected value.
    bool Painting() const { return FPainting; }

    // Background, bar and centre marker for a strip with the given client rectangle, into a
    // bitmap at least that large. Reads the spin edit's Value.
    void PaintBar(QImage& bitmap, const vyk::GaugeRect& client);

protected:
    void paint(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A strip 2 pixels wide or narrower has no track to drag along.
    bool hasDragTrack() const { return width() > 2; }
    // Sets the spin edit's Value from a mouse at client column x (the drag mapping).
    void DragTo(int x);

    TVYKSpinEdit* FEdit = nullptr;
    platform::TColor FBeginColor = platform::clHighlight;
    platform::TColor FEndColor = platform::clHighlight;
    double FGaugeStep = 0;
    double FCenterValue = 0;
    bool FMouseCapture = false;
    bool FPainting = false;
};
