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

    // Declared first: the control becomes a focus scope before it has children.
    SpinEditCore {
        id: spinCore
        highlight: spinEdit.palette.highlight
        gaugeWidth: spinEdit.gauge ? spinEdit.gauge.width : 0
        onValueModified: spinEdit.valueModified()
        onEditingFinished: spinEdit.editingFinished()
        // The cursor and page keys step even when the text is not editable.
        onKeyStep: (count) => spinEdit._step(count)
        // While an arrow is held: a step each time the repeat comes round, if the pointer is on it.
        onRepeatStep: (direction) => {
            if ((direction > 0 ? spinEdit.up : spinEdit.down).pressed)
                spinEdit._step(direction)
        }
        onReaderNeeded: {
            if (!spinEdit._reader)
                spinEdit._reader = Qt.createComponent("SpinEditReaderItem.qml").createObject(
                            spinEdit, { control: spinEdit, core: spinCore }) as Item
        }
        onCursorRequested: (position) => {
            if (spinEdit.contentItem instanceof TextInput)
                (spinEdit.contentItem as TextInput).cursorPosition = position
        }
    }

    // The value (Value), written clamped to the range; reading it never rewrites the text.
    property alias value: spinCore.value
    property alias from: spinCore.from                       // MinValue
    property alias to: spinCore.to                           // MaxValue
    property alias stepSize: spinCore.stepSize               // Increment
    property alias decimals: spinCore.decimals               // Precision: -1 general, 0..6
    property alias unit: spinCore.unit                       // ValueUnit
    property alias hexadecimal: spinCore.hexadecimal         // HexaDecimal
    property alias editable: spinCore.editable               // EditorEnabled
    property alias text: spinCore.text                       // Text
    property alias gaugeFrom: spinCore.gaugeFrom             // GaugeMinValue
    property alias gaugeTo: spinCore.gaugeTo                 // GaugeMaxValue
    property alias gaugeCenter: spinCore.gaugeCenter         // GaugeAroundCenter
    property alias gaugeStepSize: spinCore.gaugeStepSize     // IncrementGauge
    property alias gaugeBeginColor: spinCore.gaugeBeginColor // GaugeBeginColor
    property alias gaugeEndColor: spinCore.gaugeEndColor     // GaugeEndColor
    property int gaugeHeight: 5                              // GaugeHeight
    property bool trackBarEnabled: true                      // TrackBarEnabled
    property alias orientation: spinCore.orientation         // TrackBarOrientation
    property alias trackBarLength: spinCore.trackBarLength   // TrackBarWidth
    property bool autoSelect: true                           // AutoSelect
    // The popup slider is open (the drop button held).
    readonly property bool popupOpen: popup !== null && popup.visible

    // The arrows (FUpDown) and the drop button (FDropButton), as SpinBox's up and down.
    readonly property SpinEditButton up: SpinEditButton {
        indicator: SpinEditButtonFace {
            glyph: SpinEditButtonFace.ArrowUp
            x: spinEdit._buttonsLeft
            y: spinEdit.topInset + 1
            width: spinEdit._buttonWidth
            height: Math.floor(spinEdit._fieldHeight / 2)
        }
    }
    readonly property SpinEditButton down: SpinEditButton {
        indicator: SpinEditButtonFace {
            glyph: SpinEditButtonFace.ArrowDown
            x: spinEdit._buttonsLeft
            y: spinEdit.topInset + 1 + Math.floor(spinEdit._fieldHeight / 2)
            width: spinEdit._buttonWidth
            height: Math.ceil(spinEdit._fieldHeight / 2)
        }
    }
    readonly property SpinEditButton drop: SpinEditButton {
        indicator: SpinEditButtonFace {
            glyph: spinEdit.orientation === Qt.Vertical ? SpinEditButtonFace.DropRight
                                                        : SpinEditButtonFace.DropDown
            visible: spinEdit.trackBarEnabled
            x: spinEdit.mirrored ? spinEdit.leftInset + 1
                                 : spinEdit.width - spinEdit.rightInset - 1 - width
            y: spinEdit.topInset + 1
            width: spinEdit._buttonWidth
            height: spinEdit._fieldHeight
        }
    }
    // The gauge strip (FGauge) along the bottom edge.
    property Item gauge: SpinEditStrip {
        parent: spinEdit
        core: spinCore
        x: spinEdit.leftInset + 1
        y: spinEdit.height - spinEdit.bottomInset - 1 - height
        width: spinEdit.width - spinEdit.leftInset - spinEdit.rightInset - 2
        height: spinEdit.gaugeHeight + 2
        visible: spinEdit.gaugeHeight > 0
        mirrored: spinEdit.mirrored
    }

    // The user changed the value (typing, keys, wheel, arrows, strip, slider); the user is done
    // with the text (after its corrections).
    signal valueModified()
    signal editingFinished()

    // One step up or down, stopping at the ends of the range (SpinBox's increase and decrease).
    function increase() { spinCore.stepBy(1) }
    function decrease() { spinCore.stepBy(-1) }
    // The program's read of Value: corrects an empty, unreadable or out-of-range text.
    function readValue(): real { return spinCore.readValue() }
    // Position: the value truncated toward zero.
    function position(): int { return spinCore.position() }

    readonly property int _buttonWidth: Math.max(13, Math.round(implicitContentHeight * 0.9))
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

    // A screen reader reads the spin box from an item of its own (SpinEditReaderItem.qml), made
    // once one is there: Qt 6.4's Control gives the role of its C++ class (none for a plain
    // Control) whatever Accessible.role says.
    Accessible.ignored: true
    property Item _reader: null

    contentItem: TextInput {
        text: spinCore.text
        font: spinEdit.font
        color: spinEdit.palette.text
        selectionColor: spinEdit.palette.highlight
        selectedTextColor: spinEdit.palette.highlightedText
        horizontalAlignment: Qt.AlignLeft
        verticalAlignment: Qt.AlignVCenter
        readOnly: !spinEdit.editable
        validator: spinCore.validator
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        selectByMouse: true
        clip: true
        focus: true
        onTextEdited: spinCore.edited(text, cursorPosition)
        onCursorPositionChanged: {
            spinCore.setCursor(cursorPosition)
            spinEdit._keepCaretInNumber(this)
        }
        onSelectionEndChanged: spinEdit._keepCaretInNumber(this)
    }

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 28
        color: spinEdit.enabled ? spinEdit.palette.base : spinEdit.palette.window
        border.width: spinEdit.activeFocus ? 2 : 1
        border.color: spinEdit.activeFocus ? spinEdit.palette.highlight : spinEdit.palette.mid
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
            spinCore.finishEditing()
        }
    }

    function _step(count: real) {
        if (!activeFocus)
            forceActiveFocus(Qt.OtherFocusReason)
        spinCore.stepBy(count)
        if (!pointer.textPressed)
            _selectAll()
    }

    // The parts under the mouse, as QAbstractSpinBox hit-tests its sub-controls: a press on an
    // arrow steps (and repeats while held), on the drop button opens the slider, on the strip sets
    // the value; any other press goes to the text. A touch press does the same, as in SpinBox and
    // Slider.
    MouseArea {
        id: pointer
        width: spinEdit.width
        height: spinEdit.height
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
            spinCore.stopRepeat()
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
                spinCore.startRepeat(part === "up" ? 1 : -1)
            } else if (part === "drop") {
                spinEdit.drop.pressed = true
                spinEdit._openPopup(mouse.x, mouse.y)
            } else {
                spinCore.gaugeDrag(gaugeColumn(mouse.x, mouse.y))
                spinEdit.forceActiveFocus(Qt.MouseFocusReason)
                spinEdit._deselect()
            }
        }
        onPositionChanged: (mouse) => {
            hover(mouse.x, mouse.y)
            if (part === "up" || part === "down")
                spinEdit[part].pressed = partAt(mouse.x, mouse.y) === part
            else if (part === "gauge")
                spinCore.gaugeDrag(gaugeColumn(mouse.x, mouse.y))
            else if (part === "drop")
                spinEdit._dragSlider(mouse.x, mouse.y)
        }
        onReleased: (mouse) => {
            textPressed = false
            const was = part
            if (was === "gauge")
                spinCore.gaugeDrag(gaugeColumn(mouse.x, mouse.y))
            end()
            if (was === "gauge" || was === "drop")
                spinEdit._selectAll()
        }
        // A lost release (the grab taken, the control hidden, a touch cancelled, another button
        // clicked meanwhile, which ends Qt Quick's grab) ends the press where it stands.
        onCanceled: {
            textPressed = false
            end()
        }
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
    }

    // The popup slider (FPopup, FTrackBar): made on first use, placed at the drop button and slid
    // along the track so that the thumb stands under the press; every move while the button is
    // held sets the value from the pointer. An item of the window's overlay, not a window of its
    // own as the widget's is: it stays inside the window, as Qt Quick's popups do.
    function _openPopup(x: real, y: real) {
        if (!popup)
            popup = Qt.createComponent("SpinEditPopup.qml").createObject(
                        spinEdit, { control: spinEdit, core: spinCore }) as T.Popup
        const button = drop.indicator
        const vertical = orientation === Qt.Vertical
        const corner = button.mapToItem(spinEdit, vertical ? button.width : 0, button.height)
        popup.x = corner.x
        popup.y = corner.y
        popup.open()
        const along = vertical ? y : x
        let travel = (popup as SpinEditPopup).travel()
        if (vertical)
            popup.y += along - spinCore.thumbMiddle(travel[0], travel[1])
        else
            popup.x += along - spinCore.thumbMiddle(travel[0], travel[1])
        // Where the window's edge kept the popup from sliding all the way, the drag counts from
        // the press: it still starts from the value the field holds.
        travel = (popup as SpinEditPopup).travel()
        _dragOffset = along - spinCore.thumbMiddle(travel[0], travel[1])
        forceActiveFocus(Qt.PopupFocusReason)
        _deselect()
    }
    property int _dragOffset: 0
    function _dragSlider(x: real, y: real) {
        if (!popup || !popup.visible)
            return
        const travel = (popup as SpinEditPopup).travel()
        const along = orientation === Qt.Vertical ? y : x
        spinCore.sliderDrag(Math.round(along - _dragOffset), travel[0], travel[1])
    }
}
