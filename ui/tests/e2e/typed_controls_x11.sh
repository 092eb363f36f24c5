#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Types "Jan", Tab, "Novak" into the real program under X and openbox and
# saves the controls' area (417 x 413 from the client area's corner) as the
# other platforms' reference: one image per look it takes while the caret
# blinks, over a second after the window has settled.
#   testing/with-xvfb.sh typed_controls_x11.sh path/to/sarvelo OUTPUT_DIR
set -euo pipefail
. "$(dirname "$0")/../../../testing/xwindow.sh"
program=$1
output=$2
"$program" >"$output/x11.log" 2>&1 &
app=$!
trap 'kill "$app" 2>/dev/null || true' EXIT

window=$(wait_for_window Sarvelo)
wait_for_frame "$window" "195 109 449 462" >/dev/null
activate_window "$window"
xdotool type --delay 40 "Jan"
xdotool key Tab
xdotool type --delay 40 "Novak"

eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print "x=" $4}
    /Absolute upper-left Y/ {print "y=" $4}')"
# The refresh follows each key at once, so after two seconds the window has
# settled; the caret blinks once a second, so the last second shows both looks.
end=$((SECONDS + 3))
shot=0
while [ "$SECONDS" -lt "$end" ]; do
    import -window root -crop "417x413+$x+$y" +repage "$output/shot.png"
    if [ "$((end - SECONDS))" -le 1 ]; then
        new=1
        for seen in "$output"/x11-*.png; do
            [ -e "$seen" ] && [ "$(compare -metric AE "$seen" "$output/shot.png" null: 2>&1)" = 0 ] && new=0
        done
        [ "$new" = 0 ] || mv "$output/shot.png" "$output/x11-$((shot += 1)).png"
    fi
    sleep 0.1
done
rm -f "$output/shot.png"
[ "$shot" -gt 0 ]
