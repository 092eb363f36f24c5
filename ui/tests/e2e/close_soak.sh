#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Asks a fresh program to close, once, RUNS times in a row: each run starts
# the program, waits for its window's first frame, waits a random moment
# (0 to MAX_DELAY_MS), sends one WM_DELETE_WINDOW to the window, as a window
# manager's close button does, and counts the run as closed when the program
# has ended with exit code 0 within a second of the request. Long, so not
# part of the test suite; run it after touching how the window is shown,
# framed or closed.
#   ui/tests/e2e/close_soak.sh openbox|xwayland path/to/sarvelo path/to/xclosewindow [RUNS]
# openbox runs on a private Xvfb (testing/with-xvfb.sh), xwayland on a private
# headless weston with Xwayland. MAX_DELAY_MS (default 1000) bounds the wait.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
desktop=$1
program=$(realpath "$2")
xclosewindow=$(realpath "$3")
runs=${4:-200}
max_delay_ms=${MAX_DELAY_MS:-1000}

case "$desktop" in
openbox)
    if [ -z "${CLOSE_SOAK_ON_XVFB:-}" ]; then
        CLOSE_SOAK_ON_XVFB=1 exec "$here/../../../testing/with-xvfb.sh" "$0" "$@"
    fi
    # shellcheck source=../../../testing/xwindow.sh
    . "$here/../../../testing/xwindow.sh"
    # shellcheck source=../../../testing/checks.sh
    . "$here/../../../testing/checks.sh"
    start_test
    ;;
xwayland)
    # shellcheck source=../../../testing/xwindow.sh
    . "$here/../../../testing/xwindow.sh"
    # shellcheck source=../../../testing/wayland.sh
    . "$here/../../../testing/wayland.sh"
    start_test
    start_weston "$work" xwayland
    export XDG_RUNTIME_DIR="$work/client" QT_QPA_PLATFORM=xcb
    ;;
*)
    echo "usage: $0 openbox|xwayland PROGRAM XCLOSEWINDOW [RUNS]" >&2
    exit 2
    ;;
esac

# The program's own window once it is viewable: mapped, inside a frame that
# is mapped too.
program_window() {
    xdotool search --all --onlyvisible --pid "$app" --name '^Sarvelo$' 2>/dev/null | head -n 1
}
window_shown() { window=$(program_window) && [ -n "$window" ]; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# The program runs in a subshell that notes its exit code and the moment it
# ended, so that a slow poll under load does not count against the program.
ended() { [ -s "$work/end" ]; }
start_program() {
    rm -f "$work/end" "$work/status"
    (
        status=0
        "$program" >"$work/out.log" 2>"$work/err.log" || status=$?
        now_ms >"$work/end.tmp" && echo "$status" >"$work/status" && mv "$work/end.tmp" "$work/end"
    ) 2>/dev/null &
    runner=$!
    poll 5 pgrep -P "$runner" >/dev/null || return 1
    app=$(pgrep -P "$runner")
}
stop_program() {
    kill "$app" 2>/dev/null || true
    wait "$runner" 2>/dev/null || true
}

closed=0
slowest=0
for run in $(seq "$runs"); do
    window=""
    if ! start_program || ! poll 20 window_shown; then
        echo "run $run: FAIL: no window within 20 s"
        stop_program
        continue
    fi
    delay_ms=$((RANDOM % (max_delay_ms + 1)))
    sleep "$((delay_ms / 1000)).$(printf '%03d' $((delay_ms % 1000)))"
    asked=$(now_ms)
    "$xclosewindow" "$window" || echo "run $run: the request could not be sent"
    poll 5 ended || true
    if ended; then
        wait "$runner"
        took=$(($(cat "$work/end") - asked))
        status=$(cat "$work/status")
        [ "$took" -le "$slowest" ] || slowest=$took
        if [ "$status" = 0 ] && [ "$took" -le 1000 ]; then
            closed=$((closed + 1))
        else
            echo "run $run: FAIL: exit code $status after $took ms (asked $delay_ms ms after the first frame)"
        fi
    else
        echo "run $run: FAIL: still running 5 s after the request (asked $delay_ms ms after the first" \
            "frame; window $window $(xwininfo -id "$window" 2>/dev/null | awk '/Map State/ {print $3}'))"
        sed 's/^/    /' "$work/err.log"
        stop_program
    fi
    app=""
done
echo "$desktop: $closed of $runs closed within 1 s with exit code 0 (slowest closed in $slowest ms)"
[ "$closed" -eq "$runs" ]
