#!/usr/bin/env bash
# The program's start-up before any window: what it prints and its exit status when it cannot
# open a display or is given a command line it does not take, with and without a display.
#   startup.sh DRELMOR VERSION
set -euo pipefail
drelmor=$1 version=$2
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"

status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# A display number that no server holds.
unused=$((4000 + $$ % 1000))
while [ -e "/tmp/.X11-unix/X$unused" ] || [ -e "/tmp/.X$unused-lock" ]; do unused=$((unused + 1)); done

no_display="drelmor: cannot open a display (DISPLAY is not set); drelmor-record writes the animation to files"
bad_display="drelmor: cannot open a display (DISPLAY=:$unused); drelmor-record writes the animation to files"
unknown="drelmor: unknown option '--bogus' (see --help)"

# check NAME EXPECTED_STATUS EXPECTED_OUTPUT DISPLAY PLATFORM [ARGUMENT...]
# EXPECTED_OUTPUT is all the program writes, standard output and error together. DISPLAY and
# PLATFORM are the environment's DISPLAY and QT_QPA_PLATFORM; "-" leaves one unset.
check() {
    local name=$1 want_status=$2 want_output=$3 display=$4 platform=$5
    shift 5
    local env_args=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work")
    [ "$display" = - ] || env_args+=(DISPLAY="$display")
    [ "$platform" = - ] || env_args+=(QT_QPA_PLATFORM="$platform")
    local got_status=0
    timeout 20 "${env_args[@]}" "$drelmor" "$@" >"$work/out.txt" 2>&1 </dev/null || got_status=$?
    local got_output
    got_output=$(cat "$work/out.txt")
    if [ "$got_status" != "$want_status" ] || [ "$got_output" != "$want_output" ]; then
        fail "$name: exit $got_status, printed:"
        sed 's/^/    /' "$work/out.txt" >&2
        echo "  expected exit $want_status and: $want_output" >&2
    fi
}
chmod 700 "$work"

#     case                              status output        DISPLAY       platform    arguments
check "no display"                      2      "$no_display"  -             -
check "an empty DISPLAY"                2      "$no_display"  ""            -
check "a display that is not there"     2      "$bad_display" ":$unused"    -
check "a platform that cannot start"    2      "$no_display"  -             no-such-platform
check "Qt's own option, no display"     2      "$no_display"  -             -           -style Fusion
check "unknown option, no display"      2      "$unknown"     -             -           --bogus
check "unknown option, offscreen"       2      "$unknown"     -             offscreen   --bogus
check "unknown option after Qt's own"   2      "$unknown"     -             offscreen   -platform offscreen --bogus
check "missing value, no display"       2      "drelmor: missing value after '-style' (see --help)" - - -style
check "stray argument, offscreen"       2      "drelmor: unexpected argument 'file' (see --help)" - offscreen file
check "version, no display"             0      "drelmor $version" -         -           --version
check "help beside an unknown option"   2      "$unknown"     -             -           --help --bogus

# A real X server: the command line is checked once Qt has taken its own options.
if command -v Xvfb >/dev/null; then
    start_xvfb 320x240x24
    check "unknown option, X display"   2      "$unknown"     "$DISPLAY"    xcb         -display "$DISPLAY" --bogus
fi

[ $status = 0 ] && echo "OK: every start-up case"
exit $status
