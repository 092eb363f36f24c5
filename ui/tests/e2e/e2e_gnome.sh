#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Runs the real program on a private headless GNOME Shell, one shell for all
# of its launches, in sequence:
# - natively, where Qt draws the title bar and frame itself (mutter draws
#   none for Wayland programs): the window as drawn is the stored size.
#   The desktop is dark at start, and the window with it; switched to light
#   while the program runs, "Jan", Tab, "Novak" typed in leave the controls
#   exactly as under X; switched to dark again, the window follows again;
# - through GNOME's Xwayland, several times: the outer frame at the stored
#   place with the stored size in every launch, and the controls after
#   typing as under X.
# Each launch ends with exit code 0 on the desktop's close keystroke and
# prints nothing.
#   e2e_gnome.sh path/to/sarvelo
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=../../../testing/xwindow.sh
. "$here/../../../testing/xwindow.sh"
# shellcheck source=../../../testing/wayland.sh
. "$here/../../../testing/wayland.sh"
# shellcheck source=../../../testing/gnome.sh
. "$here/../../../testing/gnome.sh"
program=$1
xwayland_launches=3
start_test

x11_reference "$program"
start_gnome "$work"

# launch PLATFORM: starts the program on Qt's PLATFORM (wayland or xcb).
launch() {
    XDG_RUNTIME_DIR="$work/client" QT_QPA_PLATFORM=$1 "$program" \
        >"$work/stdout.log" 2>"$work/stderr.log" &
    app=$!
}

# close_and_check WHAT: closes the window with Alt+F4, as a person does on
# GNOME, and checks the end and that nothing was printed.
close_and_check() {
    gnome_keys alt+F4
    check_ended "$app" "$work/stderr.log" "Alt+F4 ($1)"
    check "nothing printed ($1)" "" "$(cat "$work/stdout.log" "$work/stderr.log")"
}

# The window as drawn, "X Y WIDTH HEIGHT": what stands out of the desktop's
# plain background below the top bar (32 pixels).
drawn_window() {
    gnome_screenshot "$work/screen.png" &&
        convert "$work/screen.png" -crop 1024x736+0+32 +repage -fuzz 3% -trim \
            -format '%X %Y %w %h' info: 2>/dev/null | sed 's/+//g' |
        awk '{ print $1, $2 + 32, $3, $4 }'
}
# Qt's own frame: 3 pixels on each side and a 27-pixel title bar.
capture_native_controls() {
    local x y
    read -r x y _ < <(drawn_window) &&
        convert "$work/screen.png" -crop "417x413+$((x + 3))+$((y + 30))" +repage \
            "$work/controls.png"
}

# Natively, the desktop dark at start.
gsettings set org.gnome.desktop.interface color-scheme prefer-dark
launch wayland
shown() { [ "$(drawn_window | cut -d' ' -f3-4)" = "$form_size" ]; }
poll 30 shown || true
kill -0 "$app" 2>/dev/null || fail "the program ended by itself" "$work/stderr.log"
check "outer size as drawn natively, Qt's title bar included" "$form_size" \
    "$(drawn_window | cut -d' ' -f3-4)"
check_look "at start on a dark desktop" dark capture_native_controls
gsettings set org.gnome.desktop.interface color-scheme default
gnome_keys Jan Tab Novak
check_controls_like_x11 capture_native_controls
gsettings set org.gnome.desktop.interface color-scheme prefer-dark
check_look "after the desktop turned dark again" dark capture_native_controls
close_and_check "natively"
gsettings set org.gnome.desktop.interface color-scheme default

# Through Xwayland, where the stored position holds.
for launch in $(seq "$xwayland_launches"); do
    launch xcb
    window=$(wait_for_window Sarvelo) || fail "no framed Sarvelo window on GNOME's Xwayland" \
        "$work/stderr.log"
    check "outer frame through Xwayland, launch $launch" "$form_frame" \
        "$(wait_for_frame "$window" "$form_frame")"
    if [ "$launch" = 1 ]; then
        gnome_keys Jan Tab Novak
        read -r x y _ < <(client_area "$window")
        capture_x_controls() {
            gnome_screenshot "$work/screen.png" &&
                convert "$work/screen.png" -crop "417x413+$x+$y" +repage "$work/controls.png"
        }
        check_controls_like_x11 capture_x_controls
    fi
    close_and_check "through Xwayland, launch $launch"
done

report_checks
