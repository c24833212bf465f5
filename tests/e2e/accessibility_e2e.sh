#!/usr/bin/env bash
# The spin edits read by a screen reader's client library through AT-SPI, on a private Xvfb
# server and a private session bus (run under dbus-run-session):
#   accessibility_e2e.sh PYTHON TYPING_WINDOW [TITLE READER]
# TITLE ('Typing e2e') is the form's window, READER (read_spin_edits.py beside this) the client
# that reads it: the QML form's (tests/quick) is read by its own.
set -euo pipefail
python=$1 program=$2 title=${3:-Typing e2e} reader=${4:-$(dirname "$0")/read_spin_edits.py}
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"
fail() { fail_showing_output accessibility "$@"; }

start_xvfb 640x480x24
# Qt's bridge to the accessibility bus, without a desktop setting that asks for it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$program" >"$work/app.log" 2>&1 &
app_pid=$!
await_window "$title" >/dev/null
"$python" "$reader" "$(basename "$program")" || fail "see above"
