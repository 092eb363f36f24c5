#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Types "Jan", Tab, "Novak" into the real program under X and openbox and
# saves the controls' area (417 x 413 from the client area's corner) as the
# other platforms' reference: one image for each of the two looks the
# controls take while the caret blinks, once the window has settled.
#   testing/with-xvfb.sh typed_controls_x11.sh path/to/sarvelo OUTPUT_DIR
set -euo pipefail
# shellcheck source=../../../testing/xwindow.sh
. "$(dirname "$0")/../../../testing/xwindow.sh"
# shellcheck source=../../../testing/checks.sh
. "$(dirname "$0")/../../../testing/checks.sh"
program=$1
output=$2
"$program" >"$output/x11.log" 2>&1 &
app=$!
trap 'kill "$app" 2>/dev/null || true' EXIT

window=$(wait_for_window Sarvelo)
wait_for_frame "$window" "$form_frame" >/dev/null
activate_window "$window"
xdotool type --delay 40 "Jan"
xdotool key Tab
xdotool type --delay 40 "Novak"

read -r x y _ < <(client_area "$window")
# The refresh follows each key at once, but a loaded machine can let the keys
# through slowly, and a shot can take over a second there, or a few hundredths
# of one on a quiet machine. So shots are taken until those of the last 2.5 s,
# and at least the last four, hold the blinking caret's two looks and nothing
# else, one look coming back after the other, as only the blink does; each
# look is saved. Under heavy load (eight end-to-end tests side by side with a
# build) shots taken a blink apart can show one look for a long while, so
# the wait is long: it bounds a hang, not the speed.
deadline=$((SECONDS + 120))
recent=() # the signatures of those shots
taken=()  # when each was taken, in milliseconds
settled=no
while [ "$settled" = no ] && [ "$SECONDS" -lt "$deadline" ]; do
    import -window root -crop "417x413+$x+$y" +repage "$output/shot.png"
    now=$((${EPOCHREALTIME/[.,]/} / 1000))
    signature=$(identify -format '%#' "$output/shot.png")
    mv "$output/shot.png" "$output/look-$signature.png"
    recent+=("$signature")
    taken+=("$now")
    while [ "${#recent[@]}" -gt 4 ] && [ $((now - taken[0])) -gt 2500 ]; do
        recent=("${recent[@]:1}")
        taken=("${taken[@]:1}")
    done
    looks=$(printf '%s\n' "${recent[@]}" | sort -u | wc -l)
    runs=$(printf '%s\n' "${recent[@]}" | uniq | wc -l)
    [ "${#recent[@]}" -ge 4 ] && [ "$looks" -eq 2 ] && [ "$runs" -ge 3 ] && settled=yes
done
[ "$settled" = yes ] || { echo "the controls never settled into the caret's two looks" >&2; exit 1; }
n=0
for signature in $(printf '%s\n' "${recent[@]}" | sort -u); do
    mv "$output/look-$signature.png" "$output/x11-$((n += 1)).png"
done
rm -f "$output"/look-*.png
