#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Starts the real program with a D-Bus session bus that accepts connections
# and never answers, and checks that the window still comes up and closes
# with exit code 0.
#   testing/with-xvfb.sh e2e_silentbus.sh path/to/sarvelo
set -euo pipefail
# shellcheck source=../../../testing/checks.sh
. "$(dirname "$0")/../../../testing/checks.sh"
# shellcheck source=../../../testing/xwindow.sh
. "$(dirname "$0")/../../../testing/xwindow.sh"
program=$1
start_test

# A listener that takes every connection and says nothing.
python3 -c '
import socket, sys
listener = socket.socket(socket.AF_UNIX)
listener.bind(sys.argv[1])
listener.listen(16)
held = []
while True:
    held.append(listener.accept()[0])
' "$work/bus" &
also_stop+=($!)
poll 30 test -S "$work/bus" || { echo "FAIL: the silent bus never came up"; exit 1; }

DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus" "$program" >"$work/sarvelo.log" 2>&1 &
app=$!
if ! window=$(wait_for_window Sarvelo); then
    echo "FAIL: no window with a session bus that never answers"
    cat "$work/sarvelo.log"
    exit 1
fi
passed "the window came up"

activate_window "$window" && xdotool key alt+F4
check_ended "$app" "$work/sarvelo.log" "Alt+F4"
report_checks
