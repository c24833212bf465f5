# shellcheck shell=bash disable=SC2154 # the sourcing script sets probe, work, scale, X, Y, expected_path
# Sourced by the end-to-end cases that read the picture back from the screen. Needs shot NAME (a
# screen shot as $work/NAME.png), fail(), $probe (e2e_probe), the picture's place X, Y on the
# screen shot, $scale, $expected_path (the way the program must say its picture goes; may be a
# pattern) and the program's log in $work/app.log.

# The frame of a run at the given step that the picture shows, or fails.
frame_at_step() {
    "$probe" frame "$work/$1.png" "$X" "$Y" "$2" "$scale" || fail "picture ($1) is no frame at step $2"
}

# Waits until the picture shows a frame at step 3 (frame $2 when given) and prints which, or
# fails naming the wait ($1).
await_frame() {
    local k
    for attempt in $(seq 40); do
        shot "$1-$attempt"
        if k=$("$probe" frame "$work/$1-$attempt.png" "$X" "$Y" 3 "$scale"); then
            [ -z "${2:-}" ] || [ "$k" = "$2" ] && echo "$k" && return 0
        fi
        sleep 0.05
    done
    fail "no frame ${2:-} of the bars at step 3 ($1)"
}

# The last way the program said its picture goes.
picture_path() {
    grep -o 'picture presented through .*' "$work/app.log" | tail -n1 | sed 's/^picture presented through //'
}
expect_path() {
    # shellcheck disable=SC2053 # the expected path may be a pattern
    [[ "$(picture_path)" == $expected_path ]] ||
        fail "picture through '$(picture_path)', expected '$expected_path'"
}
