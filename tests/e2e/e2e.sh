#!/usr/bin/env bash
# One end-to-end case against the real program on a private X server (Xvfb, no window manager):
#   e2e.sh CASE DRELMOR PROBE
# Cases: window, start-stop, addy-5, addy-delete, close-while-animating.
set -euo pipefail
case_name=$1 drelmor=$2 probe=$3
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

# The frame of a run at the given step that the picture shows, or fails.
frame_at_step() {
    "$probe" frame "$work/$1.png" "$X" "$Y" "$2" || fail "picture is no frame at step $2"
}

click_at() { xdotool mousemove "$1" "$2" click 1; }
click_start() { click_at $((X + 344 + 37)) $((Y + 8 + 12)); }
press_escape() { xdotool key --clearmodifiers Escape; }

start_server
start_app

case $case_name in
window)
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
    click_start
    sleep 0.5
    running=''
    for attempt in 1 2 3 4 5; do
        shot "running$attempt"
        if "$probe" frame "$work/running$attempt.png" "$X" "$Y" 3 >/dev/null; then
            running=yes
            break
        fi
        sleep 0.1
    done
    [ -n "$running" ] || fail "no frame of the bars at step 3 while running"
    press_escape
    sleep 0.3
    shot stopped1
    k1=$(frame_at_step stopped1 3)
    sleep 0.5
    shot stopped2
    k2=$(frame_at_step stopped2 3)
    [ "$k1" = "$k2" ] || fail "picture moved after Escape (frame $k1, then $k2)"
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
