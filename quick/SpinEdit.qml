// SpinEdit: a spin box for real numbers, with a unit, fixed, general or hexadecimal formats, a
// gauge strip that shows and sets the value, and a popup slider from its drop button. The Qt
// Quick face of the widget TVYKSpinEdit, on the same value model; the widget's names are given
// beside each property.
//
// The text is the only store of the value: `value` is what the text reads as, and what the user
// types stays as typed until they are done (Return, the focus leaving), when an empty, unreadable
// or out-of-range text is corrected. Restyle it as SpinBox: replace background, contentItem (a
// TextInput), up.indicator, down.indicator, drop.indicator and gauge.
import QtQuick
import QtQuick.Templates as T
import VYK.SpinEdit

T.Control {
    id: spinEdit

    // Declared first: the spinEdit becomes a focus scope before it has children.
    SpinEditCore {
        id: core
        highlight: spinEdit.palette.highlight
        gaugeWidth: spinEdit.gauge ? spinEdit.gauge.width : 0
        onValueModified: spinEdit.valueModified()
        onEditingFinished: spinEdit.editingFinished()
        onCursorRequested: (position) => {
            if (spinEdit.contentItem instanceof TextInput)
                (spinEdit.contentItem as TextInput).cursorPosition = position
        }
    }

    // The value (Value), written clamped to the range; reading it never rewrites the text.
    property alias value: core.value
    property alias from: core.from                       // MinValue
    property alias to: core.to                           // MaxValue
    property alias stepSize: core.stepSize               // Increment
    property alias decimals: core.decimals               // Precision: -1 general, 0..6
    property alias unit: core.unit                       // ValueUnit
    property alias hexadecimal: core.hexadecimal         // HexaDecimal
    property alias editable: core.editable               // EditorEnabled
    property alias text: core.text                       // Text
    property alias gaugeFrom: core.gaugeFrom             // GaugeMinValue
    property alias gaugeTo: core.gaugeTo                 // GaugeMaxValue
    property alias gaugeCenter: core.gaugeCenter         // GaugeAroundCenter
    property alias gaugeStepSize: core.gaugeStepSize     // IncrementGauge
    property alias gaugeBeginColor: core.gaugeBeginColor // GaugeBeginColor
    property alias gaugeEndColor: core.gaugeEndColor     // GaugeEndColor
    property int gaugeHeight: 5                          // GaugeHeight
    property bool trackBarEnabled: true                  // TrackBarEnabled
    property alias orientation: core.orientation         // TrackBarOrientation
    property alias trackBarLength: core.trackBarLength   // TrackBarWidth
    property bool autoSelect: true                       // AutoSelect
    // The popup slider is open (the drop button held).
    readonly property bool popupOpen: popup !== null && popup.visible

    // The arrows (FUpDown) and the drop button (FDropButton), as SpinBox's up and down.
    readonly property SpinEditButton up: SpinEditButton {
        indicator: SpinEditArrow {
            control: spinEdit
            button: spinEdit.up
            upward: true
            x: spinEdit._buttonsLeft
            y: spinEdit.topInset + 1
            width: spinEdit._buttonWidth
            height: Math.floor(spinEdit._fieldHeight / 2)
        }
    }
    readonly property SpinEditButton down: SpinEditButton {
        indicator: SpinEditArrow {
            control: spinEdit
            button: spinEdit.down
            upward: false
            x: spinEdit._buttonsLeft
            y: spinEdit.topInset + 1 + Math.floor(spinEdit._fieldHeight / 2)
            width: spinEdit._buttonWidth
            height: Math.ceil(spinEdit._fieldHeight / 2)
        }
    }
    readonly property SpinEditButton drop: SpinEditButton {
        indicator: SpinEditDropButton {
            control: spinEdit
            button: spinEdit.drop
            vertical: spinEdit.orientation === Qt.Vertical
            visible: spinEdit.trackBarEnabled
            x: spinEdit.mirrored ? spinEdit.leftInset + 1
                                 : spinEdit.width - spinEdit.rightInset - 1 - width
            y: spinEdit.topInset + 1
            width: spinEdit._buttonWidth
            height: spinEdit._fieldHeight
        }
    }
    // The gauge strip (FGauge) along the bottom edge.
    property Item gauge: SpinEditGauge {
        parent: spinEdit
        control: spinEdit
        core: core
        x: spinEdit.leftInset + 1
        y: spinEdit.height - spinEdit.bottomInset - 1 - height
        width: spinEdit.width - spinEdit.leftInset - spinEdit.rightInset - 2
        height: spinEdit.gaugeHeight + 2
        visible: spinEdit.gaugeHeight > 0
    }

    // The user changed the value (typing, keys, wheel, arrows, strip, slider); the user is done
    // with the text (after its corrections).
    signal valueModified()
    signal editingFinished()

    // One step up or down, stopping at the ends of the range (SpinBox's increase and decrease).
    function increase() { core.stepBy(1) }
    function decrease() { core.stepBy(-1) }
    // The program's read of Value: corrects an empty, unreadable or out-of-range text.
    function readValue(): real { return core.readValue() }
    // Position: the value truncated toward zero.
    function position(): int { return core.position() }

    readonly property int _buttonWidth: Math.round(metrics.height * 1.1)
    readonly property int _buttonsWidth: (up.indicator ? _buttonWidth : 0)
                                         + (trackBarEnabled && drop.indicator ? _buttonWidth : 0)
    readonly property int _gaugeSpace: gauge && gauge.visible ? gauge.height + 1 : 0
    // The height above the strip, inside the frame; where the arrows start (beside the drop
    // button, which stands at the outer end).
    readonly property int _fieldHeight: height - topInset - bottomInset - 2
                                        - (gauge && gauge.visible ? gauge.height : 0)
    readonly property int _buttonsLeft: mirrored
        ? leftInset + 1 + (trackBarEnabled && drop.indicator ? drop.indicator.width : 0)
        : width - rightInset - 1 - _buttonsWidth
    property T.Popup popup: null

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 2
    leftPadding: 4 + (mirrored ? _buttonsWidth : 0)
    rightPadding: 4 + (mirrored ? 0 : _buttonsWidth)
    bottomPadding: 2 + _gaugeSpace
    activeFocusOnTab: true
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    wheelEnabled: true

    // A screen reader reads the spin box from the item below: Qt 6.4's Control gives the role of
    // its C++ class (none for a plain Control) whatever Accessible.role says.
    Accessible.ignored: true
    Item {
        objectName: "accessible"
        anchors.fill: parent
        // What the accessible value interface reads.
        readonly property real value: core.value
        readonly property real minimumValue: core.from
        readonly property real maximumValue: core.to
        readonly property real stepSize: core.stepSize
        Accessible.role: Accessible.SpinBox
        Accessible.name: spinEdit.Accessible.name
        Accessible.description: core.text
        Accessible.editable: core.editable
        Accessible.focusable: true
        Accessible.focused: spinEdit.activeFocus
        Accessible.onIncreaseAction: { core.stepBy(1) }
        Accessible.onDecreaseAction: { core.stepBy(-1) }
    }

    FontMetrics {
        id: metrics
        font: spinEdit.font
    }


    contentItem: TextInput {
        text: core.text
        font: spinEdit.font
        color: spinEdit.palette.text
        selectionColor: spinEdit.palette.highlight
        selectedTextColor: spinEdit.palette.highlightedText
        horizontalAlignment: Qt.AlignLeft
        verticalAlignment: Qt.AlignVCenter
        readOnly: !spinEdit.editable
        validator: core.validator
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        selectByMouse: true
        clip: true
        focus: true
        onTextEdited: core.edited(text, cursorPosition)
        onCursorPositionChanged: {
            core.setCursor(cursorPosition)
            spinEdit._keepCaretInNumber(this)
        }
        onSelectionEndChanged: spinEdit._keepCaretInNumber(this)
    }

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: Math.max(metrics.height + 10 + spinEdit.gaugeHeight + 3, 28)
        color: spinEdit.enabled ? spinEdit.palette.base : spinEdit.palette.window
        border.width: spinEdit.activeFocus ? 2 : 1
        border.color: spinEdit.activeFocus ? spinEdit.palette.highlight : spinEdit.palette.mid
        radius: 2
    }

    // As SpinBox keeps its suffix: the caret and a selection stay out of the unit.
    function _numberEnd(text: string): int {
        const tail = " " + unit
        return unit.length > 0 && text.endsWith(tail) ? text.length - tail.length : text.length
    }
    function _keepCaretInNumber(edit: TextInput) {
        if (unit.length === 0)
            return
        const end = _numberEnd(edit.text)
        if (edit.selectionEnd > end && edit.selectionStart < end)
            edit.select(edit.selectionStart, end)
        else if (edit.selectionStart === edit.selectionEnd && edit.cursorPosition > end)
            edit.cursorPosition = end
    }
    function _selectAll() {
        if (autoSelect && contentItem instanceof TextInput)
            (contentItem as TextInput).selectAll()
    }
    function _deselect() {
        if (contentItem instanceof TextInput)
            (contentItem as TextInput).deselect()
    }

    onActiveFocusChanged: {
        if (activeFocus) {
            if (focusReason !== Qt.MouseFocusReason)
                _selectAll()
        } else {
            core.finishEditing()
        }
    }

    // The keys step even when the text is not editable; Return is the user done with the text.
    Keys.onPressed: (event) => {
        const page = event.key === Qt.Key_PageUp || event.key === Qt.Key_PageDown
        if (event.key === Qt.Key_Up || event.key === Qt.Key_PageUp)
            _step(page ? 10 : 1)
        else if (event.key === Qt.Key_Down || event.key === Qt.Key_PageDown)
            _step(page ? -10 : -1)
        else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            core.finishEditing()
            return
        } else
            return
        event.accepted = true
    }

    function _step(count: real) {
        if (!activeFocus)
            forceActiveFocus(Qt.OtherFocusReason)
        core.stepBy(count)
        if (!pointer.textPressed)
            _selectAll()
    }

    // The parts under the mouse, as QAbstractSpinBox hit-tests its sub-controls: a press on an
    // arrow steps (and repeats while held), on the drop button opens the slider, on the strip sets
    // the value; any other press goes to the text. A touch press does the same, as in SpinBox and
    // Slider.
    MouseArea {
        id: pointer
        anchors.fill: parent
        z: 1
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton
        property string part: ""
        property bool textPressed: false
        property int wheelRemainder: 0

        function hit(item: Item, x: real, y: real): bool {
            if (!item || !item.visible)
                return false
            const p = mapToItem(item, x, y)
            return item.contains(p)
        }
        function partAt(x: real, y: real): string {
            if (hit(spinEdit.up.indicator, x, y)) return "up"
            if (hit(spinEdit.down.indicator, x, y)) return "down"
            if (spinEdit.trackBarEnabled && hit(spinEdit.drop.indicator, x, y)) return "drop"
            if (hit(spinEdit.gauge, x, y)) return "gauge"
            return ""
        }
        function gaugeColumn(x: real, y: real): int {
            return Math.floor(mapToItem(spinEdit.gauge, x, y).x)
        }
        function hover(x: real, y: real) {
            const at = containsMouse ? partAt(x, y) : ""
            spinEdit.up.hovered = at === "up"
            spinEdit.down.hovered = at === "down"
            spinEdit.drop.hovered = at === "drop"
        }
        function end() {
            repeat.stop()
            spinEdit.up.pressed = false
            spinEdit.down.pressed = false
            spinEdit.drop.pressed = false
            if (spinEdit.popup)
                spinEdit.popup.close()
            part = ""
        }

        onPressed: (mouse) => {
            part = partAt(mouse.x, mouse.y)
            if (part === "") {
                textPressed = true
                mouse.accepted = false
                return
            }
            if (part === "up" || part === "down") {
                spinEdit[part].pressed = true
                spinEdit._step(part === "up" ? 1 : -1)
                repeat.interval = 300
                repeat.start()
            } else if (part === "drop") {
                spinEdit.drop.pressed = true
                spinEdit._openPopup(mouse.x, mouse.y)
            } else {
                core.gaugeDrag(gaugeColumn(mouse.x, mouse.y))
                spinEdit.forceActiveFocus(Qt.MouseFocusReason)
                spinEdit._deselect()
            }
        }
        onPositionChanged: (mouse) => {
            hover(mouse.x, mouse.y)
            if (part === "up" || part === "down")
                spinEdit[part].pressed = partAt(mouse.x, mouse.y) === part
            else if (part === "gauge")
                core.gaugeDrag(gaugeColumn(mouse.x, mouse.y))
            else if (part === "drop")
                spinEdit._dragSlider(mouse.x, mouse.y)
        }
        onReleased: (mouse) => {
            const was = part
            if (was === "gauge")
                core.gaugeDrag(gaugeColumn(mouse.x, mouse.y))
            end()
            if (was === "gauge" || was === "drop")
                spinEdit._selectAll()
        }
        // A lost release (the grab taken, the spinEdit hidden, a touch cancelled) ends the press
        // where it stands.
        onCanceled: end()
        onContainsMouseChanged: if (!containsMouse) hover(-1, -1)
        onWheel: (wheel) => {
            // Only while focused: scrolling over a form must not change its values by accident.
            if (!spinEdit.activeFocus) {
                wheel.accepted = false
                return
            }
            wheelRemainder += wheel.angleDelta.y
            const notches = Math.trunc(wheelRemainder / 120)
            wheelRemainder -= notches * 120
            if (notches !== 0)
                spinEdit._step((wheel.modifiers & Qt.ControlModifier ? 10 : 1) * notches)
        }

        Timer {
            id: repeat
            repeat: true
            onTriggered: {
                interval = 100
                if (spinEdit.up.pressed)
                    spinEdit._step(1)
                else if (spinEdit.down.pressed)
                    spinEdit._step(-1)
            }
        }
    }
    Connections {
        target: pointer
        function onReleased() { pointer.textPressed = false }
        function onCanceled() { pointer.textPressed = false }
    }

    // The popup slider (FPopup, FTrackBar): made on first use, placed at the drop button and slid
    // along the track so that the thumb stands under the press; every move while the button is
    // held sets the value from the pointer. An item of the window's overlay, not a window of its
    // own as the widget's is: it stays inside the window, as Qt Quick's popups do.
    Component {
        id: popupComponent
        SpinEditPopup {}
    }
    function _openPopup(x: real, y: real) {
        if (!popup)
            popup = popupComponent.createObject(spinEdit, { control: spinEdit, core: core }) as T.Popup
        const button = drop.indicator
        const vertical = orientation === Qt.Vertical
        const corner = button.mapToItem(spinEdit, vertical ? button.width : 0, button.height)
        popup.x = corner.x
        popup.y = corner.y
        popup.open()
        const along = vertical ? y : x
        let travel = (popup as SpinEditPopup).travel()
        if (vertical)
            popup.y += along - core.thumbMiddle(travel[0], travel[1])
        else
            popup.x += along - core.thumbMiddle(travel[0], travel[1])
        // Where the window's edge kept the popup from sliding all the way, the drag counts from
        // the press: it still starts from the value the field holds.
        travel = (popup as SpinEditPopup).travel()
        _dragOffset = along - core.thumbMiddle(travel[0], travel[1])
        forceActiveFocus(Qt.PopupFocusReason)
        _deselect()
    }
    property int _dragOffset: 0
    function _dragSlider(x: real, y: real) {
        if (!popup || !popup.visible)
            return
        const travel = (popup as SpinEditPopup).travel()
        const along = orientation === Qt.Vertical ? y : x
        core.sliderDrag(Math.round(along - _dragOffset), travel[0], travel[1])
    }
}
