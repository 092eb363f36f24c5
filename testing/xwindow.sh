# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# shellcheck shell=bash
# Shell functions for finding, activating and measuring a program's window on
# X, for scripts that drive the real program.   . testing/xwindow.sh
# Every wait polls and gives up after a bound, saying what never happened.

# poll SECONDS COMMAND...: runs the command every 50 ms until it succeeds;
# fails once SECONDS have passed.
poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# framed_window TITLE: prints the id of the visible window with that exact
# title once the window manager has framed it.
framed_window() {
    local window
    window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || return 1
    [ -n "$window" ] && xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' || return 1
    echo "$window"
}

# wait_for_window TITLE: prints the window's id; fails after twenty seconds.
wait_for_window() {
    local window
    for _ in $(seq 400); do
        window=$(framed_window "$1") && { echo "$window"; return 0; }
        sleep 0.05
    done
    echo "no framed window titled '$1' appeared" >&2
    return 1
}

# activate_window WINDOW: asks the window manager to activate the window and
# waits until it is the active one.
activate_window() {
    timeout 10 xdotool windowactivate "$1" 2>/dev/null || true
    poll 10 test "$(xdotool getactivewindow 2>/dev/null)" = "$1" ||
        { echo "window $1 never became active" >&2; return 1; }
}

# client_area WINDOW: prints "X Y WIDTH HEIGHT" of the window's client area
# on the screen.
client_area() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}

# outer_frame WINDOW: prints "X Y WIDTH HEIGHT" of the window's outer frame,
# title bar included.
outer_frame() {
    local fl fr ft fb x y w h
    read -r fl fr ft fb < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r x y w h < <(client_area "$1")
    echo "$((x - fl)) $((y - ft)) $((w + fl + fr)) $((h + ft + fb))"
}

# wait_for_frame WINDOW "X Y WIDTH HEIGHT": waits until the window's outer
# frame is the one given (the program fits it once framed); prints the frame
# as it then stands either way.
wait_for_frame() {
    poll 10 test "$(outer_frame "$1")" = "$2" || true
    outer_frame "$1"
}
