#!/usr/bin/env bash
# Presses on the spin edit's parts whose release never reaches them, with real X events (xdotool
# on a private Xvfb server with a window manager):  lost_release_e2e.sh LOST_RELEASE_WINDOW
# Each case holds the left button on the up arrow (which repeats) or on the drop button (which
# opens the popup), then a right click, the control disabled or hidden, or the window unmapped
# ends the hold without a release; the left button then comes up elsewhere. From then on the value
# stays where it was and the popup is closed.
set -euo pipefail
program=$1
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"

fail() { fail_showing_output lost-release "$@"; }

start_xvfb 640x480x24
start_wm

await() {
    for _ in $(seq 200); do
        [ -n "$(last_report "$1")" ] && return 0
        sleep 0.05
    done
    fail "no '$1' report"
}
# Waits until the value has been reported at least N times.
await_values() {
    for _ in $(seq 200); do
        [ "$(grep -c '^value ' "$work/app.log" || true)" -ge "$1" ] && return 0
        sleep 0.05
    done
    fail "the value was reported fewer than $1 times"
}

# part, how the hold ends, and how the control or window comes back afterwards.
while IFS='|' read -r part interruption; do
    name="$part/$interruption"
    rm -f "$work/commands"
    mkfifo "$work/commands"
    "$program" <"$work/commands" >"$work/app.log" 2>&1 &
    app_pid=$!
    exec 4>"$work/commands"
    wid=$(await_window 'Lost release e2e')
    xdotool windowactivate --sync "$wid"
    await "$part"
    read -r _ x y w h <<<"$(last_report "$part")"
    xdotool mousemove $((x + w / 2)) $((y + h / 2))
    xdotool mousedown 1
    if [ "$part" = up ]; then
        # The first step, then the repeat.
        await_values 3
    else
        expect_report "popup shown"
    fi
    case $interruption in
    right-click) xdotool click 3 ;;
    disable) echo disable >&4 && expect_report "done disable" ;;
    hide) echo hide >&4 && expect_report "done hide" ;;
    unmap) xdotool windowunmap --sync "$wid" ;;
    esac
    # What the value was once the hold ended; ten repeat periods (Fusion's 100 ms) to show that
    # nothing steps it any more, then the release, elsewhere.
    sleep 0.3
    held=$(last_report value)
    sleep 1
    xdotool mousemove 5 5 mouseup 1
    case $interruption in
    right-click) xdotool key Escape ;;
    disable) echo enable >&4 && expect_report "done enable" ;;
    hide) echo show >&4 && expect_report "done show" ;;
    unmap) xdotool windowmap --sync "$wid" ;;
    esac
    sleep 0.5
    now=$(last_report value)
    [ "$now" = "$held" ] || fail "$name: the value went on from '$held' to '$now'"
    if [ "$part" = drop ]; then
        [ "$(last_report popup)" = "popup hidden" ] || fail "$name: the popup is still open"
    fi
    grep -q '^popup shown' "$work/app.log" && [ "$part" = up ] &&
        fail "$name: an arrow opened the popup"
    exec 4>&-
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=''
done <<'CASES'
up|right-click
up|disable
up|hide
up|unmap
drop|right-click
drop|disable
drop|hide
drop|unmap
CASES
echo "ok (lost release)"
