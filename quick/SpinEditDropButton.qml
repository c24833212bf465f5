// The drop button (FDropButton) at the right end of the field, beside the arrows: a triangle over
// a bar, turned to point right when the slider opens to the right. It shows pressed while the
// slider is open.
import QtQuick
import QtQuick.Templates as T

Rectangle {
    id: button
    required property T.Control control
    readonly property bool vertical: control.orientation === Qt.Vertical

    visible: control.trackBarEnabled
    x: control.mirrored ? control.leftInset + 1 : control.width - control.rightInset - 1 - width
    y: control.topInset + 1
    width: control._buttonWidth
    height: control.height - control.topInset - control.bottomInset - 2
            - (control.gauge && control.gauge.visible ? control.gauge.height : 0)
    color: control.drop.pressed ? control.palette.mid
                                : control.drop.hovered ? control.palette.light
                                                       : control.palette.button
    border.width: 1
    border.color: control.palette.mid

    Item {
        anchors.centerIn: parent
        width: 7
        height: 6
        rotation: button.vertical ? -90 : 0
        SpinEditTriangle {
            upward: false
            rows: 4
            color: button.control.palette.buttonText
        }
        Rectangle {
            y: 5
            width: 7
            height: 1
            color: button.control.palette.buttonText
        }
    }
}
