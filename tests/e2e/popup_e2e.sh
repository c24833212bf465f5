#!/usr/bin/env bash
# The popup track bar in a real window on a private X server (Xvfb, no window manager, black
# root), driven with xdotool:  popup_e2e.sh POPUP_WINDOW
# Press on the drop button: the popup shows below it with the thumb under the pointer; a move
# across the track changes nothing; dragging along it sets the value; the release closes it; the
# window keeps the X input focus and the edit Qt's.
set -euo pipefail
program=$1
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"

fail() { fail_showing_output popup "$@"; }

start_xvfb 640x480x24 -br

"$program" >"$work/app.log" 2>&1 &
app_pid=$!
# Waits for a line of the program's report that starts with the given word; prints the last one.
await() {
    for _ in $(seq 200); do
        if grep -q "^$1 " "$work/app.log"; then
            grep "^$1 " "$work/app.log" | tail -n1
            return 0
        fi
        sleep 0.05
    done
    fail "no '$1' report"
}
read -r _ bx by bw bh <<<"$(await button)"
wid=$(xdotool search --onlyvisible --name '^Popup e2e$' | head -n1) || fail "no window"

# The colour of one screen pixel, as #RRGGBB.
pixel() {
    /usr/bin/import -window root "$work/shot.png"
    /usr/bin/convert "$work/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' |
        head -n1
}

press_x=$((bx + bw / 2)) press_y=$((by + bh / 2))
xdotool mousemove "$press_x" "$press_y"
sleep 0.2
xdotool mousedown 1
read -r _ px py pw ph _ tx ty <<<"$(await shown)"
[ "$pw"x"$ph" = 150x35 ] || fail "popup ${pw}x$ph"
[ "$py" = $((by + bh)) ] || fail "popup top $py, button bottom $((by + bh))"
[ "$tx" = "$press_x" ] || fail "thumb middle at x $tx, pointer at $press_x"
[ $((ty - press_y)) -ge 20 ] || fail "thumb at y $ty is not below the button (pointer $press_y)"
# On the screen, past the window's bottom edge: the popup's panel where the bare root was.
below_window=$((py + ph - 8))
[ "$(pixel $((px + 2)) "$below_window")" = "#EFEFEF" ] || fail "popup not on the screen"

# Across the track: the value stays 50.00, so the first value reported is the drag's. The thumb's
# middle travels from 12 to 137 past the popup's left edge (0..100 over 125 px).
xdotool mousemove "$press_x" $((press_y + 30))
xdotool mousemove $((px + 12 + 100)) "$press_y"
expect_report "value 80.00"
[ "$(grep '^value ' "$work/app.log" | sort -u)" = "value 80.00" ] ||
    fail "a move across the track changed the value: $(grep '^value ' "$work/app.log" | head -n1)"
xdotool mousemove $((px + 12 + 25)) $((press_y + 60))
expect_report "value 20.00"

xdotool mouseup 1
expect_report "hidden focus edit active Popup e2e"
sleep 0.2
[ "$(pixel $((px + 2)) "$below_window")" = "#000000" ] || fail "popup still on the screen"
[ "$(xdotool getwindowfocus)" = "$wid" ] || fail "X input focus left the window"
if grep -q '^focus ' "$work/app.log"; then
    [ "$(grep '^focus ' "$work/app.log" | tail -n1)" = "focus edit" ] || fail "focus moved"
fi
echo "ok (popup)"
