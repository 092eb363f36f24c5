#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Runs the real program under an X server with a window manager (see
# testing/with-xvfb.sh), types into it through the X server, and checks the
# outer frame, the window class, one refresh, and that closing the window ends
# the program with exit code 0.
#   testing/with-xvfb.sh e2e_xvfb.sh path/to/sarvelo
set -euo pipefail
# shellcheck source=../../../testing/checks.sh
. "$(dirname "$0")/../../../testing/checks.sh"
# shellcheck source=../../../testing/xwindow.sh
. "$(dirname "$0")/../../../testing/xwindow.sh"
program=$1
start_test

"$program" >"$work/sarvelo.log" 2>&1 &
app=$!

window=$(wait_for_window Sarvelo) || { echo "FAIL: no Sarvelo window"; cat "$work/sarvelo.log"; exit 1; }

check "outer frame geometry" "$form_frame" "$(wait_for_frame "$window" "$form_frame")"

# The task bar matches the window to its desktop entry by the window's class.
check "window class" 'WM_CLASS(STRING) = "sarvelo", "sarvelo"' "$(xprop -id "$window" WM_CLASS)"

# Type a first name through the X server, then read Edit18 back by copying it
# until the refresh has reached it.
activate_window "$window" || { echo "FAIL: the window never became active"; exit 1; }
xdotool type --delay 40 "Jan"
read_edit18() {
    xdotool mousemove --window "$window" 220 370 click 1 key --delay 20 ctrl+a ctrl+c
    copied=$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)
    [ "$copied" = 9 ]
}
copied=""
poll 10 read_edit18 || true
check "Edit18 after typing Jan" "9" "$copied"

activate_window "$window" && xdotool key alt+F4
check_ended "$app" "$work/sarvelo.log" "Alt+F4"

report_checks
