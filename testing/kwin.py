#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Asks a KWin on its session bus (DBUS_SESSION_BUS_ADDRESS) what a test
needs to see:

  kwin.py ready              whether KWin's screenshot interface is there
  kwin.py screenshot FILE    the whole screen into the PNG FILE
  kwin.py window APP_ID      "X Y WIDTH HEIGHT" of what the program draws
                             (on Wayland its surface, the client area where
                             KWin draws the frame), then of the frame, of the
                             window whose desktop file or resource class is
                             APP_ID; fails without one
  kwin.py close APP_ID       closes that window as its close button does;
                             fails without one

The screenshot interface opens to every caller where KWin runs with
KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1. The window's geometry comes from a
KWin script that hands it back over the bus.
"""

import json
import os
import subprocess
import sys
import tempfile

from gi.repository import Gio, GLib

TIMEOUT_MS = 20000
PROBE_PATH = "/probe"
PROBE_XML = """<node><interface name="sk.sarvelo.Probe">
<method name="Report"><arg type="s" direction="in"/></method>
</interface></node>"""
# The script's answer: every window's app id, class and both rectangles.
SCRIPT = """
var found = [];
var clients = workspace.clientList();
for (var i = 0; i < clients.length; i++) {
    var c = clients[i];
    var b = c.bufferGeometry, f = c.frameGeometry;
    found.push({ desktop: c.desktopFileName, resource: c.resourceClass,
                 buffer: [b.x, b.y, b.width, b.height], frame: [f.x, f.y, f.width, f.height] });
}
callDBus("%s", "%s", "sk.sarvelo.Probe", "Report", JSON.stringify(found));
"""
# Closes the windows of an app id or class, and reports how many.
CLOSE_SCRIPT = """
var closed = 0;
var clients = workspace.clientList();
for (var i = 0; i < clients.length; i++) {
    var c = clients[i];
    if (c.desktopFileName == "%s" || c.resourceClass == "%s") {
        c.closeWindow();
        closed++;
    }
}
callDBus("%s", "%s", "sk.sarvelo.Probe", "Report", JSON.stringify(closed));
"""


def call(bus, path, interface, method, args=None, reply=None, fds=None, name="org.kde.KWin"):
    if fds is not None:
        result, _ = bus.call_with_unix_fd_list_sync(
            name, path, interface, method, args, GLib.VariantType(reply),
            Gio.DBusCallFlags.NONE, TIMEOUT_MS, fds, None)
        return result
    return bus.call_sync(name, path, interface, method, args,
                         GLib.VariantType(reply) if reply else None,
                         Gio.DBusCallFlags.NONE, TIMEOUT_MS, None)


def screenshot(bus, filename):
    reader, writer = os.pipe()
    fds = Gio.UnixFDList.new()
    fds.append(writer)
    os.close(writer)
    info = call(bus, "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2",
                "CaptureWorkspace", GLib.Variant("(a{sv}h)", ({}, 0)), "(a{sv})",
                fds).unpack()[0]
    # The list keeps its own copy of the pipe's end open: read exactly the
    # image, not until the end of the pipe.
    size = info["stride"] * info["height"]
    data = bytearray()
    while len(data) < size:
        chunk = os.read(reader, size - len(data))
        if not chunk:
            break
        data += chunk
    if len(data) < size or info["stride"] != 4 * info["width"]:
        return False
    # KWin's format 5 or 6 (Qt's ARGB32, premultiplied or not) are BGRA bytes
    # on a little-endian machine; KWin's screen is opaque either way.
    subprocess.run(["convert", "-size", f"{info['width']}x{info['height']}", "-depth", "8",
                    "bgra:-", "-alpha", "off", filename], input=bytes(data), check=True)
    return True


def run_script(bus, script_text):
    """Runs a KWin script that reports one JSON value back; returns it."""
    answer = []
    loop = GLib.MainLoop()

    def report(_bus, _sender, _path, _interface, _method, args, invocation):
        answer.append(args.unpack()[0])
        invocation.return_value(None)
        loop.quit()

    node = Gio.DBusNodeInfo.new_for_xml(PROBE_XML)
    registration = bus.register_object(PROBE_PATH, node.interfaces[0], report, None, None)
    with tempfile.NamedTemporaryFile("w", suffix=".js") as script:
        script.write(script_text)
        script.flush()
        plugin = f"sarvelo-probe-{os.getpid()}"
        call(bus, "/Scripting", "org.kde.kwin.Scripting", "loadScript",
             GLib.Variant("(ss)", (script.name, plugin)), "(i)")
        try:
            # Runs the scripts loaded and not yet running: this one.
            call(bus, "/Scripting", "org.kde.kwin.Scripting", "start")
            GLib.timeout_add(TIMEOUT_MS, loop.quit)
            loop.run()
        finally:
            call(bus, "/Scripting", "org.kde.kwin.Scripting", "unloadScript",
                 GLib.Variant("(s)", (plugin,)), "(b)")
    bus.unregister_object(registration)
    return json.loads(answer[0]) if answer else None


def window(bus, app_id):
    script = SCRIPT % (bus.get_unique_name(), PROBE_PATH)
    for found in run_script(bus, script) or []:
        if app_id in (found["desktop"], found["resource"]) and found["buffer"][2] > 0:
            print(*[round(v) for v in found["buffer"] + found["frame"]])
            return True
    return False


def close(bus, app_id):
    script = CLOSE_SCRIPT % (app_id, app_id, bus.get_unique_name(), PROBE_PATH)
    return bool(run_script(bus, script))


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    command, arguments = sys.argv[1], sys.argv[2:]
    if command == "ready" and not arguments:
        call(bus, "/org/kde/KWin/ScreenShot2", "org.freedesktop.DBus.Properties", "Get",
             GLib.Variant("(ss)", ("org.kde.KWin.ScreenShot2", "Version")), "(v)")
        return 0
    if command == "screenshot" and len(arguments) == 1:
        return 0 if screenshot(bus, arguments[0]) else 1
    if command == "window" and len(arguments) == 1:
        return 0 if window(bus, arguments[0]) else 1
    if command == "close" and len(arguments) == 1:
        return 0 if close(bus, arguments[0]) else 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    try:
        sys.exit(main())
    except GLib.Error as error:
        print(f"kwin.py: {error.message}", file=sys.stderr)
        sys.exit(1)
