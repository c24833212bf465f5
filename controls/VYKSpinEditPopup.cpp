// The popup track bar and the drop button of TVYKSpinEdit: a left press on the drop button opens
// the popup beside it with the thumb under the pointer, moves while the button holds the mouse set
// the value from the pointer's place along the channel, the release closes it. The arithmetic is
// vyk's (TrackBarMath); this file reads the controls' geometry and applies the results.

#include "controls/PopupForm.h"
#include "controls/VYKSpinEdit_p.h"
#include "controls/model/TrackBarMath.h"
#include "platform/widgets/ErrorReport.h"
#include "platform/widgets/Panel.h"

#include <QImage>
#include <QString>

// The glyphs are compiled into the library; registering them here keeps them registered however
// the library's objects are linked.
static void initGlyphResources() {
    Q_INIT_RESOURCE(glyphs);
}

namespace {

vyk::TrackBarOrientation along(TVYKSpinEdit::TTrackBarOrientation orientation) {
    return orientation == TVYKSpinEdit::TTrackBarOrientation::trVertical
               ? vyk::TrackBarOrientation::Vertical
               : vyk::TrackBarOrientation::Horizontal;
}

// The drop button's glyph, read from the resources once for every control. A missing resource
// leaves the button without a glyph.
const QImage& glyphFor(bool vertical) {
    initGlyphResources();
    static const QImage down(QStringLiteral(":/glyphs/DropDown"));
    static const QImage left(QStringLiteral(":/glyphs/DropLeft"));
    return vertical ? left : down;
}

int alongTrack(const QPoint& p, vyk::TrackBarOrientation orientation) {
    return orientation == vyk::TrackBarOrientation::Vertical ? p.y() : p.x();
}

// Where the thumb's middle (half its length, rounded down, past its start) stands at slider
// positions 0 and 1000, in the coordinates `map` takes the track bar's own to: both the opening
// and the drag measure from these.
template <class Map>
vyk::ThumbTravel thumbTravel(const TTrackBar& trackBar, vyk::TrackBarOrientation orientation,
                             Map map) {
    const auto at = [&](int position) {
        const QRect thumb = trackBar.ThumbRectAt(position);
        return alongTrack(
            map(QPoint(thumb.x() + thumb.width() / 2, thumb.y() + thumb.height() / 2)),
            orientation);
    };
    return {at(0), at(vyk::kTrackBarMax)};
}

} // namespace

void TVYKSpinEditPrivate::buildPopup() {
    FPopup = new TPopupForm(&q);
    FPopup->setObjectName(QStringLiteral("FPopup"));
    QObject::connect(FPopup, &TPopupForm::OnShow, &q, [this] { PopupShow(); });
    FTrackBar = new TTrackBar(FPopup->Panel());
    FTrackBar->setObjectName(QStringLiteral("FTrackBar"));
    FTrackBar->setMaximum(vyk::kTrackBarMax);
    FTrackBar->setMinimum(0);
    FTrackBar->setTickInterval(50);
    FTrackBar->setFocusPolicy(Qt::NoFocus);
    FTrackBar->setTickPosition(QSlider::TicksAbove);
}

// Made anew when the program deleted it (with its other windows) or its track bar.
TPopupForm* TVYKSpinEditPrivate::popup() {
    if (!FPopup || !FTrackBar) {
        delete FPopup.data();
        buildPopup();
        ApplyOrientation();
    }
    return FPopup;
}

TTrackBar* TVYKSpinEditPrivate::trackBar() {
    popup();
    return FTrackBar;
}

QImage TVYKSpinEditPrivate::dropGlyph() const {
    return glyphFor(FTrackBarOrientation == TVYKSpinEdit::TTrackBarOrientation::trVertical);
}

void TVYKSpinEditPrivate::ApplyOrientation() {
    const bool vertical = FTrackBarOrientation == TVYKSpinEdit::TTrackBarOrientation::trVertical;
    updatePart(SpinPart::Drop);
    // A popup not made yet takes the orientation when it is.
    if (!FPopup || !FTrackBar)
        return;
    // A vertical TTrackBar shows position 0 at its upper end: the stored 1000 - p puts the larger
    // values up.
    FTrackBar->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    if (vertical)
        FPopup->resize(FPopupThickness, model.trackBarWidth());
    else
        FPopup->resize(model.trackBarWidth(), FPopupThickness);
}

