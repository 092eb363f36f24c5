#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Runs a command on a headless GNOME Shell (DBUS_SESSION_BUS_ADDRESS) whose
seat has a keyboard for as long as the command runs, as a desktop's seat has:

  gnome_keyboard.py COMMAND [ARGS...]

The headless shell's seat has a keyboard only while a remote desktop session
sends keys, and without one no window has the keyboard focus, which mutter's
clipboard follows. One session is held here (testing/gnome_shell.py's, its
keyboard taken in as for any keys), and stopped when the command ends, whose
exit code this gives."""

import subprocess
import sys

from gi.repository import Gio, GLib

from gnome_shell import remote_keyboard


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    with remote_keyboard(bus):
        return subprocess.run(sys.argv[1:]).returncode


if __name__ == "__main__":
    try:
        sys.exit(main())
    except GLib.Error as error:
        print(f"gnome_keyboard.py: {error.message}", file=sys.stderr)
        sys.exit(1)
