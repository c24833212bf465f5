# Sourced by the end-to-end cases: a scratch folder $work, and a private X server (Xvfb, no window
# manager unless start_wm starts one) for one case. On exit the program under test ($app_pid,
# when set), the window manager and the server end and the folder goes.
#   start_xvfb SCREEN [XVFB_OPTION ...]     e.g. start_xvfb 800x600x24 -br
#   start_wm                                openbox on that server, once it manages the screen
#   await_window TITLE                      prints the id of the shown window of that title
#   fail_showing_output CASE MESSAGE...     fails, with the program's output ($work/app.log)
#   last_report WORD                        the last line of $work/app.log that starts with WORD
#   expect_report LINE                      waits until the last report of LINE's first word is LINE
# need fail(); start_xvfb sets server_pid, DISPLAY and QT_QPA_PLATFORM, start_wm wm_pid.
work=$(mktemp -d)
app_pid='' server_pid='' wm_pid=''

cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb() {
    local screen=$1
    shift
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 "$screen" "$@" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    server_pid=$!
    exec 3>&-
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n1 "$work/display")"
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
    # Under the sanitizers: libxkbcommon-x11 strndup()s counted, unterminated atom names from the
    # X server's replies, which strict string checks take for overflows.
    if [ -n "${ASAN_OPTIONS:-}" ]; then
        export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
    fi
}

# A window manager as a desktop has one: it maps, stacks and focuses windows (keys typed with
# xdotool go to the window it focused). Ready once it announces itself on the root window.
start_wm() {
    XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
        openbox --sm-disable >"$work/wm.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.05
    done
    fail "the window manager did not start: $(cat "$work/wm.log")"
}

await_window() {
    local id=''
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) || true
        [ -n "$id" ] && echo "$id" && return 0
        sleep 0.05
    done
    fail "no window '$1' appeared"
}

fail_showing_output() {
    echo "FAIL ($1): ${*:2}" >&2
    echo "--- program output:" >&2
    cat "$work/app.log" >&2 || true
    exit 1
}

last_report() {
    grep -E "^$1( |$)" "$work/app.log" | tail -n1 || true
}

expect_report() {
    local word=${1%% *}
    for _ in $(seq 200); do
        [ "$(last_report "$word")" = "$1" ] && return 0
        sleep 0.05
    done
    fail "expected '$1', last was '$(last_report "$word")'"
}
