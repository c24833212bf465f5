#pragma once
// The panel (TPanel's role): a plain container with an optional 1-pixel outer bevel and a fill
// colour (a TColor, system colours resolved from the current palette when painted). TPanel holds
// widgets (a plain QWidget, not a QFrame: it paints its bevel itself, and a QFrame costs more to
// make); TGraphicPanel is the windowless one, which holds windowless controls.

#include "platform/core/Color.h"
#include "platform/qt/GraphicControl.h"

#include <QWidget>

namespace platform {

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// The panel's pixels in r: the fill, then the bevel.
void paintPanel(QPainter& painter, const QRect& r, TBevelCut bevel, TColor color,
                const QPalette& palette);

class TPanel : public QWidget {
    Q_OBJECT

public:
    explicit TPanel(QWidget* parent = nullptr);

    TBevelCut BevelOuter() const { return FBevelOuter; }
    void setBevelOuter(TBevelCut bevel);
    TColor Color() const { return FColor; }
    void setColor(TColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBevelCut FBevelOuter = TBevelCut::bvRaised;
    TColor FColor = clBtnFace;
};

class TGraphicPanel : public TGraphicControl {
    Q_OBJECT

public:
    explicit TGraphicPanel(QWidget* host);

    TBevelCut BevelOuter() const { return FBevelOuter; }
    void setBevelOuter(TBevelCut bevel);
    TColor Color() const { return FColor; }
    void setColor(TColor color);

protected:
    void paint(QPainter& painter) override;

private:
    TBevelCut FBevelOuter = TBevelCut::bvRaised;
    TColor FColor = clBtnFace;
};

} // namespace platform
