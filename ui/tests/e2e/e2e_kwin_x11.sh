#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Runs the real program several times in sequence under KDE Plasma's X11
# window manager, kwin_x11 (testing/with-xvfb.sh --kwin starts it once):
# the outer frame at the stored place with the stored size in every launch;
# "Jan", Tab, "Novak" typed in leave the controls exactly as under openbox;
# each launch ends with exit code 0 on a close request, as KWin's close
# button sends it, and prints nothing.
#   testing/with-xvfb.sh --kwin e2e_kwin_x11.sh path/to/sarvelo path/to/xclosewindow
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=../../../testing/xwindow.sh
. "$here/../../../testing/xwindow.sh"
# shellcheck source=../../../testing/wayland.sh
. "$here/../../../testing/wayland.sh"
program=$1
xclosewindow=$2
launches=4
start_test

x11_reference "$program"

for launch in $(seq "$launches"); do
    XDG_RUNTIME_DIR="$SARVELO_DESKTOP_WORK/client" "$program" \
        >"$work/stdout.log" 2>"$work/stderr.log" &
    app=$!
    window=$(wait_for_window Sarvelo) || fail "no framed Sarvelo window under kwin_x11" \
        "$work/stderr.log"
    check "outer frame, launch $launch" "$form_frame" \
        "$(wait_for_frame "$window" "$form_frame")"
    if [ "$launch" = 1 ]; then
        activate_window "$window" || fail "the window never became active"
        xdotool type --delay 40 "Jan"
        xdotool key Tab
        xdotool type --delay 40 "Novak"
        read -r x y _ < <(client_area "$window")
        capture_controls() { import -window root -crop "417x413+$x+$y" +repage "$work/controls.png"; }
        check_controls_like_x11 capture_controls
    fi
    "$xclosewindow" "$window" || fail "the close request was not delivered"
    check_ended "$app" "$work/stderr.log" "the close request, launch $launch"
    check "nothing printed, launch $launch" "" "$(cat "$work/stdout.log" "$work/stderr.log")"
done

report_checks
