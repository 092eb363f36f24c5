# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# shellcheck shell=bash
# Shell functions that start a private headless GNOME Shell (mutter) with its
# Xwayland, on buses of its own, for scripts that drive the real program.
#   . testing/xwindow.sh; . testing/wayland.sh; . testing/gnome.sh
#   start_test; start_gnome "$work"      then run the program with
#   XDG_RUNTIME_DIR="$work/client" QT_QPA_PLATFORM=wayland (or xcb)
# The shell runs as this script's user, with a home and runtime directory of
# its own, so its settings and sockets never meet another run's. Keys come
# from mutter's remote desktop interface and screenshots from the shell's own
# (testing/gnome_shell.py); GNOME has no tool such as wtype or grim for them.

# shellcheck source=desktopbus.sh
. "$(dirname "${BASH_SOURCE[0]}")/desktopbus.sh"

gnome_shell_py="$(dirname "${BASH_SOURCE[0]}")/gnome_shell.py"

# start_gnome WORK: GNOME Shell on a 1024 x 768 virtual monitor, its overview
# left and its seat's keyboard made; sets compositor and exports
# WAYLAND_DISPLAY, DISPLAY and XAUTHORITY (its Xwayland), XDG_CURRENT_DESKTOP,
# DBUS_SESSION_BUS_ADDRESS and DBUS_SYSTEM_BUS_ADDRESS, and HOME, whose
# settings gsettings then changes. WORK/compositor is the shell's runtime
# directory, WORK/client the program's.
start_gnome() {
    mkdir -m 700 "$1/compositor" "$1/client" "$1/home"
    export HOME="$1/home" XDG_CONFIG_HOME="$1/home/.config" XDG_CURRENT_DESKTOP=GNOME
    start_system_bus "$1"
    XDG_RUNTIME_DIR="$1/compositor" start_session_bus "$1"
    # Notifications (of running as root, of no screen lock) would cover the
    # top of the screen for seconds; the desktop starts light.
    timeout 30 gsettings set org.gnome.desktop.notifications show-banners false ||
        fail "dconf never took a setting" "$1/session-bus.log"
    timeout 30 gsettings set org.gnome.desktop.interface color-scheme default
    # Xwayland's display socket and lock go to /tmp/.X11-unix, where mutter
    # picks a display number no other server holds.
    if [ ! -d /tmp/.X11-unix ]; then mkdir -m 1777 /tmp/.X11-unix; fi
    # On a busy machine the shell's fork for Xwayland can hang before
    # Xwayland runs, and the shell with it: that shell is ended and a new one
    # started, once.
    local attempt
    for attempt in 1 2; do
        start_gnome_shell "$1" && return 0
        echo "GNOME Shell did not come up: $gnome_trouble"
        [ "$attempt" = 1 ] && echo "starting it again" && stop_compositor
    done
    fail "GNOME Shell never came up: $gnome_trouble" "$1/gnome-shell.log"
}

# start_gnome_shell WORK: the shell itself, on the buses start_gnome made;
# says in gnome_trouble what never came up when it fails.
start_gnome_shell() {
    remove_work "$1/compositor" && mkdir -m 700 "$1/compositor"
    env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY XDG_RUNTIME_DIR="$1/compositor" \
        gnome-shell --headless --wayland --virtual-monitor 1024x768 >"$1/gnome-shell.log" 2>&1 &
    # shellcheck disable=SC2034 # stop_compositor (wayland.sh) ends it
    compositor=$!
    gnome_trouble="it exited"
    gnome_displays() {
        kill -0 "$compositor" 2>/dev/null && grep -q "Using Wayland display name" "$1/gnome-shell.log"
    }
    poll 60 gnome_displays "$1" || return 1
    gnome_trouble="no Wayland socket"
    WAYLAND_DISPLAY=$(wayland_socket "$1/compositor") || return 1
    DISPLAY=$(grep -o 'Using public X11 display :[0-9]*' "$1/gnome-shell.log" | grep -o ':[0-9]*')
    XAUTHORITY=$(compgen -G "$1/compositor/.mutter-Xwaylandauth.*" | head -n 1)
    export WAYLAND_DISPLAY DISPLAY XAUTHORITY
    gnome_trouble="its Xwayland on $DISPLAY never let a client in"
    poll 30 timeout 5 xdpyinfo >/dev/null 2>&1 || return 1
    # The shell starts in its overview, which Escape leaves; that first key
    # also gives the seat the keyboard it lacks until then.
    gnome_trouble="it never took a key"
    poll 30 gnome_keys Escape 2>/dev/null || return 1
    # A GNOME session starts the settings portal at login, with GNOME's part
    # of it, which needs the shell's display.
    gnome_trouble="the settings portal never answered"
    timeout 60 gdbus call --session --dest org.freedesktop.portal.Desktop \
        --object-path /org/freedesktop/portal/desktop \
        --method org.freedesktop.portal.Settings.Read org.freedesktop.appearance color-scheme \
        >/dev/null || return 1
}

# gnome_keys KEY...: presses each KEY (a key's name or a text) in turn; fails
# when the shell has not taken them within 30 seconds.
gnome_keys() {
    timeout 30 /usr/bin/python3 "$gnome_shell_py" keys "$@"
}

# gnome_screenshot OUTPUT: the whole screen into OUTPUT, a PNG; fails when
# the shell has not taken it within 30 seconds.
gnome_screenshot() {
    timeout 30 /usr/bin/python3 "$gnome_shell_py" screenshot "$(realpath -m "$1")"
}
