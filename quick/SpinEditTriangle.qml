// A small solid triangle pointing up or down, drawn with rows of pixels as a style's arrows are.
pragma ComponentBehavior: Bound
import QtQuick

Item {
    id: triangle
    property bool upward: true
    property color color: "black"
    property int rows: 3
    implicitWidth: 2 * rows - 1
    implicitHeight: rows

    Repeater {
        model: triangle.rows
        Rectangle {
            required property int index
            readonly property int row: triangle.upward ? index : triangle.rows - 1 - index
            x: triangle.rows - 1 - row
            y: index
            width: 2 * row + 1
            height: 1
            color: triangle.color
        }
    }
}