void TVYKSpinEditPrivate::SyncTrackBar() {
    const vyk::TrackBarOrientation orientation = along(FTrackBarOrientation);
    const std::int32_t ratio = vyk::trackBarRatio(model.minValue(), model.maxValue(), shownValue());
    FTrackBar->setValue(vyk::trackBarPosition(ratio, orientation));
    if (orientation == vyk::TrackBarOrientation::Vertical)
        FPopup->resize(FPopup->width(), model.trackBarWidth());
    else
        FPopup->resize(model.trackBarWidth(), FPopup->height());
    q.setFocus(Qt::OtherFocusReason);
    // No selection; the caret stays where the selection began.
    if (q.hasSelectedText())
        q.setCursorPosition(q.selectionStart());
    FPopup->setVisible(true);
}

// The thumb's middle, placed by the same travel the drag reads, goes exactly under the press: the
// whole track bar is measured, inner panel included.
void TVYKSpinEditPrivate::PopupShow() {
    if (!FTrackBar)
        return;
    const vyk::TrackBarOrientation orientation = along(FTrackBarOrientation);
    const vyk::ThumbTravel travel = thumbTravel(
        *FTrackBar, orientation, [this](QPoint p) { return FTrackBar->mapTo(FPopup, p); });
    const std::int32_t middle = vyk::thumbPixel(FTrackBar->sliderPosition(), travel);
    if (orientation == vyk::TrackBarOrientation::Vertical)
        FPopup->move(FPopup->x(), vyk::popupSlideCoordinate(FDropPointY, middle));
    else
        FPopup->move(vyk::popupSlideCoordinate(FDropPointX, middle), FPopup->y());
    FDropButtonDown = true;
    updatePart(SpinPart::Drop);
}

// The three handlers run inside the drop button's mouse events: what they raise is reported here
// and goes no further into Qt's widget code.
void TVYKSpinEditPrivate::DropButtonMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x,
                                              int y) {
    platform::Guarded([&] {
        // The popup's native window is made here, whichever button is pressed (winId() creates it
        // without showing it), so that it is placed and sized as a window of its own before it
        // is first shown.
        (void)popup()->winId();
        if (button != Qt::LeftButton)
            return;
        const QRect drop = partRect(SpinPart::Drop);
        const QRect panel = partRect(SpinPart::None);
        const QPoint press = q.mapToGlobal(drop.topLeft() + QPoint(x, y));
        FDropPointX = press.x();
        FDropPointY = press.y();
        FDragPixel = alongTrack(press, along(FTrackBarOrientation));
        const QPoint panelOrigin = q.mapToGlobal(panel.topLeft());
        const QPoint inPanel = drop.topLeft() - panel.topLeft();
        const vyk::ScreenPoint corner =
            vyk::popupCorner({inPanel.x(), inPanel.y(), drop.width(), drop.height()},
                             {panelOrigin.x(), panelOrigin.y()}, along(FTrackBarOrientation));
        FPopup->move(corner.x, corner.y);
        SyncTrackBar();
    });
}

// A move that leaves the pointer where it was along the track (a move across it) writes nothing:
// the value stays exactly as the popup opened with it, not as the nearest pixel shows it.
void TVYKSpinEditPrivate::DropButtonMouseMove(Qt::KeyboardModifiers, int x, int y) {
    platform::Guarded([&] {
        if (!isPopupVisible())
            return;
        const vyk::TrackBarOrientation orientation = along(FTrackBarOrientation);
        const std::int32_t pointer = alongTrack(
            q.mapToGlobal(partRect(SpinPart::Drop).topLeft() + QPoint(x, y)), orientation);
        if (pointer == FDragPixel)
            return;
        FDragPixel = pointer;
        const vyk::ThumbTravel travel = thumbTravel(
            *FTrackBar, orientation, [this](QPoint p) { return FTrackBar->mapToGlobal(p); });
        q.setValue(vyk::valueAtThumbPixel(pointer, travel, orientation, model.minValue(),
                                          model.maxValue(), q.IncrementGauge()));
    });
}

void TVYKSpinEditPrivate::DropButtonMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int,
                                            int) {
    platform::Guarded([&] {
        if (button != Qt::LeftButton || !FPopup)
            return;
        closePopup();
        if (FAutoSelect && !FLButtonDown)
            q.selectAll();
    });
}

void TVYKSpinEditPrivate::closePopup() {
    if (FPopup)
        FPopup->setVisible(false);
    FDropButtonDown = false;
    updatePart(SpinPart::Drop);
}
