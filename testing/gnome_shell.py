#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Drives a GNOME Shell on its session bus (DBUS_SESSION_BUS_ADDRESS) from a
test, as a person at its screen would be seen and heard:

  gnome_shell.py screenshot FILE    the whole screen into the PNG FILE
  gnome_shell.py keys KEY...        presses and releases each KEY in turn: a
                                    key's name (Tab, Escape, ctrl+v) or a text,
                                    typed letter by letter

Keys go through mutter's remote desktop interface, as a remote desktop
client's do. The shell takes screenshots only for a few callers, which it
knows by their bus names; this one takes the name of GNOME's screenshot tool.
"""

import contextlib
import sys
import time

from gi.repository import Gio, GLib

KEYSYMS = {
    "Tab": 0xFF09,
    "Return": 0xFF0D,
    "Escape": 0xFF1B,
    "BackSpace": 0xFF08,
    "Insert": 0xFF63,
    "shift": 0xFFE1,
    "ctrl": 0xFFE3,
    "alt": 0xFFE9,
    "F4": 0xFFC1,
}
# GNOME Shell under a loaded machine can take more than 10 s for a
# screenshot.
TIMEOUT_MS = 30000
# Between two keys, as a fast typist's: a client that is busy still sees them
# one by one.
KEY_GAP_S = 0.04


def call(bus, name, path, interface, method, args=None, reply=None):
    return bus.call_sync(name, path, interface, method, args,
                         GLib.VariantType(reply) if reply else None,
                         Gio.DBusCallFlags.NONE, TIMEOUT_MS, None)


def screenshot(bus, filename):
    call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
         "RequestName", GLib.Variant("(su)", ("org.gnome.Screenshot", 4)))
    done, _ = call(bus, "org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                   "org.gnome.Shell.Screenshot", "Screenshot",
                   GLib.Variant("(bbs)", (False, False, filename)), "(bs)").unpack()
    return done


def keysyms_of(key):
    """The keysyms pressed together for one KEY: its modifiers', then its own."""
    if key in KEYSYMS:
        return [KEYSYMS[key]]
    if "+" in key:
        *modifiers, last = key.split("+")
        return [KEYSYMS[m] for m in modifiers] + (keysyms_of(last) or [ord(last)])
    return None


@contextlib.contextmanager
def remote_keyboard(bus):
    """A remote desktop session of mutter's, whose keyboard the seat has taken
    in; gives a function KEY(KEYSYM, DOWN) that presses or releases a key.
    The seat has a keyboard for as long as the session runs."""
    mutter = "org.gnome.Mutter.RemoteDesktop"
    session = call(bus, mutter, "/org/gnome/Mutter/RemoteDesktop", mutter,
                   "CreateSession", reply="(o)").unpack()[0]
    interface = mutter + ".Session"

    def key(keysym, down):
        call(bus, mutter, session, interface, "NotifyKeyboardKeysym",
             GLib.Variant("(ub)", (keysym, down)))

    call(bus, mutter, session, interface, "Start")
    try:
        # Each session's keyboard is a new device, which misses the first key
        # it is given while the seat takes it in: Shift alone is that key.
        for down in (True, False):
            key(KEYSYMS["shift"], down)
            time.sleep(KEY_GAP_S)
        yield key
    finally:
        call(bus, mutter, session, interface, "Stop")


def keys(bus, tokens):
    with remote_keyboard(bus) as key:
        for token in tokens:
            chords = [keysyms_of(token)] if keysyms_of(token) else [[ord(c)] for c in token]
            for chord in chords:
                for keysym in chord:
                    key(keysym, True)
                for keysym in reversed(chord):
                    key(keysym, False)
                time.sleep(KEY_GAP_S)
    return True


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    command, arguments = sys.argv[1], sys.argv[2:]
    if command == "screenshot" and len(arguments) == 1:
        return 0 if screenshot(bus, arguments[0]) else 1
    if command == "keys":
        return 0 if keys(bus, arguments) else 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    try:
        sys.exit(main())
    except GLib.Error as error:
        print(f"gnome_shell.py: {error.message}", file=sys.stderr)
        sys.exit(1)
