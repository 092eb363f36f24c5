# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""What the real Orca says of the page, in the engine that SARVELO_ENGINE
names, as a person who cannot see the screen hears it: "Jan", Tab, "Novak"
typed with real keys, one polite announcement of the last figures once
typing pauses, then every figure on Tab by its name, its role as Orca words
it and its whole value, once, and nothing of the field left. The browser
runs on Orca's own desktop (testing/orca.py), with its accessibility on.

WebKitGTK sends no event when the announcement's region changes, and Orca
43's script for it reads no live region, so that there the pause is only
checked to say nothing; and its text runs are empty, so that Orca reads a
field there by its name and role without the value (docs/platforms.md)."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "testing"))
from orca import FIGURES, OrcaDesktop, check_announced_once  # noqa: E402

from browser import ENGINE, SINGLE_FILE, note  # noqa: E402

ANNOUNCEMENT = "Súčet strán 37, Zložený súčet strán 10"
# Whether Orca hears the announcement in this engine.
ANNOUNCED = ENGINE != "webkit"

# A window that is all page, for WebKitGTK.
WEBKIT_WINDOW = """
import sys, gi
gi.require_version("Gtk", "3.0")
gi.require_version("WebKit2", "4.1")
from gi.repository import Gtk, WebKit2
window = Gtk.Window(title="Sarvelo")
window.set_default_size(900, 700)
view = WebKit2.WebView()
view.connect("notify::title", lambda view, _: window.set_title(view.get_title()))
window.add(view)
window.connect("destroy", Gtk.main_quit)
view.load_uri(sys.argv[1])
window.show_all()
Gtk.main()
"""


def browser_command(profile):
    page = "file://" + SINGLE_FILE
    if ENGINE == "chromium":
        return ["chromium", "--no-sandbox", "--force-renderer-accessibility", "--disable-gpu",
                "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--password-store=basic",
                f"--user-data-dir={profile}", "--lang=sk", "--window-size=900,700", page]
    if ENGINE == "firefox":
        with open(os.path.join(profile, "user.js"), "w") as out:
            for name, value in [("browser.shell.checkDefaultBrowser", "false"),
                                ("browser.aboutwelcome.enabled", "false"),
                                ("browser.startup.homepage_override.mstone", '"ignore"'),
                                ("datareporting.policy.dataSubmissionEnabled", "false"),
                                ("browser.safebrowsing.update.enabled", "false"),
                                ("network.connectivity-service.enabled", "false"),
                                ("network.captive-portal-service.enabled", "false"),
                                ("intl.accept_languages", '"sk"')]:
                out.write(f"user_pref({name!r}, {value});\n".replace("'", '"'))
        return ["firefox-esr", "--no-remote", "--new-instance", "--profile", profile, page]
    return [sys.executable, "-c", WEBKIT_WINDOW, page]


class OrcaReadsThePage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.profile = tempfile.mkdtemp(prefix="sarvelo-orca-browser-")
        cls.desktop = OrcaDesktop().__enter__()
        cls.browser = None
        try:
            desktop = cls.desktop
            mark = desktop.mark()
            cls.browser = subprocess.Popen(browser_command(cls.profile), env=desktop.env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                           start_new_session=True)
            desktop.activate(desktop.window("", seconds=60, pattern="^Sarvelo"))
            # The page puts the focus into the first field as it loads; Orca
            # reads the field, or only says that it is in focus mode there.
            desktop.until(mark, lambda said: any(said_.startswith("Kelu: entry") or
                                                 said_ == "Focus mode" for said_ in said),
                          f"Orca reading the page's first field in {ENGINE}", seconds=60, quiet=1)
            cls.typing_mark = desktop.mark()
            if ANNOUNCED:
                desktop.type("Jan\tNovak")
                cls.typed = desktop.until(cls.typing_mark, lambda said: ANNOUNCEMENT in said,
                                          f"the announcement of the new figures in {ENGINE}",
                                          seconds=30, quiet=1.5)
            else:
                # WebKitGTK reads the field that Tab reaches late, and Orca
                # drops the echo of a key typed while it reads: the surname
                # is typed once the field has been read. Then the last key's
                # echo, and quiet for longer than the pause before the
                # announcement and its words would take.
                desktop.type("Jan\t")
                desktop.until(cls.typing_mark, lambda said: any(
                    said_.startswith("Priezvisko: entry") for said_ in said),
                    f"Orca reading the surname's field in {ENGINE}", seconds=30, quiet=1)
                desktop.type("Novak")
                cls.typed = desktop.until(cls.typing_mark, lambda said: "k " in said,
                                          f"the echo of the last key typed in {ENGINE}",
                                          seconds=30, quiet=3)
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        if cls.browser:
            try:
                os.killpg(cls.browser.pid, 15)
            except ProcessLookupError:
                pass
            cls.browser.wait(10)
        cls.desktop.__exit__(None, None, None)
        shutil.rmtree(cls.profile, ignore_errors=True)

    def test_1_the_pause_announces_the_last_figures_once(self):
        if ANNOUNCED:
            check_announced_once(self, self.typed, ANNOUNCEMENT)
            return
        note("the announcement is not heard: the engine tells no change of the region")
        self.assertFalse([said for said in self.typed if "strán" in said], self.typed)

    def test_2_tab_says_every_figure_once_whole(self):
        # After the last figure, Tab leaves the page for the browser's own
        # controls; the names were read as they were typed into.
        for name, value in FIGURES:
            with self.subTest(field=name):
                heard = self.desktop.press("Tab", f"Orca reading {name}",
                                           lambda said, name=name: any(name in s for s in said))
                self.assertEqual(heard[0], "tab ")
                phrases = [f"{name} entry {value} selected."]
                if ENGINE == "webkit":
                    phrases.append(f"{name} entry selected.")
                said = [s for s in heard if s in phrases]
                self.assertEqual(len(said), 1, heard)
                if said[0] != phrases[0]:
                    note(f"Orca reads {name} without its value")
                # Chromium now and then tells the selection that Tab makes
                # before the focus, and Orca reads it on its own first: the
                # value and "selected", never a part of it. Nothing comes
                # after, of the field left or of this one.
                before = heard[1:heard.index(said[0])]
                self.assertLessEqual(set(before), {value, "selected"}, heard)
                self.assertEqual(heard[heard.index(said[0]) + 1:], [], heard)


if __name__ == "__main__":
    unittest.main()
