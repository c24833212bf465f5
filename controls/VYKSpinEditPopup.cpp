// The popup track bar and the drop button of TVYKSpinEdit: a first version that opens the popup
// on a left press, keeps it in step with the value and closes it on release.

#include "controls/PopupForm.h"
#include "controls/VYKSpinEdit.h"
#include "platform/qt/Panel.h"
#include "platform/qt/SpeedButton.h"

#include <QLayout>
#include <QPixmap>
#include <QSlider>

#include <algorithm>
#include <cmath>

void TVYKSpinEdit::buildPopup() {
    FPopup = new TPopupForm(this);
    connect(FPopup, &TPopupForm::OnShow, this, &TVYKSpinEdit::PopupShow);
    FTrackBar = new QSlider(FPopup->Panel());
    FTrackBar->setMaximum(1000);
    FTrackBar->setMinimum(0);
    FTrackBar->setTickInterval(50);
    FTrackBar->setTickPosition(QSlider::TicksAbove);
    FTrackBar->setFocusPolicy(Qt::NoFocus);
    FPopupThickness = 35;
    FPopup->Panel()->layout()->addWidget(FTrackBar);
}

void TVYKSpinEdit::ApplyOrientation() {
    if (FTrackBarOrientation == platform::TTrackBarOrientation::trVertical) {
        FTrackBar->setOrientation(Qt::Vertical);
        FDropButton->setGlyph(QPixmap(QStringLiteral(":/glyphs/DropLeft")));
        FPopup->resize(FPopupThickness, TrackBarWidth());
    } else {
        FTrackBar->setOrientation(Qt::Horizontal);
        FDropButton->setGlyph(QPixmap(QStringLiteral(":/glyphs/DropDown")));
        FPopup->resize(TrackBarWidth(), FPopupThickness);
    }
}

void TVYKSpinEdit::SyncTrackBar() {
    const double lo = MinValue();
    const double span = MaxValue() - lo == 0 ? 100 : MaxValue() - lo;
    const int p = static_cast<int>(std::min(1000.0, std::nearbyint((Value() - lo) * 1000 / span)));
    if (FTrackBarOrientation == platform::TTrackBarOrientation::trVertical) {
        FTrackBar->setValue(1000 - p);
        FPopup->resize(FPopup->width(), TrackBarWidth());
    } else {
        FTrackBar->setValue(p);
        FPopup->resize(TrackBarWidth(), FPopup->height());
    }
    FPopup->setVisible(true);
}

void TVYKSpinEdit::PopupShow() {
    FDropButton->setDown(true);
}

void TVYKSpinEdit::DropButtonMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x,
                                       int y) {
    if (button != Qt::LeftButton)
        return;
    const QPoint press = FDropButton->mapToGlobal(QPoint(x, y));
    FDropPointX = press.x();
    FDropPointY = press.y();
    const QPoint corner = FDropButton->mapToGlobal(QPoint(0, 0));
    FPopup->move(corner.x(), corner.y() + FDropButton->height());
    SyncTrackBar();
}

void TVYKSpinEdit::DropButtonMouseMove(Qt::KeyboardModifiers, int, int) {}

void TVYKSpinEdit::DropButtonMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
    if (button != Qt::LeftButton)
        return;
    FPopup->hide();
    FDropButton->setDown(false);
}
