#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Runs the real program natively on a headless weston, where Qt draws the
# title bar and frame itself: the window as drawn, frame included, is the
# stored size, and nothing is printed. (Headless weston has no keyboard
# or pointer to type with or to close the window by; the sway test does both.)
#   e2e_weston.sh path/to/sarvelo
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=../../../testing/xwindow.sh
. "$here/../../../testing/xwindow.sh"
# shellcheck source=../../../testing/wayland.sh
. "$here/../../../testing/wayland.sh"
program=$1
start_test

start_weston "$work"
XDG_RUNTIME_DIR="$work/client" QT_QPA_PLATFORM=wayland "$program" \
    >"$work/stdout.log" 2>"$work/stderr.log" &
app=$!

drawn_size() {
    weston_screenshot "$work" "$work/screen.png" && drawn_frame "$work/screen.png" | cut -d' ' -f3-4
}
shown() { [ "$(drawn_size)" = "$form_size" ]; }
poll 20 shown || true
kill -0 "$app" 2>/dev/null || fail "the program ended by itself" "$work/stderr.log"
check "outer size as drawn, Qt's title bar included" "$form_size" "$(drawn_size)"
check "nothing on standard error" "" "$(cat "$work/stderr.log")"

report_checks
