# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""What the web edition's browser tests share: a browser of their own in the
engine that SARVELO_ENGINE names (chromium, firefox or webkit; a new empty
profile, its own ports and, where it needs one, its own display), a small web
server of their own on a free port, the window's description as the page
should follow it, and a wait that fails saying what never came.

Every engine's browser offers the same methods (Browser below); each engine's
module says how it does them. The build folder (build-web/) is given by the
SARVELO_WEB_BUILD environment variable, the source folder by SARVELO_SOURCE.
"""
import base64
import functools
import http.server
import itertools
import os
import shutil
import sys
import threading
import time
import unittest
import xml.etree.ElementTree as ElementTree

from selenium.webdriver.common.keys import Keys

_HERE = os.path.dirname(os.path.abspath(__file__))
for _folder in ("testing", "web", "ui"):
    sys.path.insert(0, os.path.join(_HERE, "..", "..", _folder))
import formgeometry  # noqa: E402
import toolkitdefaults  # noqa: E402
from layouts import name_fields  # noqa: E402
from makepage import read_ui  # noqa: E402

# What a field keeps, in UTF-16 units.
TYPING_LIMIT = toolkitdefaults.TYPING_LIMIT

BUILD = os.environ.get("SARVELO_WEB_BUILD", "build-web")
SOURCE = os.environ.get("SARVELO_SOURCE", ".")
SINGLE_FILE = os.path.abspath(os.path.join(BUILD, "sarvelo.html"))
SITE = os.path.abspath(os.path.join(BUILD, "site"))
# The engines every browser test runs in; web/tests/CMakeLists.txt reads them
# from this line.
ENGINES = ("chromium", "firefox", "webkit")
ENGINE = os.environ.get("SARVELO_ENGINE", "chromium")


# Collects the Content-Security-Policy violations that a page reports.
WATCH_VIOLATIONS = """
window.sarveloViolations = [];
document.addEventListener('securitypolicyviolation',
    (e) => window.sarveloViolations.push(e.violatedDirective + ' ' + e.blockedURI));
"""

MODIFIERS = (Keys.SHIFT, Keys.CONTROL, Keys.ALT, Keys.META)


class NotInThisEngine(Exception):
    """What a browser's driver cannot do in this engine."""


def note(what):
    """Says what a test leaves out in this engine, in the test's output."""
    print(f"note ({ENGINE}): {what}", flush=True)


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


# The name fields, as the page derives them from their captions, first name
# first.
NAME_FIELDS = name_fields(read_ui(os.path.join(SOURCE, "ui", "unit1.ui"))["controls"])
# The fields that show the cross: every edit field of the window's
# description but the names', by number, as the core orders them.
DISPLAY_FIELDS = sorted((name for name, (kind, *_) in form_description()[0].items()
                         if kind == "TEdit" and name not in NAME_FIELDS),
                        key=lambda name: int(name[len("Edit"):]))
# The form's window, in CSS pixels.
FORM_SIZE = (formgeometry.WIDTH, formgeometry.HEIGHT)


def key_strokes(keys):
    """Keys as WebDriver's element send keys reads them: a modifier stays down
    until Keys.NULL or the end, every other key is pressed and released.
    Gives ("keyDown" | "keyUp", key) pairs."""
    held, strokes = [], []
    for key in keys:
        if key == Keys.NULL:
            strokes += [("keyUp", k) for k in reversed(held)]
            held = []
        elif key in MODIFIERS:
            if key not in held:
                held.append(key)
                strokes.append(("keyDown", key))
        else:
            strokes += [("keyDown", key), ("keyUp", key)]
    return strokes + [("keyUp", k) for k in reversed(held)]


