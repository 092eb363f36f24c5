#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Runs the real program on a private headless KWin (KDE Plasma's compositor),
# one KWin for all of its launches, in sequence:
# - natively, where KWin draws the frame and never tells the program its
#   size: the client area keeps the stored size, and "Jan", Tab, "Novak"
#   typed in leave the controls exactly as under X;
# - natively again in a Plasma session whose colours (kdeglobals) are dark:
#   the window is dark from the start, the cross's lines standing out;
# - through KWin's Xwayland, several times: the outer frame at the stored
#   place with the stored size in every launch, and the controls after
#   typing as under X.
# Each launch ends with exit code 0 when its window is closed as by its close
# button, and prints nothing.
#   e2e_kwin.sh path/to/sarvelo APP_ID path/to/kwinkeys path/to/xclosewindow
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=../../../testing/xwindow.sh
. "$here/../../../testing/xwindow.sh"
# shellcheck source=../../../testing/wayland.sh
. "$here/../../../testing/wayland.sh"
# shellcheck source=../../../testing/kwin.sh
. "$here/../../../testing/kwin.sh"
program=$1
app_id=$2 # the id the window carries on Wayland, its desktop entry's name
kwinkeys=$3
xclosewindow=$4
xwayland_launches=4
start_test

x11_reference "$program"
start_kwin_wayland "$work"

# launch PLATFORM [VARIABLE=VALUE...]: starts the program on Qt's PLATFORM
# (wayland or xcb), with the variables given.
launch() {
    local platform=$1
    shift
    env XDG_RUNTIME_DIR="$work/client" QT_QPA_PLATFORM="$platform" "$@" "$program" \
        >"$work/stdout.log" 2>"$work/stderr.log" &
    app=$!
}

# check_closed WHAT: the program ended with exit code 0 and printed nothing.
check_closed() {
    check_ended "$app" "$work/stderr.log" "closing the window ($1)"
    check "nothing printed ($1)" "" "$(cat "$work/stdout.log" "$work/stderr.log")"
}

# "X Y WIDTH HEIGHT" of the client area (the surface) and of KWin's frame.
native_rects() {
    kwin_window_rects "$app_id" 2>/dev/null
}
capture_native_controls() {
    local x y
    read -r x y _ < <(native_rects) && kwin_screenshot "$work/screen.png" &&
        convert "$work/screen.png" -crop "417x413+$x+$y" +repage "$work/controls.png"
}

# Natively, light.
launch wayland
poll 30 native_rects >/dev/null || fail "the window never appeared in KWin" "$work/stderr.log"
# The program settles its size once shown; KWin reports what it then holds.
poll 5 test "$(native_rects | cut -d' ' -f3-4)" = "$form_size" || true
read -r _ _ cw ch ox oy ow oh < <(native_rects)
check "client area natively (KWin's frame is not the program's to know)" "$form_size" "$cw $ch"
check "KWin draws a frame around it" "yes" "$([ "$oh" -gt "$ch" ] && echo yes || echo no)"
echo "KWin's frame: outer $ow x $oh at ($ox, $oy)"
"$kwinkeys" Jan Tab Novak
check_controls_like_x11 capture_native_controls
kwin_close_window "$app_id"
check_closed "natively"

# Natively, in a dark Plasma session: Qt's own KDE theme reads its colours.
cat >"$XDG_CONFIG_HOME/kdeglobals" <<'COLOURS'
[General]
ColorScheme=BreezeDark

[Colors:Window]
BackgroundNormal=32,35,38
ForegroundNormal=252,252,252

[Colors:View]
BackgroundNormal=20,22,24
ForegroundNormal=252,252,252

[Colors:Button]
BackgroundNormal=41,44,48
ForegroundNormal=252,252,252

[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252
COLOURS
launch wayland "${plasma_session[@]}"
poll 30 native_rects >/dev/null || fail "the window never appeared in KWin" "$work/stderr.log"
check_look "at start in a dark Plasma session" dark capture_native_controls
kwin_close_window "$app_id"
check_closed "natively, dark"
rm "$XDG_CONFIG_HOME/kdeglobals"

# Through Xwayland, where the stored position holds.
for launch in $(seq "$xwayland_launches"); do
    launch xcb
    window=$(wait_for_window Sarvelo) || fail "no framed Sarvelo window on KWin's Xwayland" \
        "$work/stderr.log"
    check "outer frame through Xwayland, launch $launch" "$form_frame" \
        "$(wait_for_frame "$window" "$form_frame")"
    if [ "$launch" = 1 ]; then
        "$kwinkeys" Jan Tab Novak
        read -r x y _ < <(client_area "$window")
        capture_x_controls() {
            kwin_screenshot "$work/screen.png" &&
                convert "$work/screen.png" -crop "417x413+$x+$y" +repage "$work/controls.png"
        }
        check_controls_like_x11 capture_x_controls
    fi
    # One close request, as KWin's close button sends it.
    "$xclosewindow" "$window" || fail "the close request was not delivered"
    check_closed "through Xwayland, launch $launch"
done

report_checks
