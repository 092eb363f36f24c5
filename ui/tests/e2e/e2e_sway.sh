#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Runs the real program natively on a headless sway, which draws the frame
# itself and never tells the program its size: the client area keeps the
# stored size. Checks that nothing is printed, that after typing "Jan",
# Tab, "Novak" the controls look exactly as under X, and that closing the
# window ends the program with exit code 0.
#   e2e_sway.sh path/to/sarvelo APP_ID
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=../../../testing/xwindow.sh
. "$here/../../../testing/xwindow.sh"
# shellcheck source=../../../testing/wayland.sh
. "$here/../../../testing/wayland.sh"
program=$1
app_id=$2 # the id the window carries on Wayland, its desktop entry's name
start_test

x11_reference "$program"

start_sway "$work" "$app_id"
XDG_RUNTIME_DIR="$work/client" QT_QPA_PLATFORM=wayland "$program" \
    >"$work/stdout.log" 2>"$work/stderr.log" &
app=$!

# "X Y WIDTH HEIGHT" of the client area, and of the frame sway draws around it.
window_rects() {
    swaymsg -t get_tree | python3 -c '
import json, sys
def find(node):
    if node.get("app_id") == sys.argv[1]:
        return node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = find(child)
        if found:
            return found
node = find(json.load(sys.stdin))
if not node or not node["visible"] or node["window_rect"]["width"] == 0:
    sys.exit(1)
r, w, d = node["rect"], node["window_rect"], node["deco_rect"]
print(r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"],
      r["x"], r["y"] - d["height"], r["width"], r["height"] + d["height"])' "$app_id"
}
poll 20 window_rects >/dev/null || fail "the window never appeared in sway's tree" "$work/stderr.log"
# The program settles its size once shown; sway reports what it then holds.
poll 5 test "$(window_rects | cut -d' ' -f3-4)" = "$form_size" || true
read -r cx cy cw ch ox oy ow oh < <(window_rects)
check "client area (sway's frame is not the program's to know)" "$form_size" "$cw $ch"
echo "sway's frame: outer $ow x $oh at ($ox, $oy)"

# wtype's first key can go before the new keyboard is known: wait first.
wtype -s 500 -d 40 "Jan" -k Tab -d 40 "Novak"
check_controls_like_x11 grim -g "$cx,$cy 417x413" "$work/controls.png"

swaymsg "[app_id=\"$app_id\"] kill" >/dev/null
check_ended "$app" "$work/stderr.log" "closing the window"
check "nothing on standard error" "" "$(cat "$work/stderr.log")"

report_checks
