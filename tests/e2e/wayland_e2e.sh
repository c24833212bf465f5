#!/usr/bin/env bash
# The picture on a Wayland compositor (weston's headless backend, its pixman renderer): the demo
# window (wayland_window, driven through its standard input) runs the animation, is covered by
# another window, hidden and shown, stopped; the screen, read back with weston's screenshooter,
# must show whole frames of the effect at the picture's place each time.
#   wayland_e2e.sh SCALE PATH WINDOW PROBE
# SCALE is weston's output scale (1 or 2); QT_SCALE_FACTOR, where set, is Qt's on top of it. PATH
# the way the picture is built to go there ("wl_subsurface" or "backing store");
# DRELMOR_TEST_BACKING_STORE=1 keeps it on Qt's backing store. Exits 77 (skipped) where weston is
# not installed.
set -euo pipefail
output_scale=$1 path=$2 window=$3 probe=$4
# The picture's device pixels per logical pixel, and its size in them.
scale=$(awk -v a="$output_scale" -v b="${QT_SCALE_FACTOR:-1}" 'BEGIN { print a * b }')
picture_size=$(awk -v s="$scale" 'BEGIN { printf "%d %d", 320 * s + 0.5, 200 * s + 0.5 }')
for tool in weston weston-screenshooter weston-debug; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
export QT_LOGGING_RULES="drelmor.picture.debug=true"
if [ -n "${DRELMOR_TEST_BACKING_STORE:-}" ]; then
    expected_path="the backing store: DRELMOR_TEST_BACKING_STORE is set"
elif [ "$path" = wl_subsurface ]; then
    expected_path="wl_subsurface at device pixel ratio $scale"
else
    expected_path="the backing store: *"
fi

# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh" # the scratch folder and the cleanup; no X server
fail() {
    echo "FAIL (scale $scale): $*" >&2
    echo "--- program:" >&2
    cat "$work/app.log" >&2 || true
    exit 1
}

# A compositor of its own: private runtime folder and socket; --debug lets the screenshooter and
# weston-debug in.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/shots"
weston --backend=headless-backend.so --use-pixman --socket=drelmor-e2e --idle-time=0 --debug \
    --width=$((800 * output_scale)) --height=$((600 * output_scale)) --scale="$output_scale" \
    >"$work/weston.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/drelmor-e2e" ] && break
    sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/drelmor-e2e" ] || fail "weston did not start: $(cat "$work/weston.log")"
export WAYLAND_DISPLAY=drelmor-e2e QT_QPA_PLATFORM=wayland
unset DISPLAY

mkfifo "$work/commands"
"$window" <"$work/commands" >"$work/app.out" 2>"$work/app.log" &
app_pid=$!
exec 4>"$work/commands"

lines() { grep -cx "$1" "$work/app.out" || true; }
# Sends a command and waits for the window's line that tells it is carried out.
command_until() {
    local before
    before=$(lines "$2")
    echo "$1" >&4
    for _ in $(seq 200); do
        [ "$(lines "$2")" -gt "$before" ] && return 0
        kill -0 "$app_pid" 2>/dev/null || fail "the window ended at '$1'"
        sleep 0.05
    done
    fail "no '$2' after '$1'"
}

# The window's content origin on the screen shot (device pixels): its surface's place in weston's
# scene graph (the compositor's logical pixels) and the decoration Qt draws there. Sets X and Y.
locate() {
    local origin margins
    margins=$(grep '^margins ' "$work/app.out" | tail -n1)
    for _ in $(seq 50); do
        origin=$(timeout 5 weston-debug scene-graph 2>/dev/null |
            sed -n "/top-level window 'Drelmorbar'/,\$ { s/.*position: (\([0-9]*\), \([0-9]*\)).*/\1 \2/p }" |
            head -n1) || true
        if [ -n "$origin" ]; then
            read -r ox oy <<<"$origin"
            read -r _ ml mt <<<"$margins"
            X=$(((ox + ml) * output_scale)) Y=$(((oy + mt) * output_scale))
            return 0
        fi
        sleep 0.05
    done
    fail "the window is not in weston's scene graph: $(timeout 5 weston-debug scene-graph 2>&1)"
}

# shellcheck source=picture.sh
source "$(dirname "$0")/picture.sh"
shot() {
    rm -f "$work"/shots/*.png
    (cd "$work/shots" && timeout 10 weston-screenshooter) || fail "no screen shot ($1)"
    mv "$work"/shots/*.png "$work/$1.png"
}

# The covering window hides the picture wholly, and once it is gone the picture is back.
cover_and_uncover() {
    command_until cover covered
    # Shown once Qt has drawn and committed it, a moment after its expose.
    local attempt
    for attempt in $(seq 40); do
        shot "$1-covered-$attempt"
        # shellcheck disable=SC2086 # the picture's width and height
        [ "$("$probe" uniform "$work/$1-covered-$attempt.png" "$X" "$Y" $picture_size)" = "#ffffff" ] &&
            break
        [ "$attempt" = 40 ] && fail "the picture shows through the window over it ($1)"
        sleep 0.05
    done
    command_until uncover "done uncover"
}
hide_and_show() {
    command_until hide "done hide"
    command_until show exposed
    locate # placed anew
}

for _ in $(seq 200); do
    [ "$(lines exposed)" -gt 0 ] && break
    sleep 0.05
done
[ "$(lines exposed)" -gt 0 ] || fail "the window was not shown"
locate

# Running: whole frames, on the expected path, through covering, hiding and showing.
echo start >&4
await_frame running >/dev/null
expect_path
cover_and_uncover running
await_frame running-uncovered >/dev/null
hide_and_show
await_frame running-again >/dev/null
expect_path # back on its first path once shown again

# Stopped: the last frame kept, through covering, hiding and showing.
command_until escape stopped
shot stopped1
k=$(frame_at_step stopped1 3)
shot stopped2
[ "$(frame_at_step stopped2 3)" = "$k" ] || fail "picture moved after Escape"
cover_and_uncover stopped
await_frame stopped-uncovered "$k" >/dev/null
hide_and_show
await_frame stopped-again "$k" >/dev/null
echo "ok (scale $scale)"
