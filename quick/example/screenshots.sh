#!/usr/bin/env bash
# The example in use, shot under Xvfb with a window manager in each style: a length typed, an
# angle stepped with the keys, the red channel's strip dragged, and the length's slider held open
# from its drop button while the pointer moves (real X input through xdotool):
#   screenshots.sh EXAMPLE QML_IMPORT_DIR OUT_DIR      writes OUT_DIR/spinedit-quick-STYLE.png
set -euo pipefail
example=$1 qml_dir=$2 out=$3
# shellcheck source=../../tests/e2e/xvfb.sh
source "$(dirname "$0")/../../tests/e2e/xvfb.sh"
fail() { fail_showing_output screenshots "$@"; }
mkdir -p "$out"
start_xvfb 480x320x24
start_wm

for style in Basic Fusion Material; do
    QML_IMPORT_PATH="$qml_dir" "$example" --style "$style" --parts >"$work/app.log" 2>&1 &
    app_pid=$!
    wid=$(await_window 'SpinEdit example')
    xdotool windowactivate --sync "$wid"
    for _ in $(seq 100); do
        grep -q '^opacity ' "$work/app.log" && break
        sleep 0.05
    done
    part() { awk -v n="$1" -v f="$2" '$1 == n { print $f; exit }' "$work/app.log"; }
    at() { xdotool mousemove --window "$wid" "$1" "$2"; }
    # The length typed, then Tab; the angle stepped up twice.
    at "$(part length 2)" "$(part length 3)"
    xdotool click 1 key --clearmodifiers ctrl+a type -- '-12.25'
    xdotool key Tab Up Up
    # The red channel's strip dragged to a third of its length.
    gx=$(part red 6) gy=$(part red 7) gw=$(part red 8)
    at "$((gx + 2))" "$gy"
    xdotool mousedown 1
    at "$((gx + gw / 3))" "$gy"
    xdotool mouseup 1
    # The length's slider: pressed on the drop button and moved, shot while it is held.
    dx=$(part length 4) dy=$(part length 5)
    at "$dx" "$dy"
    xdotool mousedown 1
    at "$((dx - 30))" "$dy"
    sleep 0.3
    import -window "$wid" "$out/spinedit-quick-$style.png"
    xdotool mouseup 1
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=''
done
echo "screenshots in $out"
