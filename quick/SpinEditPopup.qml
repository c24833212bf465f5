// The popup slider (FPopup with FTrackBar): positions 0..1000 along TrackBarWidth pixels, larger
// values to the right or up. It only shows: the drop button keeps the pointer, and every move
// sets the value from the pointer's place along the slider's thumb travel.
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import VYK.SpinEdit

Popup {
    id: popup
    required property T.Control control
    required property SpinEditCore core
    readonly property Slider slider: contentItem as Slider
    readonly property bool vertical: core.orientation === Qt.Vertical

    padding: 4
    closePolicy: Popup.NoAutoClose
    focus: false
    width: vertical ? implicitWidth : core.trackBarLength
    height: vertical ? core.trackBarLength : implicitHeight

    contentItem: Slider {
        from: 0
        to: 1000
        focusPolicy: Qt.NoFocus
        orientation: popup.core.orientation
        value: popup.vertical ? 1000 - popup.core.sliderPosition : popup.core.sliderPosition
    }

    // Where the thumb's middle stands at slider positions 0 and 1000 (0 at the upper end of a
    // vertical slider), in the control's coordinates along the track.
    function travel(): list<int> {
        const handle = slider.handle
        if (vertical) {
            const half = handle ? handle.height / 2 : 0
            const top = slider.mapToItem(control, 0, slider.topPadding + half).y
            const bottom = slider.mapToItem(control, 0,
                                            slider.topPadding + slider.availableHeight - half).y
            return [Math.round(top), Math.round(bottom)]
        }
        const half = handle ? handle.width / 2 : 0
        const left = slider.mapToItem(control, slider.leftPadding + half, 0).x
        const right = slider.mapToItem(control, slider.leftPadding + slider.availableWidth - half,
                                       0).x
        return [Math.round(left), Math.round(right)]
    }
}
