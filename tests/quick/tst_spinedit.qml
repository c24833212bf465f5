import QtQuick
import QtQuick.Controls
import QtTest
import VYK.SpinEdit

Item {
    id: root
    width: 400
    height: 300

    Component {
        id: plain
        SpinEdit {
            width: 160
            height: 32
        }
    }
    Component {
        // Settings given in an order where each would clamp the next: the value still lands.
        id: outOfOrder
        SpinEdit {
            value: 300
            to: 500
            decimals: 1
            from: 250
        }
    }
    Component {
        id: restyled
        SpinEdit {
            width: 160
            height: 32
            up.indicator: Rectangle {
                objectName: "myUp"
                x: 0
                width: 20
                height: 20
                color: "red"
            }
            background: Rectangle {
                objectName: "myBackground"
                color: "yellow"
            }
        }
    }
    Component {
        id: other
        TextField { x: 200; width: 100 }
    }
    SignalSpy { id: modified; signalName: "valueModified" }
    SignalSpy { id: finished; signalName: "editingFinished" }
    SignalSpy { id: changed; signalName: "valueChanged" }

    TestCase {
        name: "SpinEdit"
        when: windowShown

        function make(component, properties) {
            const edit = createTemporaryObject(component || plain, root, properties || {})
            verify(edit)
            modified.clear(); finished.clear(); changed.clear()
            modified.target = edit; finished.target = edit; changed.target = edit
            return edit
        }
        function focusText(edit) {
            edit.forceActiveFocus(Qt.TabFocusReason)
            verify(edit.activeFocus)
            verify(edit.contentItem.activeFocus)
        }
        function at(item, edit) {
            return item.mapToItem(edit, item.width / 2, item.height / 2)
        }

        function test_defaults() {
            const e = make()
            compare(e.text, "0.00")
            compare(e.value, 0)
            compare([e.from, e.to, e.stepSize, e.decimals], [0, 100, 1, 2])
            compare([e.unit, e.hexadecimal, e.editable, e.trackBarEnabled], ["", false, true, true])
            compare(e.orientation, Qt.Horizontal)
            compare(e.trackBarLength, 150)
        }

        function test_format_data() {
            return [
                { tag: "unit", props: { unit: "mm" }, value: 3.5, text: "3.50 mm" },
                { tag: "no decimals", props: { decimals: 0 }, value: 2.5, text: "3" },
                { tag: "general", props: { decimals: -1, to: 1e6 }, value: 12345, text: "1.235E0004" },
                { tag: "hex", props: { hexadecimal: true, to: 1000 }, value: 255, text: "FF" },
                { tag: "hex two digits", props: { hexadecimal: true }, value: 10, text: "0A" },
                { tag: "clamped", props: {}, value: 250, text: "100.00" },
                { tag: "decimals limited", props: { decimals: 9 }, value: 1, text: "1.000000" },
            ]
        }
        function test_format(data) {
            const e = make(plain, data.props)
            e.value = data.value
            compare(e.text, data.text)
            compare(modified.count, 0, "a program's write is no user's change")
        }

        function test_settings_in_any_order() {
            const e = make(outOfOrder)
            compare(e.value, 300)
            compare(e.text, "300.0")
        }

        function test_program_writes_tell_valueChanged() {
            const e = make()
            e.value = 7
            compare(changed.count, 1)
            e.value = 7
            compare(changed.count, 1, "the same value is no change")
            e.text = "8"
            compare(e.value, 8)
            compare(changed.count, 2)
            compare(e.text, "8", "a program's text is kept as written")
        }

        function test_readValue_corrects() {
            const e = make(plain, { from: 10 })
            e.text = "abc"
            compare(e.text, "abc", "value reads without rewriting")
            compare(e.value, 10)
            compare(e.readValue(), 10)
            compare(e.text, "10.00")
        }

        function test_keys_data() {
            return [
                { tag: "up", key: Qt.Key_Up, from: 50, to: 51 },
                { tag: "down", key: Qt.Key_Down, from: 50, to: 49 },
                { tag: "page up", key: Qt.Key_PageUp, from: 50, to: 60 },
                { tag: "page down", key: Qt.Key_PageDown, from: 50, to: 40 },
                { tag: "up stops at the end", key: Qt.Key_Up, from: 99.5, to: 100 },
                { tag: "page down stops at the end", key: Qt.Key_PageDown, from: 5, to: 0 },
            ]
        }
        function test_keys(data) {
            for (const editable of [true, false]) {
                const e = make(plain, { value: data.from, editable: editable })
                focusText(e)
                keyClick(data.key)
                compare(e.value, data.to, "editable " + editable)
                compare(modified.count, 1)
                compare(e.contentItem.selectedText, e.text, "a step selects the text")
            }
        }

        function test_increase_decrease() {
            const e = make(plain, { value: 5, stepSize: 0.5 })
            e.increase()
            compare(e.value, 5.5)
            e.decrease(); e.decrease()
            compare(e.value, 4.5)
        }

        // Typing stays as typed, out of range too; Return or leaving corrects it.
        function test_typing_data() {
            return [
                { tag: "in range", props: {}, typed: "42", shown: "42", done: "42", value: 42 },
                { tag: "above", props: {}, typed: "150", shown: "150", done: "100.00", value: 100 },
                { tag: "below", props: { from: 10, value: 20 }, typed: "5", shown: "5", done: "10.00", value: 10 },
                { tag: "letters refused", props: {}, typed: "1a2", shown: "12", done: "12", value: 12 },
                { tag: "unit kept", props: { unit: "mm" }, typed: "12.5", shown: "12.5 mm", done: "12.5 mm", value: 12.5 },
                { tag: "separator last", props: { unit: "mm" }, typed: "3.", shown: "3. mm", done: "3. mm", value: 3 },
                { tag: "hex digits", props: { hexadecimal: true, to: 1000 }, typed: "1fz", shown: "1f", done: "1f", value: 31 },
            ]
        }
        function test_typing(data) {
            for (const leave of ["return", "focus"]) {
                const e = make(plain, data.props)
                focusText(e)
                e.contentItem.selectAll()
                for (const c of data.typed)
                    keyClick(c)
                compare(e.text, data.shown, leave)
                verify(modified.count > 0)
                if (leave === "return") {
                    keyClick(Qt.Key_Return)
                } else {
                    const next = createTemporaryObject(other, root)
                    next.forceActiveFocus()
                }
                compare(e.text, data.done, leave)
                compare(e.value, data.value, leave)
                compare(finished.count, 1, leave)
            }
        }

        function test_not_editable_refuses_typing() {
            const e = make(plain, { value: 5, editable: false })
            focusText(e)
            e.contentItem.selectAll()
            keyClick("7")
            compare(e.text, "5.00")
        }

        function test_arrows_click_and_repeat() {
            const e = make(plain, { value: 10 })
            let p = at(e.up.indicator, e)
            mouseClick(e, p.x, p.y)
            compare(e.value, 11)
            verify(e.activeFocus, "an arrow gives the field the focus")
            p = at(e.down.indicator, e)
            mouseClick(e, p.x, p.y)
            mouseClick(e, p.x, p.y)
            compare(e.value, 9)
            compare(modified.count, 3)
            mousePress(e, p.x, p.y)
            verify(e.down.pressed)
            tryVerify(() => e.value <= 6, 2000, "held, the arrow repeats")
            mouseRelease(e, p.x, p.y)
            verify(!e.down.pressed)
            const after = e.value
            wait(250)
            compare(e.value, after, "released, it stops")
        }

        // A press whose release never comes (the control hidden under the pointer) ends there.
        function test_lost_release_ends_the_press() {
            const e = make(plain, { value: 50 })
            const p = at(e.up.indicator, e)
            mousePress(e, p.x, p.y)
            verify(e.up.pressed)
            e.visible = false
            verify(!e.up.pressed)
            const after = e.value
            wait(500)
            compare(e.value, after)
        }

        // Hidden while the slider is held: the popup closes and the drop button comes up.
        function test_hide_during_slider_drag() {
            const e = make(plain, { value: 50 })
            const p = at(e.drop.indicator, e)
            mousePress(e, p.x, p.y)
            verify(e.popupOpen)
            e.visible = false
            verify(!e.popupOpen)
            verify(!e.drop.pressed)
            e.visible = true
            mouseMove(e, p.x + 40, p.y)
            compare(e.value, 50, "a move after the lost release drags nothing")
        }

        // A right click in the middle of a strip drag ends it where it stands, as Qt Quick ends
        // the left button's grab: later moves and the left release set nothing, and the next
        // press drags again.
        function test_right_click_during_strip_drag() {
            const e = make(plain, { value: 0 })
            const g = e.gauge
            const y = g.y + g.height / 2
            const x = (f) => g.x + f * (g.width - 2)
            mousePress(e, x(0.5), y)
            compare(e.value, 50)
            mousePress(e, x(0.5), y, Qt.RightButton)
            mouseRelease(e, x(0.5), y, Qt.RightButton)
            mouseMove(e, x(1), y)
            mouseRelease(e, x(1), y)
            compare(e.value, 50)
            mousePress(e, x(0.25), y)
            mouseRelease(e, x(0.25), y)
            compare(e.value, 25)
        }

        function test_wheel_when_focused() {
            const e = make(plain, { value: 50 })
            mouseWheel(e, 40, 10, 0, 120)
            compare(e.value, 50, "not focused: the wheel scrolls the form instead")
            focusText(e)
            mouseWheel(e, 40, 10, 0, 120)
            compare(e.value, 51)
            mouseWheel(e, 40, 10, 0, -240, Qt.NoButton, Qt.ControlModifier)
            compare(e.value, 31)
        }

        function test_gauge_press_and_drag_data() {
            return [
                { tag: "press at the left end", props: {}, from: 0.0, to: 0.0, value: 0 },
                { tag: "drag to the right end", props: {}, from: 0.0, to: 1.0, value: 100 },
                { tag: "past the end", props: {}, from: 0.5, to: 1.5, value: 100 },
                { tag: "snapped", props: { from: 1, to: 8, gaugeStepSize: 3 }, from: 0.0, to: 0.3, value: 3 },
            ]
        }
        function test_gauge_press_and_drag(data) {
            const e = make(plain, data.props)
            const g = e.gauge
            const y = g.y + g.height / 2
            const x0 = g.x + data.from * (g.width - 2)
            const x1 = g.x + data.to * (g.width - 2)
            mousePress(e, x0, y)
            mouseMove(e, (x0 + x1) / 2, y)
            mouseMove(e, x1, y)
            mouseRelease(e, x1, y)
            compare(e.value, data.value)
            verify(e.activeFocus)
        }

        // The strip as it is drawn: its inner columns, one row inside the frame.
        function test_gauge_shows_the_value() {
            const e = make(plain, { value: 0 })
            const g = e.gauge
            compare(g.width, 158)
            const at = (x) => grabImage(g).pixel(x, 2)
            verify(Qt.colorEqual(at(2), e.palette.base), "at the low end no bar: " + at(2))
            e.value = 100
            verify(Qt.colorEqual(at(1), e.palette.highlight), "full: " + at(1))
            verify(Qt.colorEqual(at(g.width - 2), e.palette.highlight))
            e.gaugeBeginColor = "#000000"
            e.gaugeEndColor = "#ff0000"
            verify(Qt.colorEqual(at(g.width - 2), "#ff0000"), "the end colour at the top")
            e.value = 50
            const middle = at(2)
            verify(middle.r > 0.4 && middle.r < 0.6 && middle.g === 0, "blended: " + middle)
            verify(Qt.colorEqual(at(g.width - 2), e.palette.base), "half: " + at(g.width - 2))
            // Around a centre inside the range: from the centre's marker to the value.
            e.gaugeCenter = 50
            e.value = 75
            verify(Qt.colorEqual(at(40), e.palette.base), "left of the centre: " + at(40))
            verify(Qt.colorEqual(at(100), "#7f0000") || Qt.colorEqual(at(100), "#800000"),
                   "between the centre and the value: " + at(100))
        }

        function test_popup_slider_data() {
            return [
                { tag: "horizontal", orientation: Qt.Horizontal, dx: 40, dy: 0 },
                { tag: "vertical", orientation: Qt.Vertical, dx: 0, dy: -40 },
            ]
        }
        function test_popup_slider(data) {
            const e = make(plain, { value: 50, orientation: data.orientation })
            const p = at(e.drop.indicator, e)
            mousePress(e, p.x, p.y)
            verify(e.popupOpen)
            verify(e.drop.pressed)
            compare(e.value, 50, "the thumb opens under the pointer")
            mouseMove(e, p.x + 1, p.y)
            mouseMove(e, p.x, p.y)
            compare(e.value, 50)
            mouseMove(e, p.x + data.dx, p.y + data.dy)
            verify(e.value > 60, "moved toward the larger values: " + e.value)
            compare(modified.count > 0, true)
            mouseMove(e, p.x - 1000 * Math.sign(data.dx), p.y - 1000 * Math.sign(data.dy))
            compare(e.value, 0)
            mouseRelease(e, p.x, p.y)
            verify(!e.popupOpen)
            verify(!e.drop.pressed)
        }

        function test_no_drop_button_without_track_bar() {
            const e = make(plain, { value: 50, trackBarEnabled: false })
            verify(!e.drop.indicator.visible)
            const p = Qt.point(e.width - 8, 8)
            mouseClick(e, p.x, p.y)
            verify(!e.popupOpen)
        }

        function test_restyled_parts() {
            const e = make(restyled, { value: 5 })
            compare(e.up.indicator.objectName, "myUp")
            compare(e.up.indicator.parent, e)
            compare(e.background.objectName, "myBackground")
            mouseClick(e, 10, 10)
            compare(e.value, 6)
        }
    }
}
