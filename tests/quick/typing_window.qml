// The typing end-to-end form for the QML SpinEdit: one per case of tests/e2e/typing_cases.txt, in
// tab order, and a text field after them; `cases` and `reporter` come from typing_window_quick.
import QtQuick
import QtQuick.Controls
import VYK.SpinEdit

ApplicationWindow {
    title: "Typing e2e QML"
    width: 220
    height: 40 + 36 * cases.length
    visible: true

    Column {
        x: 10
        y: 4
        spacing: 4
        Repeater {
            model: cases
            SpinEdit {
                required property var modelData
                objectName: modelData.name
                width: 140
                from: modelData.min
                to: modelData.max
                decimals: modelData.precision
                unit: modelData.unit
                value: modelData.value
                focus: modelData.name === cases[0].name
                onTextChanged: reporter.text(objectName, text)
                onEditingFinished: {
                    if (!activeFocus)
                        reporter.left(objectName, text, readValue())
                }
            }
        }
        TextField {
            objectName: "after"
            width: 140
        }
    }
}
