#!/usr/bin/env bash
# Runs the real program under an X server with a window manager (see
# scripts/with-xvfb.sh), types into it through the X server, and checks the
# outer frame, the window class, one refresh, and that closing the window ends
# the program with exit code 0.
#   scripts/with-xvfb.sh e2e_xvfb.sh path/to/sarvelo
set -euo pipefail
. "$(dirname "$0")/../../scripts/xwindow.sh"
program=$1
work=$(mktemp -d)
cleanup() {
    kill "${app:-}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

"$program" >"$work/sarvelo.log" 2>&1 &
app=$!

window=$(wait_for_window Sarvelo) || { echo "FAIL: no Sarvelo window"; cat "$work/sarvelo.log"; exit 1; }
sleep 0.5

failures=0
check() { # what expected actual
    if [ "$2" = "$3" ]; then
        echo "PASS: $1"
    else
        echo "FAIL: $1: expected '$2', got '$3'"
        failures=$((failures + 1))
    fi
}

check "outer frame geometry" "195 109 449 462" "$(outer_frame "$window")"

# The task bar matches the window to its desktop entry by the window's class.
check "window class" 'WM_CLASS(STRING) = "sarvelo", "sarvelo"' "$(xprop -id "$window" WM_CLASS)"

# Type a first name through the X server, then read Edit18 back by copying it.
xdotool windowactivate --sync "$window"
xdotool type --delay 40 "Jan"
sleep 0.3
copied=""
for _ in $(seq 20); do
    xdotool mousemove --window "$window" 220 370 click 1
    xdotool key --delay 40 ctrl+a ctrl+c
    sleep 0.1
    copied=$(xclip -selection clipboard -o 2>/dev/null || true)
    [ -n "$copied" ] && break
done
check "Edit18 after typing Jan" "9" "$copied"

xdotool windowactivate --sync "$window" key alt+F4
status=0
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
wait "$app" || status=$?
app=""
check "exit code after Alt+F4" "0" "$status"
[ "$status" -eq 0 ] || tail -n 40 "$work/sarvelo.log"

echo "$((4 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
