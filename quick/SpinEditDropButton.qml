// The drop button (FDropButton): a triangle over a bar, turned to point right when the slider
// opens to the right; it shows pressed while the slider is open. SpinEdit places it.
import QtQuick
import QtQuick.Templates as T
import VYK.SpinEdit

Rectangle {
    id: drop
    required property T.Control control
    required property SpinEditButton button
    property bool vertical: false

    color: button.pressed ? control.palette.mid
                          : button.hovered ? control.palette.light : control.palette.button
    border.width: 1
    border.color: control.palette.mid

    Item {
        anchors.centerIn: parent
        width: 7
        height: 6
        rotation: drop.vertical ? -90 : 0
        SpinEditTriangle {
            upward: false
            rows: 4
            color: drop.control.palette.buttonText
        }
        Rectangle {
            y: 5
            width: 7
            height: 1
            color: drop.control.palette.buttonText
        }
    }
}
