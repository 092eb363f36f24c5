# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""What the web edition's browser tests share: a headless Chromium of their
own (a new empty profile, ports that Chromium and chromedriver choose), a
small web server of their own on a free port, the window's description as the
page should follow it, and a wait that fails saying what never came.

The build folder (build-web/) is given by the SARVELO_WEB_BUILD environment
variable, the source folder by SARVELO_SOURCE.
"""
import functools
import json
import http.server
import os
import shutil
import tempfile
import threading
import time
import unittest
import xml.etree.ElementTree as ElementTree

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By

BUILD = os.environ.get("SARVELO_WEB_BUILD", "build-web")
SOURCE = os.environ.get("SARVELO_SOURCE", ".")
SINGLE_FILE = os.path.abspath(os.path.join(BUILD, "sarvelo.html"))
SITE = os.path.abspath(os.path.join(BUILD, "site"))

# Debian's Chromium, run by root in a closed network: no sandbox (it needs a
# user namespace that root's Chromium refuses), and none of the background
# connections that the network would refuse.
CHROMIUM = "/usr/lib/chromium/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--disable-default-apps", "--disable-extensions", "--lang=sk"]

# The display fields of the cross, in the core's order.
DISPLAY_FIELDS = ["Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10",
                  "Edit11", "Edit12", "Edit13", "Edit14", "Edit16", "Edit17", "Edit18"]

# Collects the Content-Security-Policy violations that a page reports.
WATCH_VIOLATIONS = """
window.sarveloViolations = [];
document.addEventListener('securitypolicyviolation',
    (e) => window.sarveloViolations.push(e.violatedDirective + ' ' + e.blockedURI));
"""


def wait_until(condition, what, timeout=30.0):
    """Polls condition until it gives a true value, which it returns."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"{what} never came within {timeout} s")
        time.sleep(0.02)


def form_description():
    """The window's controls from ui/unit1.ui: name -> (kind, x, y, width,
    height), in creation order, and the tab order."""
    root = ElementTree.parse(os.path.join(SOURCE, "ui", "unit1.ui")).getroot()
    controls = {}
    for widget in root.find("widget").findall("widget"):
        rect = widget.find("property[@name='geometry']/rect")
        controls[widget.get("name")] = (widget.get("class"),) + tuple(
            int(rect.find(key).text) for key in ("x", "y", "width", "height"))
    tab_order = [stop.text for stop in root.findall("tabstops/tabstop")]
    return controls, tab_order


class Browser:
    """One headless Chromium with a profile of its own, for one test file."""

    def __init__(self, width=800, height=600):
        self.profile = tempfile.mkdtemp(prefix="sarvelo-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in FLAGS + [f"--user-data-dir={self.profile}", f"--window-size={width},{height}"]:
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        try:
            self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        except Exception:
            shutil.rmtree(self.profile, ignore_errors=True)
            raise
        # Generous, for a busy machine: they only matter when something fails.
        self.driver.set_script_timeout(120)
        self.driver.set_page_load_timeout(60)
        self.cdp("Page.addScriptToEvaluateOnNewDocument", source=WATCH_VIOLATIONS)

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def open(self, url, first_field="Edit1"):
        """Opens the page and waits until its first field has the focus."""
        self.driver.get(url)
        wait_until(lambda: self.js("return document.activeElement.id") == first_field,
                   f"the focus in {first_field} of {url}")

    def set_viewport(self, width, height):
        """Sizes the window so that the page's viewport is width by height
        CSS pixels, as a phone's screen is: the window's frame and bars take
        what they take."""
        def viewport():
            return self.js("return [innerWidth, innerHeight]")
        for _ in range(3):
            shown = viewport()
            if shown == [width, height]:
                return
            rect = self.driver.get_window_rect()
            self.driver.set_window_rect(width=rect["width"] + width - shown[0],
                                        height=rect["height"] + height - shown[1])
        wait_until(lambda: viewport() == [width, height],
                   f"a viewport of {width} x {height} (it is {viewport()})")

    def tap(self, name):
        """A finger's tap in the middle of the element of that id."""
        tap = ActionBuilder(self.driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
        tap.pointer_action.move_to(self.driver.find_element(By.ID, name))
        tap.pointer_action.pointer_down().pointer_up()
        tap.perform()

    def value(self, name):
        return self.js("return document.getElementById(arguments[0]).value", name)

    def values(self, names=DISPLAY_FIELDS):
        return self.js("return arguments[0].map((n) => document.getElementById(n).value)", names)

    def wait_for_value(self, name, expected, what=None):
        wait_until(lambda: self.value(name) == expected,
                   what or f"{name} showing {expected!r} (it shows {self.value(name)[:40]!r})")

    def console(self):
        """The console messages since the last call."""
        return [entry for entry in self.driver.get_log("browser")]

    def requests(self):
        """The URLs that the pages requested since the last call."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls

    def violations(self):
        return self.js("return window.sarveloViolations || []")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


class Server:
    """Serves a folder on 127.0.0.1 on a free port, until stopped."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.origin = f"http://127.0.0.1:{self.httpd.server_address[1]}"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.thread.join()
            self.httpd = None


class BrowserTestCase(unittest.TestCase):
    """Tests that share one browser of their own, started once for the file."""

    @classmethod
    def setUpClass(cls):
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
