#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Runs a command with a private D-Bus session and the AT-SPI accessibility
# bus, as a screen reader's desktop has them, with Qt's bridge switched on.
# The session bus never starts the document portal (testing/dbus/session.conf).
#   testing/with-atspi.sh COMMAND [ARGS...]
set -euo pipefail
# shellcheck source=xwindow.sh
. "$(dirname "$0")/xwindow.sh"

if [ -z "${SARVELO_IN_DBUS_SESSION:-}" ]; then
    SARVELO_IN_DBUS_SESSION=1 exec dbus-run-session \
        --config-file="$(dirname "$0")/dbus/session.conf" -- "$0" "$@"
fi

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
trap 'kill $launcher 2>/dev/null || true' EXIT
bus_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true
}
poll 20 bus_up || { echo "with-atspi: the AT-SPI bus never came up" >&2; exit 1; }
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
