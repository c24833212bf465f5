#!/usr/bin/env bash
# Typing into spin edits with real X key events (xdotool on a private Xvfb server with a window
# manager), as a user does:  typing_e2e.sh TYPING_WINDOW [TITLE [--slips]]
# TYPING_WINDOW shows the form of typing_cases.txt under TITLE ('Typing e2e'): the widget's form,
# or the QML one (tests/quick); with --slips (the widget's form) also the slips.
# Each case selects or deletes the text, types a number and leaves with Tab: the number stays as
# typed while typing, and leaving corrects only what lies outside the range; a paste of junk is
# refused. Then with --slips the slips, typed into a spin edit and into a QDoubleSpinBox beside it, each left
# with Tab or Return and Tab: both keep the same value, the one expected, and tell the same
# valueChanged values and as many editingFinished.
set -euo pipefail
program=$1 title=${2:-Typing e2e} slips=${3:-}
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"

fail() { fail_showing_output typing "$@"; }

start_xvfb 640x480x24
start_wm

# shellcheck disable=SC2086 # no option when empty
"$program" $slips >"$work/app.log" 2>&1 &
app_pid=$!

# The last report that starts with the given words.
last() { grep -E "^$1( |$)" "$work/app.log" | tail -n1 || true; }
# Waits until the last report that starts with the first two words of the line is that line.
expect() {
    local start
    start=$(cut -d' ' -f1-2 <<<"$1")
    for _ in $(seq 200); do
        [ "$(last "$start")" = "$1" ] && return 0
        sleep 0.05
    done
    fail "expected '$1', last was '$(last "$start")'"
}
keys() { xdotool key --clearmodifiers "$@"; }

# The report of a slip's field once it lost the focus.
done_line() {
    for _ in $(seq 200); do
        line=$(last "done $1")
        [ -n "$line" ] && echo "$line" && return 0
        sleep 0.05
    done
    fail "no report of $1 after it lost the focus"
}

wid=$(await_window "$title")
xdotool windowactivate --sync "$wid"
expect "focus over"

while IFS='|' read -r name _min _max _precision _unit _value typing typed left value; do
    # shellcheck disable=SC2086 # the keys are words
    keys $typing
    [ "$typed" = '-' ] || expect "text $name [$typed]"
    keys Tab
    expect "left $name [$left] $value"
done < <(grep -v '^#' "$(dirname "$0")/typing_cases.txt")
if [ "$slips" = --slips ]; then
    expect "focus dots"
    # name, keys typed over the selected text, the keys that leave, the value both keep.
    while IFS='|' read -r name typing leaving value; do
        for field in "$name" "$name-qt"; do
            # shellcheck disable=SC2086 # the keys are words
            keys ctrl+a $typing
            # shellcheck disable=SC2086
            keys $leaving
            done_line "$field" >/dev/null
        done
        spin=$(done_line "$name")
        qt=$(done_line "$name-qt")
        [ "${spin#"done $name "}" = "${qt#"done $name-qt "}" ] ||
            fail "$name: the spin edit told '$spin', QDoubleSpinBox '$qt'"
        [ "$(cut -d' ' -f3 <<<"$spin")" = "$value" ] || fail "$name: expected the value $value: $spin"
    done <<'SLIPS'
dots|1 2 period period 5|Tab|12.5
separators|1 period 2 period 3|Tab|1.23
minus-after|5 minus|Tab|5
minus-twice|minus minus 5|Tab|-5
negative|minus 7 period 5|Return Tab|-7.5
plus|plus 7|Return Tab|7
untouched||Tab|20
SLIPS
fi
expect "focus after"
if grep -q '^text paste .*abc' "$work/app.log"; then
    fail "the paste of junk reached the text: $(last 'text paste')"
fi
echo "ok (typing, $title)"
