#!/usr/bin/env bash
# Typing into spin edits with real X key events (xdotool on a private Xvfb server with a window
# manager), as a user does:  typing_e2e.sh TYPING_WINDOW [TITLE]
# TYPING_WINDOW shows the form of typing_cases.txt under TITLE ('Typing e2e'): the widget's form,
# or the QML one (tests/quick).
# Each case selects or deletes the text, types a number and leaves with Tab: the number stays as
# typed while typing, and leaving corrects only what lies outside the range; a paste of junk is
# refused.
set -euo pipefail
program=$1 title=${2:-Typing e2e}
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"

fail() { fail_showing_output typing "$@"; }

start_xvfb 640x480x24
start_wm

"$program" >"$work/app.log" 2>&1 &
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
expect "focus after"
if grep -q '^text paste .*abc' "$work/app.log"; then
    fail "the paste of junk reached the text: $(last 'text paste')"
fi
echo "ok (typing, $title)"
