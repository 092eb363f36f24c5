#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""A bare WebKitGTK browser for WebKitWebDriver to drive: one window that is
all page, with no bars to hold it wide, the editing keys that a browser binds
(Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y), the tests' watch on the page's policy run
before the page's scripts, the console written to a file, and every request
the page makes written to another.
    webkitbrowser.py --profile=DIR --console=FILE --requests=FILE [--preload=FILE]"""
import argparse
import os
import pty
import threading

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
gi.require_version("WebKit2", "4.1")
from gi.repository import Gdk, Gtk, WebKit2  # noqa: E402

from browser import WATCH_VIOLATIONS  # noqa: E402


def arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--profile", required=True)
    parser.add_argument("--console", required=True)
    parser.add_argument("--requests", required=True)
    parser.add_argument("--preload", help="a script to run before every page's own")
    known, _ = parser.parse_known_args()
    return known


EDITING_KEYS = {
    (Gdk.KEY_z, Gdk.ModifierType.CONTROL_MASK): WebKit2.EDITING_COMMAND_UNDO,
    (Gdk.KEY_Z, Gdk.ModifierType.CONTROL_MASK | Gdk.ModifierType.SHIFT_MASK):
        WebKit2.EDITING_COMMAND_REDO,
    (Gdk.KEY_y, Gdk.ModifierType.CONTROL_MASK): WebKit2.EDITING_COMMAND_REDO,
}


def editing_key(view, event):
    modifiers = event.state & (Gdk.ModifierType.CONTROL_MASK | Gdk.ModifierType.SHIFT_MASK
                               | Gdk.ModifierType.MOD1_MASK)
    command = EDITING_KEYS.get((event.keyval, modifiers))
    if command is None:
        return False
    view.execute_editing_command(command)
    return True


def copy_lines(terminal, path):
    with open(path, "ab", buffering=0) as console:
        while True:
            try:
                data = os.read(terminal, 65536)
            except OSError:
                return
            if not data:
                return
            console.write(data.replace(b"\r\n", b"\n"))


def main():
    options = arguments()
    # The web processes inherit this standard error, where WebKit writes
    # every console message ("CONSOLE LEVEL text"): a terminal, so that each
    # line comes as it is written, copied to the console file.
    terminal, standard_output = pty.openpty()
    os.dup2(standard_output, 1)
    os.dup2(standard_output, 2)
    threading.Thread(target=copy_lines, args=(terminal, options.console), daemon=True).start()
    requests = open(options.requests, "a", buffering=1, encoding="utf-8")

    data = WebKit2.WebsiteDataManager(
        base_data_directory=os.path.join(options.profile, "data"),
        base_cache_directory=os.path.join(options.profile, "cache"))
    context = WebKit2.WebContext.new_with_website_data_manager(data)
    context.set_automation_allowed(True)
    context.set_preferred_languages(["sk"])
    settings = WebKit2.Settings()
    settings.set_enable_write_console_messages_to_stdout(True)
    # A script's copy, which a test uses to fill the clipboard.
    settings.set_javascript_can_access_clipboard(True)
    settings.set_hardware_acceleration_policy(WebKit2.HardwareAccelerationPolicy.NEVER)

    scripts = WebKit2.UserContentManager()
    preloads = [WATCH_VIOLATIONS]
    if options.preload:
        with open(options.preload, encoding="utf-8") as preload:
            preloads.append(preload.read())
    for source in preloads:
        scripts.add_script(WebKit2.UserScript(
            "(() => {" + source + "})();", WebKit2.UserContentInjectedFrames.ALL_FRAMES,
            WebKit2.UserScriptInjectionTime.START, None, None))

    def create_view(session):
        view = WebKit2.WebView(web_context=context, settings=settings,
                               user_content_manager=scripts, is_controlled_by_automation=True)
        view.connect("key-press-event", editing_key)
        view.connect("resource-load-started",
                     lambda view, resource, request: requests.write(request.get_uri() + "\n"))
        window = Gtk.Window()
        window.set_default_size(800, 600)
        window.add(view)
        # The driver's close of the window, and the end of the session.
        view.connect("close", lambda view: window.destroy())
        window.connect("destroy", lambda window: Gtk.main_quit())
        window.show_all()
        return view

    def automation_started(context, session):
        info = WebKit2.ApplicationInfo()
        info.set_name("sarvelo-webkit")
        info.set_version(1, 0, 0)
        session.set_application_info(info)
        session.connect("create-web-view", create_view)

    context.connect("automation-started", automation_started)
    Gtk.main()


if __name__ == "__main__":
    main()
