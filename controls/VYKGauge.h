#pragma once
// TVYKGauge: the strip along the spin edit's bottom edge that shows where the value lies in its
// range. Created only by TVYKSpinEdit, with the spin edit as owner and parent.

#include "platform/core/Color.h"

#include <QWidget>

class TVYKSpinEdit;

class TVYKGauge : public QWidget {
    Q_OBJECT

public:
    // The owner must be a TVYKSpinEdit; any other owner raises platform::EInvalidCast.
    explicit TVYKGauge(QWidget* owner);

    TVYKSpinEdit* Edit() const { return FEdit; }
    platform::TColor BeginColor() const { return FBeginColor; }
    void SetBeginColor(platform::TColor color);
    platform::TColor EndColor() const { return FEndColor; }
    void SetEndColor(platform::TColor color);
    double GaugeStep() const { return FGaugeStep; }
    void setGaugeStep(double step) { FGaugeStep = step; }
    double CenterValue() const { return FCenterValue; }
    // Stores the centre and paints at once, also when it is unchanged.
    void setCenterValue(double center);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TVYKSpinEdit* FEdit = nullptr;
    platform::TColor FBeginColor = platform::clHighlight;
    platform::TColor FEndColor = platform::clHighlight;
    double FGaugeStep = 0;
    double FCenterValue = 0;
};
