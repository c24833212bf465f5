#!/usr/bin/env bash
# One end-to-end case against the real program on a private X server (Xvfb, no window manager):
#   e2e.sh CASE DRELMOR PROBE
# Cases: window, start-stop, addy-5, addy-delete, addy-retype-delete, addy-retype-backspace,
# close-while-animating. QT_SCALE_FACTOR scales the window;
# DRELMOR_TEST_BACKING_STORE=1 keeps the picture on Qt's backing store where MIT-SHM would serve.
set -euo pipefail
case_name=$1 drelmor=$2 probe=$3
scale=${QT_SCALE_FACTOR:-1}
# The program tells which way its picture goes; the case checks it is the expected one.
export QT_LOGGING_RULES="drelmor.picture.debug=true;drelmor.timerslack.debug=true"
if [ -n "${DRELMOR_TEST_BACKING_STORE:-}" ]; then
    expected_path="the backing store: DRELMOR_TEST_BACKING_STORE is set"
else
    expected_path="MIT-SHM at device pixel ratio $scale"
fi
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"

fail() { echo "FAIL ($case_name): $*" >&2; exit 1; }

start_server() { start_xvfb 800x600x24; }

# Starts the program and waits for its window; sets wid and the client origin X, Y.
start_app() {
    "$drelmor" >"$work/app.log" 2>&1 &
    app_pid=$!
    wid=''
    for _ in $(seq 100); do
        wid=$(xdotool search --onlyvisible --name '^Drelmorbar$' 2>/dev/null | head -n1) || true
        [ -n "$wid" ] && break
        sleep 0.05
    done
    [ -n "$wid" ] || fail "no window appeared: $(cat "$work/app.log")"
    sleep 0.3 # the first paint
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    client_w=$WIDTH client_h=$HEIGHT
}

shot() { /usr/bin/import -window root "$work/$1.png"; }

# shellcheck source=picture.sh
source "$(dirname "$0")/picture.sh"

# The changes of the GUI thread's timer slack so far, as the program reads and logs them itself
# (another process may not read /proc/PID/timerslack_ns without CAP_SYS_NICE): one "NOW WAS" line
# each, in nanoseconds.
slack_changes() {
    sed -n 's/.*timer slack \([0-9]*\) ns, was \([0-9]*\) ns.*/\1 \2/p' "$work/app.log"
}

# Logical window coordinates (the stored layout's) on the screen.
device() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s }'; }
click_at() { xdotool mousemove "$1" "$2" click 1; }
click_start() { click_at $((X + $(device $((344 + 37))))) $((Y + $(device $((8 + 12))))); }
press_escape() { xdotool key --clearmodifiers Escape; }
# A window over the middle of the picture, taken away again.
cover_picture() { "$probe" cover $((X + $(device 60))) $((Y + $(device 40))) "$(device 200)" "$(device 120)"; }
# What a window manager does to minimise and restore a window.
unmap_and_map() {
    xdotool windowunmap --sync "$wid"
    sleep 0.1
    xdotool windowmap --sync "$wid"
}

start_server
start_app

case $case_name in
window)
    [ "$scale" = 1 ] || fail "the window case runs at scale 1"
    [ "$(xdotool getwindowname "$wid")" = Drelmorbar ] || fail "caption"
    [ "$client_w"x"$client_h" = 434x204 ] || fail "client size ${client_w}x$client_h"
    shot before
    picture=$("$probe" uniform "$work/before.png" "$X" "$Y" 320 200) ||
        fail "picture area not empty before START"
    beside=$("$probe" uniform "$work/before.png" $((X + 320)) $((Y + 100)) 20 100) ||
        fail "window background beside the picture not uniform"
    [ "$picture" = "$beside" ] || fail "picture area $picture, window background $beside"
    ;;
start-stop)
    # Frames shown whole while running, also after the window was unmapped and mapped again; the
    # last one kept after Escape, through covering and unmapping. The GUI thread (the process's
    # main thread) sleeps with a timer slack of 1 us while the animation runs, and has its own
    # back after Escape.
    click_start
    await_frame running >/dev/null
    expect_path
    read -r slack slack_before < <(slack_changes) || fail "no timer slack logged while animating"
    [ "$slack" = 1000 ] || fail "timer slack $slack ns while animating, expected 1000"
    unmap_and_map
    await_frame running-again >/dev/null
    expect_path # back on its first path once shown again
    press_escape
    sleep 0.3
    shot stopped1
    k=$(frame_at_step stopped1 3)
    [ "$(slack_changes)" = "1000 $slack_before"$'\n'"$slack_before 1000" ] ||
        fail "timer slack changes $(slack_changes | paste -sd,), expected $slack_before ns after Escape as before START"
    sleep 0.3
    shot stopped2
    [ "$(frame_at_step stopped2 3)" = "$k" ] || fail "picture moved after Escape"
    cover_picture
    await_frame uncovered "$k" >/dev/null
    unmap_and_map
    await_frame remapped "$k" >/dev/null
    ;;
addy-5)
    click_start
    sleep 0.3
    # START has the focus; Tab moves it to ADD Y; its whole text selected and typed over.
    xdotool key --clearmodifiers Tab
    sleep 0.1
    xdotool key --clearmodifiers End shift+Home 5
    sleep 0.3
    press_escape
    sleep 0.3
    shot stopped
    frame_at_step stopped 5 >/dev/null
    ;;
addy-delete)
    click_start
    sleep 0.3
    # Delete (which the X server gives the text "\x7f") removes the "3"; the emptied text reads as
    # the minimum, 1.
    xdotool key --clearmodifiers Tab
    sleep 0.1
    xdotool key --clearmodifiers Home Delete
    sleep 0.3
    press_escape
    sleep 0.3
    shot stopped
    frame_at_step stopped 1 >/dev/null
    ;;
addy-retype-delete | addy-retype-backspace)
    # While the animation runs and reads ADD Y every frame, the user empties the field and types
    # another number at a user's pace: the frames between keys must not change what they type.
    click_start
    sleep 0.3
    xdotool key --clearmodifiers Tab
    sleep 0.1
    if [ "$case_name" = addy-retype-delete ]; then
        eraser=Delete digit=5
    else
        eraser=BackSpace digit=2
    fi
    xdotool key --clearmodifiers --delay 150 ctrl+a "$eraser" "$digit"
    sleep 0.3
    press_escape
    sleep 0.3
    shot stopped
    frame_at_step stopped "$digit" >/dev/null
    ;;
close-while-animating)
    click_start
    sleep 0.3
    "$probe" close "$wid"
    start=$(date +%s%N)
    for _ in $(seq 100); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.01
    done
    elapsed_ms=$((($(date +%s%N) - start) / 1000000))
    kill -0 "$app_pid" 2>/dev/null && fail "still running ${elapsed_ms} ms after the close"
    status=0
    wait "$app_pid" || status=$?
    app_pid=''
    [ "$status" = 0 ] || fail "exit code $status"
    [ "$elapsed_ms" -le 1000 ] || fail "took ${elapsed_ms} ms to end"
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "ok ($case_name)"
