#!/usr/bin/env bash
# The QML spin edits read by a screen reader's client library through AT-SPI, on a private Xvfb
# server and a private session bus (run under dbus-run-session):
#   accessibility_quick_e2e.sh PYTHON TYPING_WINDOW_QUICK
set -euo pipefail
python=$1 program=$2
# shellcheck source=../e2e/xvfb.sh
source "$(dirname "$0")/../e2e/xvfb.sh"
fail() { fail_showing_output accessibility_quick "$@"; }

start_xvfb 640x480x24
# Qt's bridge to the accessibility bus, without a desktop setting that asks for it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$program" >"$work/app.log" 2>&1 &
app_pid=$!
await_window 'Typing e2e QML' >/dev/null
"$python" "$(dirname "$0")/read_quick_spin_edits.py" "$(basename "$program")" || fail "see above"
