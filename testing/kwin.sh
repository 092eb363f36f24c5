# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# shellcheck shell=bash
# Shell functions that start a private KWin, KDE Plasma's compositor and
# window manager, on a bus of its own, for scripts that drive the real
# program: kwin_wayland headless with its Xwayland, or kwin_x11 on the X
# display of the script (testing/with-xvfb.sh gives one).
#   . testing/xwindow.sh; . testing/wayland.sh; . testing/kwin.sh
#   start_test; start_kwin_wayland "$work"   then run the program with
#   XDG_RUNTIME_DIR="$work/client" QT_QPA_PLATFORM=wayland (or xcb)
# KWin runs as this script's user, with a home and runtime directory of its
# own. Its screenshot and fake-input interfaces, closed to other programs in
# a Plasma session, are opened to the test's: testing/kwin.py for screenshots
# and windows, and for keys the build's ui/tests/e2e/kwinkeys (kwinkeys Jan
# Tab Novak), a Wayland client of KWin's like the program.

# shellcheck source=desktopbus.sh
. "$(dirname "${BASH_SOURCE[0]}")/desktopbus.sh"

kwin_py="$(dirname "${BASH_SOURCE[0]}")/kwin.py"

# The variables by which Qt knows a Plasma session and takes its colours and
# fonts from kdeglobals (in XDG_CONFIG_HOME), for a program started with
#   env "${plasma_session[@]}" PROGRAM
# Without them a program looks as on any other desktop.
# shellcheck disable=SC2034 # for the scripts that source this
plasma_session=(XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5)

# kwin_environment WORK: the home and runtime directories of KWin's session.
kwin_environment() {
    mkdir -m 700 "$1/compositor" "$1/client" "$1/home"
    export HOME="$1/home" XDG_CONFIG_HOME="$1/home/.config"
    mkdir -p "$XDG_CONFIG_HOME"
    export KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1
}

# kwin_binary WORK NAME: a copy of KWin's binary NAME, without the file
# capability Debian gives it, which a container may refuse to grant.
kwin_binary() {
    cp "$(command -v "$2")" "$1/$2"
    echo "$1/$2"
}

# start_kwin_wayland WORK: headless kwin_wayland on a 1024 x 768 virtual
# output with its Xwayland; sets compositor and exports WAYLAND_DISPLAY,
# DISPLAY (its Xwayland), DBUS_SESSION_BUS_ADDRESS, HOME and XDG_CONFIG_HOME.
start_kwin_wayland() {
    kwin_environment "$1"
    XDG_RUNTIME_DIR="$1/compositor" start_session_bus "$1"
    local binary
    binary=$(kwin_binary "$1" kwin_wayland)
    # KWin starts this once Xwayland is up, with DISPLAY set to it.
    printf '#!/bin/sh\necho "$DISPLAY" >"%s/xwayland-display.tmp" && mv "%s/xwayland-display.tmp" "%s/xwayland-display"\n' \
        "$1" "$1" "$1" >"$1/tell-display.sh"
    chmod +x "$1/tell-display.sh"
    if [ ! -d /tmp/.X11-unix ]; then mkdir -m 1777 /tmp/.X11-unix; fi
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$1/compositor" \
        "$binary" --virtual --width 1024 --height 768 --xwayland --socket wayland-0 \
        --no-lockscreen --no-global-shortcuts --no-kactivities "$1/tell-display.sh" \
        >"$1/kwin.log" 2>&1 &
    # shellcheck disable=SC2034 # stop_compositor (wayland.sh) ends it
    compositor=$!
    poll 60 test -s "$1/xwayland-display" || fail "KWin never started its Xwayland" "$1/kwin.log"
    WAYLAND_DISPLAY=$(wayland_socket "$1/compositor") || fail "KWin has no Wayland socket" "$1/kwin.log"
    DISPLAY=$(cat "$1/xwayland-display")
    export WAYLAND_DISPLAY DISPLAY
    poll 30 xdpyinfo >/dev/null 2>&1 || fail "KWin's Xwayland on $DISPLAY never let a client in" "$1/kwin.log"
    poll 30 kwin_ready || fail "KWin's screenshot interface never answered" "$1/kwin.log"
}

# start_kwin_x11 WORK: kwin_x11 managing the X display in DISPLAY, which
# has no window manager yet; sets compositor and exports
# DBUS_SESSION_BUS_ADDRESS, HOME and XDG_CONFIG_HOME.
start_kwin_x11() {
    kwin_environment "$1"
    XDG_RUNTIME_DIR="$1/compositor" start_session_bus "$1"
    local binary
    binary=$(kwin_binary "$1" kwin_x11)
    env -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$1/compositor" "$binary" --replace >"$1/kwin.log" 2>&1 &
    # shellcheck disable=SC2034 # stop_compositor (wayland.sh) ends it
    compositor=$!
    kwin_managing() {
        kill -0 "$compositor" 2>/dev/null || fail "kwin_x11 exited on $DISPLAY" "$1/kwin.log"
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
    }
    poll 60 kwin_managing "$1" || fail "kwin_x11 never managed $DISPLAY" "$1/kwin.log"
}

# kwin_ready: whether KWin answers on its session bus.
kwin_ready() {
    timeout 30 /usr/bin/python3 "$kwin_py" ready 2>/dev/null
}

# kwin_screenshot OUTPUT: the whole screen of kwin_wayland into OUTPUT, a PNG.
kwin_screenshot() {
    timeout 30 /usr/bin/python3 "$kwin_py" screenshot "$1"
}

# kwin_window_rects APP_ID: prints "X Y WIDTH HEIGHT" of what the program draws
# (on Wayland its surface: the client area, where KWin draws the frame) and
# then of the frame of the window whose desktop file (Wayland's app id) or
# resource class is APP_ID; fails while KWin has no such window.
kwin_window_rects() {
    timeout 30 /usr/bin/python3 "$kwin_py" window "$1"
}

# kwin_close_window APP_ID: closes the window of APP_ID (as in
# kwin_window_rects) as its close button does.
kwin_close_window() {
    timeout 30 /usr/bin/python3 "$kwin_py" close "$1"
}

# stop_kwin: ends KWin (with its Xwayland) and its bus.
stop_kwin() {
    stop_compositor
    stop_buses
}
