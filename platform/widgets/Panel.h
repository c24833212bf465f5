#pragma once
// The panel (TPanel's role): a plain container with an optional 1-pixel outer bevel and a fill
// colour (a TColor, system colours resolved from the current palette when painted). A plain
// QWidget, not a QFrame: it paints its bevel itself, and a QFrame costs more to make.

#include "platform/core/Color.h"

#include <QWidget>

#include <utility>

namespace platform {

enum class TBevelCut { bvNone, bvLowered, bvRaised };

class TPanel : public QWidget {
    Q_OBJECT

public:
    explicit TPanel(QWidget* parent = nullptr);

    TBevelCut BevelOuter() const { return FBevelOuter; }
    void setBevelOuter(TBevelCut bevel) {
        if (std::exchange(FBevelOuter, bevel) != bevel)
            update();
    }
    TColor Color() const { return FColor; }
    void setColor(TColor color) {
        if (std::exchange(FColor, color) != color)
            update();
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBevelCut FBevelOuter = TBevelCut::bvRaised;
    TColor FColor = clBtnFace;
};

} // namespace platform
