// The gauge strip (FGauge): where the value lies in the gauge's range, as a bar of a colour
// blended between the begin and the end colour, growing from the centre value when that lies
// inside the range, with a line at the centre. The columns and the colour are the value model's;
// SpinEdit places the strip.
import QtQuick
import QtQuick.Templates as T
import VYK.SpinEdit

Rectangle {
    id: gauge
    required property T.Control control
    required property SpinEditCore core

    color: control.palette.base
    border.width: 1
    border.color: control.palette.button

    Rectangle {
        // Right to left the strip fills from the right, as Qt's own sliders do.
        x: gauge.control.mirrored ? gauge.width - gauge.core.barLeft - gauge.core.barWidth
                                  : gauge.core.barLeft
        y: 1
        width: gauge.core.barWidth
        height: gauge.height - 1
        color: gauge.core.barColor
    }
    Rectangle {
        visible: gauge.core.markerX >= 0
        x: gauge.control.mirrored ? gauge.width - 1 - gauge.core.markerX : gauge.core.markerX
        width: 1
        height: gauge.height
        color: gauge.control.palette.shadow
    }
    // The frame over the bar, as the widget's strip draws it.
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 1
        border.color: gauge.control.palette.button
    }
}
