#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Runs the real program on X through weston's Xwayland, whose window manager
# publishes no _NET_FRAME_EXTENTS: the program learns the frame from the
# window manager's frame window. Checks the outer frame as drawn (the stored
# place and size), that after typing "Jan", Tab, "Novak" the controls look
# exactly as under Xvfb and openbox, that closing the window ends the program
# with exit code 0, and that nothing is printed.
#   e2e_xwayland.sh path/to/sarvelo path/to/xclosewindow
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=../../../testing/xwindow.sh
. "$here/../../../testing/xwindow.sh"
# shellcheck source=../../../testing/wayland.sh
. "$here/../../../testing/wayland.sh"
program=$1
xclosewindow=$2
start_test

x11_reference "$program"

start_weston "$work" xwayland
XDG_RUNTIME_DIR="$work/client" QT_QPA_PLATFORM=xcb "$program" \
    >"$work/stdout.log" 2>"$work/stderr.log" &
app=$!

# The window once the window manager has put it into a frame window.
reparented_window() {
    local window
    window=$(xdotool search --onlyvisible --name '^Sarvelo$' 2>/dev/null | head -n 1) || return 1
    [ -n "$window" ] && ! xwininfo -children -id "$window" | grep -q 'Parent window id: .*(the root window)' &&
        echo "$window"
}
poll 20 reparented_window >/dev/null || fail "no framed Sarvelo window on Xwayland" "$work/stderr.log"
window=$(reparented_window)
check "the window manager publishes _NET_FRAME_EXTENTS" "no" \
    "$(xprop -root _NET_SUPPORTED | grep -q _NET_FRAME_EXTENTS && echo yes || echo no)"

drawn() { weston_screenshot "$work" "$work/screen.png" && drawn_frame "$work/screen.png"; }
poll 10 test "$(drawn)" = "$form_frame" || true
check "outer frame as drawn" "$form_frame" "$(drawn)"

xdotool type --delay 40 "Jan"
xdotool key Tab
xdotool type --delay 40 "Novak"
read -r x y _ < <(client_area "$window")
capture_controls() {
    weston_screenshot "$work" "$work/screen.png" &&
        convert "$work/screen.png" -crop "417x413+$x+$y" +repage "$work/controls.png"
}
check_controls_like_x11 capture_controls

# One close request, as the window manager's close button sends it.
"$xclosewindow" "$window" || fail "the close request was not delivered"
check_ended "$app" "$work/stderr.log" "the close request"
check "nothing on standard error" "" "$(cat "$work/stderr.log")"

report_checks
