// An arrow of the up-down pair (FUpDown), drawn in the control's palette; SpinEdit places it.
import QtQuick
import QtQuick.Templates as T
import VYK.SpinEdit

Rectangle {
    id: arrow
    required property T.Control control
    required property SpinEditButton button
    property bool upward: true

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
