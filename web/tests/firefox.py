# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Debian's Firefox ESR on an X display of its own, driven over WebDriver
BiDi, which Firefox serves itself on a port that it chooses and names on its
standard error. Headless Firefox never has the focus, and without it Tab
places the caret instead of selecting the field's text; one real click on
its window gives it the focus."""
import base64
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading

from bidi import Bidi
from browser import WATCH_VIOLATIONS, RestartingBrowser, key_strokes, wait_until
from display import Display

FIREFOX = "/usr/bin/firefox-esr"

# Firefox sets the preferences that automation needs itself; these are the
# page's language, the asynchronous clipboard for a script's copy, the clock's
# full precision for the benchmark, and no connections that the closed
# network would refuse.
PREFERENCES = {
    "intl.accept_languages": "sk",
    "dom.events.testing.asyncClipboard": True,
    "privacy.reduceTimerPrecision": False,
    "browser.safebrowsing.update.enabled": False,
    "network.connectivity-service.enabled": False,
    "network.captive-portal-service.enabled": False,
}
# A phone's Firefox: the meta viewport applies, and touch events exist.
PHONE_PREFERENCES = {
    "dom.meta-viewport.enabled": True,
    "dom.w3c_touch_events.enabled": 1,
}
# A touch screen's: the primary pointer, and every pointer, is coarse
# (pointer capabilities: 1 coarse, 2 fine, 4 hover).
TOUCH_PREFERENCES = {
    "ui.primaryPointerCapabilities": 1,
    "ui.allPointerCapabilities": 1,
}

# The tests' scripts run as a function's body; arguments and result travel
# as JSON, which keeps lone surrogates and long texts intact and small.
CALL = """async function (json) {
    const result = await (function () { %s }).apply(window, JSON.parse(json));
    return JSON.stringify(result === undefined ? null : result);
}"""


class Firefox(RestartingBrowser):
    engine = "firefox"

    def __init__(self, width=800, height=600, preload=None, wait_for_load=True):
        super().__init__()
        self.size = (width, height)
        # Its driver's scripts never wait for a page's load.
        del wait_for_load
        self.preloads = [WATCH_VIOLATIONS] + ([preload] if preload else [])
        self.profile = tempfile.mkdtemp(prefix="sarvelo-firefox-")
        self.process = None
        self.bidi = None
        self.display = None
        self.log = []
        self.urls = []
        self.lock = threading.Lock()
        self.driver = FirefoxDriver(self)
        try:
            self.display = Display()
            self.start(mobile=False)
        except Exception:
            self.close()
            raise

    def start(self, mobile, scheme="light", touch=False):
        """Starts Firefox on a new profile: one that Firefox has used opens
        its window again as it was left."""
        self.mobile = mobile
        self.scheme = scheme
        self.touch = touch
        shutil.rmtree(self.profile, ignore_errors=True)
        os.makedirs(self.profile)
        preferences = dict(PREFERENCES, **(PHONE_PREFERENCES if mobile else {}),
                           **(TOUCH_PREFERENCES if touch else {}))
        # The pages' colour scheme: 0 dark, 1 light.
        preferences["layout.css.prefers-color-scheme.content-override"] = int(scheme != "dark")
        with open(f"{self.profile}/user.js", "w", encoding="utf-8") as out:
            for name, value in preferences.items():
                out.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.process = subprocess.Popen(
            [FIREFOX, "--no-remote", "--new-instance", "--profile", self.profile,
             "--remote-debugging-port=0", "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
            text=True, errors="replace", env=self.display.environment())
        found = []
        threading.Thread(target=self.drain, args=(self.process.stderr, found), daemon=True).start()
        url = wait_until(lambda: found[0] if found else self.process.poll() is not None and "gone",
                         "Firefox's WebDriver BiDi address on its standard error", 90)
        if url == "gone":
            raise RuntimeError(f"Firefox ended with {self.process.returncode} before serving BiDi")
        self.bidi = Bidi(url + "/session")
        self.bidi.send("session.new", capabilities={})
        self.context = self.bidi.send("browsingContext.getTree")["contexts"][0]["context"]
        self.bidi.on("log.entryAdded", self.logged)
        self.bidi.on("network.beforeRequestSent", self.requested)
        self.bidi.send("session.subscribe", events=["log.entryAdded", "network.beforeRequestSent"])
        for script in self.preloads:
            self.bidi.send("script.addPreloadScript", functionDeclaration="() => {" + script + "}")
        if not mobile:
            self.resize(*self.size)
        self.display.click(*self.size_middle())
        wait_until(lambda: self.js("return document.hasFocus()"), "the focus in Firefox's window")

    def size_middle(self):
        """A point of the screen inside the page, below the browser's bars."""
        return self.size[0] // 2, self.size[1] // 2

    @staticmethod
    def drain(stream, found):
        for line in stream:
            match = re.search(r"WebDriver BiDi listening on (ws://\S+)", line)
            if match:
                found.append(match.group(1))

    def stop(self):
        if self.bidi:
            try:
                self.bidi.send("browser.close")
            except Exception:
                pass
            self.bidi.close()
            self.bidi = None
        if self.process:
            try:
                self.process.wait(30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            self.process.stderr.close()
            self.process = None

    def logged(self, entry):
        with self.lock:
            self.log.append(f"{entry.get('level')} {entry.get('text')}")

    def requested(self, event):
        with self.lock:
            self.urls.append(event["request"]["url"])

    def navigate(self, url):
        self.bidi.send("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def js(self, script, *arguments):
        answer = self.bidi.send(
            "script.callFunction", functionDeclaration=CALL % script,
            arguments=[{"type": "string", "value": json.dumps(arguments)}],
            target={"context": self.context}, awaitPromise=True, resultOwnership="none")
        if answer["type"] == "exception":
            details = answer["exceptionDetails"]
            raise RuntimeError(f"the script failed: {details.get('text')}")
        return json.loads(answer["result"]["value"])

    def console_entries(self):
        with self.lock:
            entries, self.log = self.log, []
        return entries

    def requests(self):
        with self.lock:
            urls, self.urls = self.urls, []
        return urls

    def actions(self, *sources):
        self.bidi.send("input.performActions", context=self.context, actions=list(sources))

    def type(self, keys):
        self.actions({"type": "key", "id": "keyboard",
                      "actions": [{"type": kind, "value": key} for kind, key in key_strokes(keys)]})

    def point(self, x, y, pointer_type):
        self.actions({"type": "pointer", "id": pointer_type, "parameters": {"pointerType": pointer_type},
                      "actions": [{"type": "pointerMove", "x": round(x), "y": round(y)},
                                  {"type": "pointerDown", "button": 0},
                                  {"type": "pointerUp", "button": 0}]})
        self.bidi.send("input.releaseActions", context=self.context)

    def click(self, name):
        x, y = self.js("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                       "return [r.left + r.width / 2, r.top + r.height / 2]", name)
        self.point(x, y, "mouse")

    def tap(self, x, y):
        # Firefox takes the point in the page's CSS pixels: the visual
        # viewport's, scaled back.
        scale, left, top = self.js(
            "return [visualViewport.scale, visualViewport.offsetLeft, visualViewport.offsetTop]")
        self.point(x / scale + left, y / scale + top, "touch")

    def copy(self, text):
        self.js("return navigator.clipboard.writeText(arguments[0])", text)

    def set_viewport(self, width, height, scale=1, mobile=False, touch=False):
        if (mobile, touch) != (self.mobile, self.touch):
            self.stop()
            self.start(mobile, self.scheme, touch)
        self.resize(width, height, scale)

    def set_color_scheme(self, scheme):
        if scheme != self.scheme:
            viewport = self.viewport
            self.stop()
            self.start(self.mobile, scheme, self.touch)
            self.resize(*viewport)

    def resize(self, width, height, scale=1):
        self.viewport = (width, height, scale)
        parameters = {"context": self.context, "viewport": {"width": width, "height": height},
                      "devicePixelRatio": scale}
        if not self.mobile:
            self.bidi.send("browsingContext.setViewport", **parameters)
            return
        # With the meta viewport, Firefox resizes but never answers, waiting
        # for the layout viewport to take the size; the visual viewport does.
        self.bidi.post("browsingContext.setViewport", **parameters)
        wait_until(lambda: self.js(
            "return [Math.round(visualViewport.width * visualViewport.scale),"
            " Math.round(visualViewport.height * visualViewport.scale), devicePixelRatio]")
            == [width, height, scale], f"Firefox's viewport at {width} x {height}, pixel ratio {scale}")

    def clear_viewport(self):
        self.set_viewport(*self.size)

    def screenshot(self):
        return base64.b64decode(
            self.bidi.send("browsingContext.captureScreenshot", context=self.context)["data"])

    def locate_accessible(self, name=None, role=None):
        value = {key: v for key, v in (("name", name), ("role", role)) if v is not None}
        nodes = self.bidi.send("browsingContext.locateNodes", context=self.context,
                               locator={"type": "accessibility", "value": value})["nodes"]
        return sorted(node["value"].get("attributes", {}).get("id", "") for node in nodes)


class FirefoxDriver:
    """The few Selenium calls that tests make on a browser's driver, for a
    Firefox that has none."""

    def __init__(self, browser):
        self.browser = browser
        self.switch_to = self
        self.active_element = self

    def send_keys(self, keys):
        self.browser.type(keys)

    def find_element(self, by, name):
        if by != "id":
            raise ValueError(f"Firefox's tests find elements by id, not by {by}")
        return FirefoxElement(self.browser, name)

    def get(self, url):
        self.browser.navigate(url)

    def execute_script(self, script, *arguments):
        return self.browser.js(script, *arguments)


class FirefoxElement:
    def __init__(self, browser, name):
        self.browser = browser
        self.name = name

    def click(self):
        self.browser.click(self.name)
