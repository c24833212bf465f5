#!/usr/bin/env bash
# Runs a test program on a Wayland compositor of its own (weston's headless backend, in a private
# runtime folder):   on_weston.sh PROGRAM [ARGUMENT ...]
# Exits 77 (skipped) where weston is not installed.
set -euo pipefail
command -v weston >/dev/null || { echo "SKIP: weston is not installed"; exit 77; }
work=$(mktemp -d)
server_pid=''
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --socket=drelmor-test --idle-time=0 >"$work/weston.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/drelmor-test" ] && break
    sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/drelmor-test" ] || { echo "weston did not start:"; cat "$work/weston.log"; exit 1; }
export WAYLAND_DISPLAY=drelmor-test QT_QPA_PLATFORM=wayland
unset DISPLAY
status=0
"$@" || status=$?
exit "$status"