class Browser:
    """One browser with a profile of its own, for one test file. An engine's
    class gives navigate, js, console_entries, the input methods and the
    views; this class builds the tests' methods on them. Each engine's
    browser takes the viewport's width and height, a preload script, run
    before the page's own scripts on every page, and whether its driver's
    commands wait for a page to have loaded."""

    engine = None
    # Whether the accessibility tree that the driver reads names a label by
    # its text.
    labels_have_names = True
    markers = itertools.count(1)

    def __init__(self):
        self.pending_console = []

    # What every engine gives.
    def navigate(self, url):
        raise NotImplementedError

    def js(self, script, *arguments):
        """Runs script as a function's body with arguments, and returns what
        it returns (awaited, if it is a promise)."""
        raise NotImplementedError

    def console_entries(self):
        """The console messages that arrived since the last call, as text."""
        raise NotImplementedError

    def type(self, keys):
        """Real key events into the focused element; keys as Selenium's Keys
        write them (a modifier held until Keys.NULL)."""
        raise NotImplementedError

    def click(self, name):
        """A real mouse click in the middle of the element with this id."""
        raise NotImplementedError

    def copy(self, text):
        """Puts text on the clipboard, for a paste by keys."""
        raise NotImplementedError

    def requests(self):
        """The URLs that the pages requested since the last call."""
        raise NotImplementedError

    def set_viewport(self, width, height, scale=1, mobile=False, touch=False):
        """The page's viewport in CSS pixels, the device's pixel ratio, and
        whether the browser is a phone's (the meta viewport applies) with
        touch."""
        raise NotImplementedError

    def clear_viewport(self):
        raise NotImplementedError

    def tap(self, x, y):
        """A touch at (x, y) of the visual viewport, in CSS pixels."""
        raise NotInThisEngine("a touch")

    def screenshot(self):
        """The viewport as PNG bytes."""
        raise NotImplementedError

    def locate_accessible(self, name=None, role=None):
        """The ids of the elements that the engine's accessibility tree gives
        this name and role, sorted."""
        raise NotInThisEngine("the accessibility tree")

    def document_name(self):
        """The accessible name of the page itself."""
        raise NotInThisEngine("the document's accessible name")

    def manifest_errors(self):
        """What the browser finds wrong with the web-app manifest and the
        page's installability."""
        raise NotInThisEngine("the browser's reading of the manifest")

    def compose(self, preedit):
        """An input method's uncommitted text in the focused field."""
        raise NotInThisEngine("an input method's composition")

    def commit(self, text):
        """The input method's text committed."""
        raise NotInThisEngine("an input method's composition")

    def set_color_scheme(self, scheme):
        """The system's colour scheme as the page sees it: "light" or
        "dark"."""
        raise NotInThisEngine("a dark system")

    def set_forced_colours(self, active):
        """Whether the system forces its own colours on pages, as a high
        contrast theme does."""
        raise NotInThisEngine("forced colours")

    def close(self):
        raise NotImplementedError

    # The tests' methods.
    def cdp(self, command, **parameters):
        """The DevTools commands that tests use for views and touch, done in
        this engine's own way; Chromium's class sends every command as it is."""
        touch = getattr(self, "emulated_touch", False)
        if command == "Emulation.setDeviceMetricsOverride":
            self.set_viewport(parameters["width"], parameters["height"],
                              parameters.get("deviceScaleFactor") or 1,
                              parameters.get("mobile", False), touch)
        elif command == "Emulation.clearDeviceMetricsOverride":
            self.clear_viewport()
        elif command == "Emulation.setTouchEmulationEnabled":
            self.emulated_touch = parameters["enabled"]
        elif command == "Emulation.setEmulatedMedia":
            for feature in parameters.get("features", []):
                if feature["name"] != "prefers-color-scheme":
                    raise NotInThisEngine(f"the media feature {feature['name']}")
                self.set_color_scheme(feature["value"] or "light")
        elif command == "Input.dispatchTouchEvent":
            if parameters["type"] == "touchStart":
                point = parameters["touchPoints"][0]
                self.tap(point["x"], point["y"])
        elif command == "Page.captureScreenshot":
            return {"data": base64.b64encode(self.screenshot()).decode()}
        else:
            raise NotInThisEngine(f"the DevTools command {command}")
        return {}

    def open(self, url, first_field=NAME_FIELDS[0]):
        """Opens the page and waits until its first field has the focus."""
        self.navigate(url)
        wait_until(lambda: self.js("return document.activeElement && document.activeElement.id")
                   == first_field, f"the focus in {first_field} of {url}")

    def tap_element(self, name):
        """A finger's tap in the middle of the element with this id, as it is
        shown in the visual viewport."""
        x, y = self.js("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                       "const v = visualViewport;"
                       "return [(r.left + r.width / 2 - v.offsetLeft) * v.scale,"
                       " (r.top + r.height / 2 - v.offsetTop) * v.scale]", name)
        self.tap(x, y)

    def value(self, name):
        return self.js("return document.getElementById(arguments[0]).value", name)

    def values(self, names=DISPLAY_FIELDS):
        return self.js("return arguments[0].map((n) => document.getElementById(n).value)", names)

    def wait_for_value(self, name, expected, what=None):
        wait_until(lambda: self.value(name) == expected,
                   what or f"{name} showing {expected!r} (it shows {self.value(name)[:40]!r})")

    def console(self):
        """The console messages since the last call. A message of this call's
        own is logged first and must arrive, so that an empty answer means
        that the page was silent, not that the capture was deaf."""
        marker = f"sarvelo-console-check-{next(self.markers)}"
        self.js("console.info(arguments[0])", marker)

        def arrived():
            self.pending_console += self.console_entries()
            return any(marker in entry for entry in self.pending_console)

        wait_until(arrived, f"the console message {marker} in the {self.engine} console")
        entries = [e for e in self.pending_console if "sarvelo-console-check-" not in e]
        self.pending_console = []
        return entries

    def violations(self):
        return self.js("return window.sarveloViolations || []")

    def selection(self, name):
        return self.js("const f = document.getElementById(arguments[0]);"
                       "return [f.selectionStart, f.selectionEnd]", name)

    def focused(self):
        return self.js("return document.activeElement && document.activeElement.id")


class RestartingBrowser(Browser):
    """An engine's browser that runs as a process of this class's own, on a
    display of its own when it needs one, and is stopped and started again
    (stop) where a setting takes effect only at its start."""

    profile = None
    display = None

    def stop(self):
        raise NotImplementedError

    def close(self):
        try:
            self.stop()
        finally:
            if self.display:
                self.display.close()
            shutil.rmtree(self.profile, ignore_errors=True)


def start_browser(engine=ENGINE, **options):
    """A browser of the engine, started; an engine that cannot start raises."""
    if engine == "chromium":
        from chromium import Chromium
        return Chromium(**options)
    if engine == "firefox":
        from firefox import Firefox
        return Firefox(**options)
    if engine == "webkit":
        from webkit import WebKit
        return WebKit(**options)
    raise ValueError(f"no engine {engine!r}; the engines are {', '.join(ENGINES)}")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


class Server:
    """Serves a folder on 127.0.0.1 on a free port, until stopped."""

    def __init__(self, folder, handler=QuietHandler):
        handler = functools.partial(handler, directory=folder)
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
    """Tests that share one browser of their own, started once for the file,
    in the engine that SARVELO_ENGINE names."""

    @classmethod
    def setUpClass(cls):
        cls.browser = start_browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
