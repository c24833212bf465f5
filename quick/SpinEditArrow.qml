// An arrow of the up-down pair (FUpDown): the upper or the lower half of the button column at
// the right end of the field (left end when mirrored), above the gauge strip.
import QtQuick
import QtQuick.Templates as T
import VYK.SpinEdit

Rectangle {
    id: arrow
    required property T.Control control
    required property SpinEditButton button
    property bool upward: true

    readonly property int _fieldHeight: control.height - control.topInset - control.bottomInset
                                        - 2 - (control.gauge && control.gauge.visible
                                               ? control.gauge.height : 0)
    x: control.mirrored ? control.leftInset + 1
                          + (control.trackBarEnabled && control.drop.indicator
                             ? control.drop.indicator.width : 0)
                        : control.width - control.rightInset - 1 - control._buttonsWidth
    y: control.topInset + 1 + (upward ? 0 : Math.floor(_fieldHeight / 2))
    width: control._buttonWidth
    height: upward ? Math.floor(_fieldHeight / 2) : Math.ceil(_fieldHeight / 2)
    color: button.pressed ? control.palette.mid
                          : button.hovered ? control.palette.light : control.palette.button
    border.width: 1
    border.color: control.palette.mid

    SpinEditTriangle {
        anchors.centerIn: parent
        upward: arrow.upward
        color: arrow.control.enabled ? arrow.control.palette.buttonText : arrow.control.palette.mid
    }
}
