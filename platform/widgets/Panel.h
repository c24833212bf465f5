#pragma once
// The panel (TPanel's role): a plain container with an optional 1-pixel outer bevel and a fill
// colour (a TColor, system colours resolved from the current palette when painted). TPanel holds
// widgets (a plain QWidget, not a QFrame: it paints its bevel itself, and a QFrame costs more to
// make); TGraphicPanel is the windowless one, which holds windowless controls.

#include "platform/core/Color.h"
#include "platform/widgets/GraphicControl.h"

#include <QWidget>

#include <utility>

namespace platform {

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// What a panel looks like, windowed or not: each setter tells whether the look changed.
struct TPanelLook {
    TBevelCut bevelOuter = TBevelCut::bvRaised;
    TColor color = clBtnFace;
    bool setBevelOuter(TBevelCut bevel) { return std::exchange(bevelOuter, bevel) != bevel; }
    bool setColor(TColor c) { return std::exchange(color, c) != c; }
    // The fill, then the bevel.
    void paint(QPainter& painter, const QRect& r, const QPalette& palette) const;
};

class TPanel : public QWidget {
    Q_OBJECT

public:
    explicit TPanel(QWidget* parent = nullptr);

    TBevelCut BevelOuter() const { return FLook.bevelOuter; }
    void setBevelOuter(TBevelCut bevel) {
        if (FLook.setBevelOuter(bevel))
            update();
    }
    TColor Color() const { return FLook.color; }
    void setColor(TColor color) {
        if (FLook.setColor(color))
            update();
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPanelLook FLook;
};

class TGraphicPanel : public TGraphicControl {
    Q_OBJECT

public:
    explicit TGraphicPanel(QWidget* host);

    TBevelCut BevelOuter() const { return FLook.bevelOuter; }
    void setBevelOuter(TBevelCut bevel) {
        if (FLook.setBevelOuter(bevel))
            update();
    }
    TColor Color() const { return FLook.color; }
    void setColor(TColor color) {
        if (FLook.setColor(color))
            update();
    }

protected:
    void paint(QPainter& painter) override;

private:
    TPanelLook FLook;
};

} // namespace platform
