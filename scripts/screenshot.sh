#!/usr/bin/env bash
# Makes the README's screenshot: the window with "Jan Novak" typed in, under
# Xvfb and openbox, cropped to the window's frame.
#   scripts/screenshot.sh [path/to/sarvelo] [output.png]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/ui/sarvelo}
output=${2:-docs/screenshot.png}

if [ -z "${SARVELO_ON_XVFB:-}" ]; then
    SARVELO_ON_XVFB=1 exec scripts/with-xvfb.sh "$0" "$program" "$output"
fi

"$program" &
app=$!
trap 'kill $app 2>/dev/null || true' EXIT
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Sarvelo$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && xprop -id "$window" _NET_FRAME_EXTENTS | grep -q '=' && break
    sleep 0.1
done
[ -n "$window" ] || { echo "no Sarvelo window" >&2; exit 1; }
xdotool windowactivate --sync "$window"
xdotool type --delay 40 "Jan"
xdotool key Tab
xdotool type --delay 40 "Novak"
sleep 0.5

read -r fl fr ft fb < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print "x=" $4}
    /Absolute upper-left Y/ {print "y=" $4} /Width:/ {print "w=" $2} /Height:/ {print "h=" $2}')"
import -window root -crop "$((w + fl + fr))x$((h + ft + fb))+$((x - fl))+$((y - ft))" +repage "$output"
echo "wrote $output"
