"""The spin edits of the typing window as a screen reader reads them, through AT-SPI: the text
with its unit, the caret, the editable text, the value and its change events.

    read_spin_edits.py APPLICATION_NAME
"""
import sys
import time

import pyatspi
from gi.repository import GLib


def fail(message):
    print(f"FAIL (accessibility): {message}", file=sys.stderr)
    sys.exit(1)


def find_application(name):
    for _ in range(200):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            application = desktop.getChildAtIndex(i)
            if application is not None and application.name == name:
                return application
        time.sleep(0.05)
    fail(f"no application {name} on the accessibility bus")


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


application = find_application(sys.argv[1])
spins = pyatspi.findAllDescendants(application,
                                   lambda o: o.getRole() == pyatspi.ROLE_SPIN_BUTTON)
if len(spins) != 8:
    fail(f"{len(spins)} spin buttons, expected 8")
over, unit = spins[0], spins[2]

# The typed characters and the unit, as the field shows them; the caret after the text.
if text_of(unit) != "3.00 mm":
    fail(f"text of the field with a unit: {text_of(unit)!r}")
if unit.queryText().characterCount != 7:
    fail(f"character count {unit.queryText().characterCount}")
try:
    editable = over.queryEditableText()
except NotImplementedError:
    fail("no editable text interface")
if unit.queryValue().currentValue != 3:
    fail(f"value {unit.queryValue().currentValue}")

# Reads only look: polled again and again, every text stays as it is.
before = [text_of(s) for s in spins]
for _ in range(10):
    for s in spins:
        text_of(s)
        s.queryValue().currentValue
if [text_of(s) for s in spins] != before:
    fail(f"polling changed the texts: {before} -> {[text_of(s) for s in spins]}")

# An edit of the screen reader is held to what typing accepts.
editable.insertText(0, "x", 1)
if text_of(over) != "20.00":
    fail(f"an inserted letter reached the text: {text_of(over)!r}")

# A change of the value is told to the screen reader.
heard = []
pyatspi.Registry.registerEventListener(
    lambda event: heard.append(event.source.queryValue().currentValue),
    "object:property-change:accessible-value")


def set_value():
    unit.queryValue().currentValue = 7.5
    return False


def wait_for_event(deadline=[time.monotonic() + 10]):
    if heard or time.monotonic() > deadline[0]:
        pyatspi.Registry.stop()
        return False
    return True


GLib.timeout_add(100, set_value)
GLib.timeout_add(50, wait_for_event)
pyatspi.Registry.start()
if heard != [7.5] or text_of(unit) != "7.50 mm":
    fail(f"value change: heard {heard}, text {text_of(unit)!r}")
# The arrows and the drop button are drawn by the field itself, yet they are its children, each
# inside the field; pressing the up arrow steps the value.
parts = [unit.getChildAtIndex(i) for i in range(unit.childCount)]
names = [part.name for part in parts]
if names != ["Step up", "Step down", "Track bar"]:
    fail(f"parts of the field: {names}")
field = unit.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
for part in parts:
    box = part.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    inside = (field.x <= box.x and box.x + box.width <= field.x + field.width
              and field.y <= box.y and box.y + box.height <= field.y + field.height)
    if box.width <= 0 or box.height <= 0 or not inside:
        fail(f"{part.name} at {box.x},{box.y} {box.width}x{box.height}, the field at "
             f"{field.x},{field.y} {field.width}x{field.height}")
press = parts[0].queryAction()
if press.nActions != 1 or press.getName(0).lower() != "press":
    fail(f"actions of the up arrow: {[press.getName(i) for i in range(press.nActions)]}")
press.doAction(0)
deadline = time.monotonic() + 10
while text_of(unit) != "8.50 mm" and time.monotonic() < deadline:
    time.sleep(0.05)
if text_of(unit) != "8.50 mm":
    fail(f"the up arrow's press: text {text_of(unit)!r}")
print("ok (accessibility)")
