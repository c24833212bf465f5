// The installed module in use: a length in millimetres, written, stepped and read back.
import QtQuick
import QtQuick.Window
import VYK.SpinEdit

Window {
    width: 200
    height: 60
    SpinEdit {
        id: edit
        from: -50
        to: 50
        decimals: 2
        unit: "mm"
        value: 12.5
    }
    Component.onCompleted: {
        const shown = edit.text
        edit.increase()
        console.log("SpinEdit", shown, edit.text, edit.value)
        Qt.exit(shown === "12.50 mm" && edit.text === "13.50 mm" && edit.value === 13.5 ? 0 : 1)
    }
}
