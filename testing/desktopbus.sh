# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# shellcheck shell=bash
# Shell functions that start the private D-Bus buses a desktop's compositor
# runs on, for the scripts that start GNOME Shell or KWin (gnome.sh, kwin.sh).
#   . testing/xwindow.sh; . testing/desktopbus.sh
# Each bus listens on a socket in the test's own folder, so that runs side by
# side never meet; the services it starts on demand (the settings portal,
# dconf) inherit the environment it was started with, the desktop's.

session_bus_config="$(dirname "${BASH_SOURCE[0]}")/dbus/session.conf"

# start_bus WORK NAME [CONFIG]: a bus listening on WORK/NAME-bus, with a
# test's session configuration (testing/dbus/session.conf, which never
# starts the document portal) or CONFIG; sets bus_address. Its process id is
# added to $buses.
buses=()
start_bus() {
    local socket="$1/$2-bus"
    dbus-daemon --config-file="${3:-$session_bus_config}" --nofork --nopidfile --address="unix:path=$socket" \
        >"$1/$2-bus.log" 2>&1 &
    local bus=$!
    buses+=("$bus")
    bus_listening() {
        kill -0 "$bus" 2>/dev/null || fail "the private $2 bus exited" "$1/$2-bus.log"
        test -S "$socket"
    }
    poll 20 bus_listening "$1" "$2" || fail "the private $2 bus never opened its socket" "$1/$2-bus.log"
    bus_address="unix:path=$socket"
}

# start_system_bus WORK: a system bus of the test's own, which lets every
# client own and call everything (GNOME Shell's login-manager code wants one);
# exports DBUS_SYSTEM_BUS_ADDRESS.
start_system_bus() {
    cat >"$1/system-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$1/system-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
    start_bus "$1" system "$1/system-bus.conf"
    export DBUS_SYSTEM_BUS_ADDRESS=$bus_address
}

# start_session_bus WORK: the session bus of the test's desktop; exports
# DBUS_SESSION_BUS_ADDRESS. Start it once the desktop's environment
# (XDG_RUNTIME_DIR, HOME, XDG_CURRENT_DESKTOP) is exported.
start_session_bus() {
    start_bus "$1" session
    export DBUS_SESSION_BUS_ADDRESS=$bus_address
}

# stop_buses: ends the buses this script started; the services they started
# leave with their bus.
stop_buses() {
    local bus
    for bus in "${buses[@]}"; do
        kill "$bus" 2>/dev/null && { wait "$bus" 2>/dev/null || true; }
    done
    buses=()
}
