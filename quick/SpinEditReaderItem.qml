// What a screen reader reads of a SpinEdit: a spin box with its value, range and text, over the
// whole control; its name is the one given to the SpinEdit.
import QtQuick
import QtQuick.Templates as T
import VYK.SpinEdit

SpinEditReader {
    id: reader
    required property T.Control control

    objectName: "accessible"
    width: control.width
    height: control.height
    Accessible.role: Accessible.SpinBox
    Accessible.name: control.Accessible.name
    Accessible.description: reader.core ? reader.core.text : ""
    Accessible.editable: reader.core ? reader.core.editable : false
    Accessible.onIncreaseAction: { reader.core.stepBy(1) }
    Accessible.onDecreaseAction: { reader.core.stepBy(-1) }
}
