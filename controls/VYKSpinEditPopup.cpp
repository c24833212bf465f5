// The popup track bar and the drop button of TVYKSpinEdit: a left press on the drop button opens
// the popup beside it with the thumb under the pointer, moves while the button holds the mouse set
// the value from the pointer's place along the channel, the release closes it. The arithmetic is
// vyk's (TrackBarMath); this file reads the widgets' geometry and applies the results.

#include "controls/PopupForm.h"
#include "controls/VYKSpinEdit.h"
#include "controls/model/TrackBarMath.h"
#include "platform/qt/Application.h"
#include "platform/qt/Panel.h"
#include "platform/qt/SpeedButton.h"

#include <QImage>
#include <QString>

// The glyphs are compiled into the static library vykspinedit; a program linking it keeps their
// registration only when something refers to it.
static void initGlyphResources() {
    Q_INIT_RESOURCE(glyphs);
}

namespace {

vyk::TrackBarOrientation along(platform::TTrackBarOrientation orientation) {
    return orientation == platform::TTrackBarOrientation::trVertical
               ? vyk::TrackBarOrientation::Vertical
               : vyk::TrackBarOrientation::Horizontal;
}

// FTrackBar is always the TTrackBar that buildPopup made.
const TTrackBar& trackBarOf(const QSlider* slider) {
    return *static_cast<const TTrackBar*>(slider);
}

} // namespace

void TVYKSpinEdit::buildPopup() {
    initGlyphResources();
    FPopup = new TPopupForm(this);
    connect(FPopup, &TPopupForm::OnShow, this, &TVYKSpinEdit::PopupShow);
    FTrackBar = new TTrackBar(FPopup->Panel());
    FTrackBar->setMaximum(vyk::kTrackBarMax);
    FTrackBar->setMinimum(0);
    FTrackBar->setTickInterval(50);
    FTrackBar->setFocusPolicy(Qt::NoFocus);
    // 35: the platform's default track bar is 45 high, less 10. Fusion's handle is already 15
    // long along the track.
    FPopupThickness = 35;
    FTrackBar->setTickPosition(QSlider::TicksAbove);
}

void TVYKSpinEdit::ApplyOrientation() {
    const bool vertical = FTrackBarOrientation == platform::TTrackBarOrientation::trVertical;
    FTrackBar->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    // Position 0 at the upper end, as the platform's vertical track bar has it: the stored 1000 - p
    // then puts the larger values up. Qt's vertical slider would put 0 at the bottom.
    FTrackBar->setInvertedAppearance(vertical);
    // A missing resource leaves the button without a glyph.
    FDropButton->setGlyph(QImage(vertical ? QStringLiteral(":/glyphs/DropLeft")
                                          : QStringLiteral(":/glyphs/DropDown")));
    if (vertical)
        FPopup->resize(FPopupThickness, TrackBarWidth());
    else
        FPopup->resize(TrackBarWidth(), FPopupThickness);
}

void TVYKSpinEdit::SyncTrackBar() {
    const vyk::TrackBarOrientation orientation = along(FTrackBarOrientation);
    const std::int32_t ratio = vyk::trackBarRatio(MinValue(), MaxValue(), Value());
    FTrackBar->setValue(vyk::trackBarPosition(ratio, orientation));
    if (orientation == vyk::TrackBarOrientation::Vertical)
        FPopup->resize(FPopup->width(), TrackBarWidth());
    else
        FPopup->resize(TrackBarWidth(), FPopup->height());
    setFocus(Qt::OtherFocusReason);
    // No selection; the caret stays where the selection began.
    if (hasSelectedText())
        setCursorPosition(selectionStart());
    FPopup->setVisible(true);
}

void TVYKSpinEdit::PopupShow() {
    const QRect thumb = trackBarOf(FTrackBar).ThumbRect();
    if (FTrackBarOrientation == platform::TTrackBarOrientation::trVertical)
        FPopup->move(FPopup->x(),
                     vyk::popupSlideCoordinate(FDropPointY, thumb.y(), thumb.y() + thumb.height()));
    else
        FPopup->move(vyk::popupSlideCoordinate(FDropPointX, thumb.x(), thumb.x() + thumb.width()),
                     FPopup->y());
    FDropButton->setDown(true);
}

// The three handlers run inside the drop button's mouse events: what they raise is reported here
// and goes no further into Qt's widget code.
void TVYKSpinEdit::DropButtonMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x,
                                       int y) {
    platform::Guarded([&] {
        (void)FPopup->winId();
        if (button != Qt::LeftButton)
            return;
        const QPoint press = FDropButton->mapToGlobal(QPoint(x, y));
        FDropPointX = press.x();
        FDropPointY = press.y();
        const QPoint panelOrigin = FButtonPanel->mapToGlobal(QPoint(0, 0));
        const vyk::ScreenPoint corner = vyk::popupCorner(
            {FDropButton->x(), FDropButton->y(), FDropButton->width(), FDropButton->height()},
            {panelOrigin.x(), panelOrigin.y()}, along(FTrackBarOrientation));
        FPopup->move(corner.x, corner.y);
        SyncTrackBar();
    });
}

void TVYKSpinEdit::DropButtonMouseMove(Qt::KeyboardModifiers, int x, int y) {
    platform::Guarded([&] {
        if (FPopup->isHidden())
            return;
        const QPoint cursor = FDropButton->mapToGlobal(QPoint(x, y));
        const TTrackBar& trackBar = trackBarOf(FTrackBar);
        const QRect channel = trackBar.ChannelRect();
        const QRect thumb = trackBar.ThumbRect();
        // Through the popup's own client origin, as the platform's track bar is read: the inner
        // panel's offset is not added.
        const QPoint start = FPopup->mapToGlobal(channel.topLeft());
        const QPoint end = FPopup->mapToGlobal(
            QPoint(channel.x() + channel.width(), channel.y() + channel.height()));
        const vyk::TrackBarOrientation orientation = along(FTrackBarOrientation);
        const vyk::TrackDrag drag =
            orientation == vyk::TrackBarOrientation::Vertical
                ? vyk::TrackDrag{cursor.y(), start.y(), end.y(), thumb.height()}
                : vyk::TrackDrag{cursor.x(), start.x(), end.x(), thumb.width()};
        setValue(vyk::trackDragValue(drag, orientation, MinValue(), MaxValue(), IncrementGauge()));
    });
}

void TVYKSpinEdit::DropButtonMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
    platform::Guarded([&] {
        if (button != Qt::LeftButton)
            return;
        FPopup->setVisible(false);
        // The button's own pressed state ended with the release; only Down kept it sunken.
        FDropButton->setDown(false);
        if (AutoSelect() && !isLeftButtonHeld())
            selectAll();
    });
}
