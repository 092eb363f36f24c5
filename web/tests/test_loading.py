# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""However slowly the page loads, once the user has moved the focus nothing
in the page moves it back: the page is served with its scripts held back
until the user has clicked or tabbed into the surname field, with the CPU
throttled where the engine can throttle it; the focus then stays there, the
first keystroke gives the figures, and Tab goes on from there."""
import os
import threading
import unittest

from selenium.webdriver.common.keys import Keys

from browser import SINGLE_FILE, BrowserTestCase, NotInThisEngine, QuietHandler, Server, \
    note, start_browser, wait_until

# How much slower the CPU runs, where the engine can slow it.
THROTTLE = 20
# Where the page is held: the fields are there, the scripts are not.
HELD_BEFORE = b'<script type="application/octet-stream"'

# Every field that takes the focus, in order, from the first script on.
WATCH_FOCUS = """
window.sarveloFocus = [];
document.addEventListener('focusin', (event) => window.sarveloFocus.push(event.target.id), true);
"""


class HeldPage(QuietHandler):
    """Serves the page in one file, its scripts only once released."""

    released = None
    page = b""

    def do_GET(self):
        head, rest = self.page.split(HELD_BEFORE, 1)
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(self.page)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(head)
        self.wfile.flush()
        if self.released.wait(120):
            self.wfile.write(HELD_BEFORE + rest)


def click_into(browser):
    browser.click("Edit2")


def tab_into(browser):
    # From wherever the focus is, as a user walks on to the surname field.
    for _ in range(3):
        if browser.focused() == "Edit2":
            return
        browser.type(Keys.TAB)
        wait_until(lambda: browser.focused() in ("Edit1", "Edit2"), "the focus in a name field")


class FocusWhileLoading(BrowserTestCase):
    @classmethod
    def setUpClass(cls):
        # The user acts while the page is still loading.
        cls.browser = start_browser(wait_for_load=False)
        with open(SINGLE_FILE, "rb") as page:
            HeldPage.page = page.read()
        cls.server = Server(os.path.dirname(SINGLE_FILE), HeldPage)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        super().tearDownClass()

    def setUp(self):
        try:
            self.browser.cdp("Emulation.setCPUThrottlingRate", rate=THROTTLE)
            self.addCleanup(self.browser.cdp, "Emulation.setCPUThrottlingRate", rate=1)
        except NotInThisEngine:
            note("the driver cannot throttle the CPU: the page's scripts are held back alone")

    def page_says(self, script):
        """What script gives in the page that is there, or None while the
        page goes (a driver may refuse a script in a page that unloads)."""
        try:
            return self.browser.js(script)
        except Exception:  # noqa: BLE001 - each driver says it its own way
            return None

    def test_the_focus_stays_where_the_user_put_it(self):
        for what, move in (("a click", click_into), ("Tab", tab_into)):
            with self.subTest(moved_by=what):
                HeldPage.released = threading.Event()
                self.addCleanup(HeldPage.released.set)
                self.browser.navigate("about:blank")
                wait_until(lambda: self.page_says("return location.href === 'about:blank'"),
                           "an empty page")
                self.browser.js("location.href = arguments[0]", self.server.origin + "/held.html")
                wait_until(lambda: self.page_says(
                    "const field = document.getElementById('Edit2');"
                    "return !!field && field.getBoundingClientRect().width > 0"
                    " && !document.getElementById('SarveloWasm')"), "the held page's fields")
                self.browser.js(WATCH_FOCUS)
                move(self.browser)
                wait_until(lambda: self.browser.focused() == "Edit2", f"the focus in Edit2 by {what}")
                HeldPage.released.set()
                self.browser.type("N")
                self.browser.wait_for_value("Edit6", "5", "the figures of N, once the page has loaded")
                self.browser.type(Keys.TAB)
                wait_until(lambda: self.browser.focused() == "Edit3", "the focus in Edit3 after Tab")
                moves = self.browser.js("return window.sarveloFocus")
                self.assertEqual(moves[moves.index("Edit2"):], ["Edit2", "Edit3"], moves)


if __name__ == "__main__":
    unittest.main()
