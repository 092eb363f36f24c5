#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Runs a command on a headless GNOME Shell (DBUS_SESSION_BUS_ADDRESS) whose
seat has a keyboard for as long as the command runs, as a desktop's seat has:

  gnome_keyboard.py COMMAND [ARGS...]

The headless shell's seat has a keyboard only while a remote desktop session
sends keys (testing/gnome_shell.py), and without one no window has the
keyboard focus, which mutter's clipboard follows. One session is held here,
its keyboard made with a press of Shift, and stopped when the command ends,
whose exit code this gives."""

import subprocess
import sys
import time

from gi.repository import Gio, GLib

from gnome_shell import KEY_GAP_S, KEYSYMS, call

MUTTER = "org.gnome.Mutter.RemoteDesktop"


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    session = call(bus, MUTTER, "/org/gnome/Mutter/RemoteDesktop", MUTTER, "CreateSession",
                   reply="(o)").unpack()[0]
    interface = MUTTER + ".Session"
    call(bus, MUTTER, session, interface, "Start")
    try:
        for down in (True, False):
            call(bus, MUTTER, session, interface, "NotifyKeyboardKeysym",
                 GLib.Variant("(ub)", (KEYSYMS["shift"], down)))
            time.sleep(KEY_GAP_S)
        return subprocess.run(sys.argv[1:]).returncode
    finally:
        call(bus, MUTTER, session, interface, "Stop")


if __name__ == "__main__":
    try:
        sys.exit(main())
    except GLib.Error as error:
        print(f"gnome_keyboard.py: {error.message}", file=sys.stderr)
        sys.exit(1)
