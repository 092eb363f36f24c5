#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Makes the README's screenshot: the window with "Jan Novak" typed in, under
# Xvfb and openbox, cropped to the window's frame.
#   scripts/screenshot.sh [path/to/sarvelo] [output.png]
set -euo pipefail
cd "$(dirname "$0")/.."
. testing/xwindow.sh
. testing/checks.sh
program=${1:-$(scripts/build-dir.py default)/ui/sarvelo}
output=${2:-docs/screenshot.png}

if [ -z "${SARVELO_ON_XVFB:-}" ]; then
    SARVELO_ON_XVFB=1 exec testing/with-xvfb.sh "$0" "$program" "$output"
fi

"$program" &
app=$!
trap 'kill $app 2>/dev/null || true' EXIT
window=$(wait_for_window Sarvelo) || { echo "no Sarvelo window" >&2; exit 1; }
wait_for_frame "$window" "$form_frame" >/dev/null
activate_window "$window"
xdotool type --delay 40 "Jan"
xdotool key Tab
xdotool type --delay 40 "Novak"

# The program has drawn what it was sent once two pictures in a row agree.
read -r x y w h < <(outer_frame "$window")
shot() { import -window root -crop "${w}x${h}+${x}+${y}" +repage "$1"; }
shot "$output"
settled() {
    shot "$output.next"
    if compare -metric AE "$output" "$output.next" null: 2>/dev/null; then
        rm "$output.next"
    else
        mv "$output.next" "$output"
        false
    fi
}
poll 10 settled || echo "the window was still changing after ten seconds" >&2
echo "wrote $output"
