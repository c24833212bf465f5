"""The QML spin edits of the typing form as a screen reader reads them, through AT-SPI: a spin
button each, with the value, the range and the text.

    read_quick_spin_edits.py APPLICATION_NAME
"""
import sys
import time

import pyatspi


def fail(message):
    print(f"FAIL (accessibility, QML): {message}", file=sys.stderr)
    sys.exit(1)


def find_spins(name):
    for _ in range(200):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            application = desktop.getChildAtIndex(i)
            if application is not None and application.name == name:
                spins = pyatspi.findAllDescendants(
                    application, lambda o: o.getRole() == pyatspi.ROLE_SPIN_BUTTON)
                if len(spins) == 8:
                    return spins
        time.sleep(0.05)
    fail(f"no application {name} with 8 spin buttons on the accessibility bus")


spins = find_spins(sys.argv[1])
# The cases of tests/e2e/typing_cases.txt: "unit" is the third, 0..100 mm at 3.
unit, addy = spins[2], spins[4]
value = unit.queryValue()
if (value.currentValue, value.minimumValue, value.maximumValue) != (3, 0, 100):
    fail(f"value and range {value.currentValue}, {value.minimumValue}..{value.maximumValue}")
if unit.description != "3.00 mm":
    fail(f"text {unit.description!r}")
if (addy.queryValue().minimumValue, addy.queryValue().maximumValue) != (1, 8):
    fail("the range of the field 1..8")
print("ok (accessibility, QML)")
