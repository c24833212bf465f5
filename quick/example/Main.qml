// A form of spin edits: a length in millimetres, an angle with the gauge around its centre and the
// slider to the right, a colour channel in hexadecimal, and a percentage without the slider.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VYK.SpinEdit

ApplicationWindow {
    width: 440
    height: 220
    visible: true
    title: "SpinEdit example"

    GridLayout {
        x: 12
        y: 12
        columns: 2
        columnSpacing: 12

        Label { text: "Length:" }
        SpinEdit {
            objectName: "length"
            from: -50
            to: 50
            decimals: 2
            unit: "mm"
            stepSize: 0.25
            value: 12.5
            focus: true
            Layout.preferredWidth: 220
        }
        Label { text: "Angle:" }
        SpinEdit {
            objectName: "angle"
            from: -180
            to: 180
            decimals: 1
            unit: "°"
            gaugeCenter: 0
            gaugeBeginColor: "#2e7d32"
            gaugeEndColor: "#c62828"
            orientation: Qt.Vertical
            value: 45
            Layout.preferredWidth: 220
        }
        Label { text: "Red:" }
        SpinEdit {
            objectName: "red"
            from: 0
            to: 255
            hexadecimal: true
            decimals: 2
            gaugeStepSize: 1
            value: 200
            Layout.preferredWidth: 220
        }
        Label { text: "Opacity:" }
        SpinEdit {
            objectName: "opacity"
            from: 0
            to: 100
            decimals: 0
            unit: "%"
            trackBarEnabled: false
            value: 80
            Layout.preferredWidth: 220
        }
    }
}
