# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""WebKitGTK on an X display of its own: Debian's WebKitWebDriver drives a
bare browser of ours (webkitbrowser.py), whose window is all page and which
writes its console and its requests to files of its profile."""
import os
import tempfile

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.webkitgtk.service import Service

from browser import NotInThisEngine, RestartingBrowser, key_strokes
from display import Display

WEBKITWEBDRIVER = "/usr/bin/WebKitWebDriver"
BROWSER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "webkitbrowser.py")
X_KEYS = {Keys.CONTROL: "ctrl", Keys.SHIFT: "shift", Keys.ALT: "alt", Keys.META: "super",
          Keys.TAB: "Tab", Keys.END: "End", Keys.HOME: "Home", Keys.BACKSPACE: "BackSpace",
          Keys.ENTER: "Return", Keys.ESCAPE: "Escape"}


class LogFile:
    """What a file gained since the last read."""

    def __init__(self, path):
        self.path = path
        self.offset = 0

    def read(self):
        try:
            with open(self.path, "rb") as log:
                log.seek(self.offset)
                data = log.read()
        except FileNotFoundError:
            return []
        # Whole lines only: the rest comes with the next read.
        data = data[:data.rfind(b"\n") + 1]
        self.offset += len(data)
        return data.decode("utf-8", "replace").splitlines()


class WebKit(RestartingBrowser):
    engine = "webkit"
    # WebKit computes no name for a label element (its role has none).
    labels_have_names = False

    def __init__(self, width=800, height=600, preload=None, wait_for_load=True):
        super().__init__()
        self.size = (width, height)
        self.wait_for_load = wait_for_load
        self.profile = tempfile.mkdtemp(prefix="sarvelo-webkit-")
        self.display = None
        self.service = None
        self.driver = None
        console = os.path.join(self.profile, "console.log")
        requests = os.path.join(self.profile, "requests.log")
        self.console_log, self.request_log = LogFile(console), LogFile(requests)
        self.preload = preload
        try:
            self.display = Display()
            self.start("light")
        except Exception:
            self.close()
            raise

    def start(self, scheme):
        """Starts the driver and the browser, in GTK's light or dark theme,
        which WebKit's pages take as the system's colour scheme."""
        self.scheme = scheme
        environment = self.display.environment()
        if scheme == "dark":
            environment["GTK_THEME"] = "Adwaita:dark"
        console, requests = self.console_log.path, self.request_log.path
        options = webdriver.WebKitGTKOptions()
        options.binary_location = BROWSER
        # The name that the browser gives the driver (webkitbrowser.py).
        options.set_capability("browserName", "sarvelo-webkit")
        if not self.wait_for_load:
            options.page_load_strategy = "none"
        for argument in (f"--profile={self.profile}", f"--console={console}",
                         f"--requests={requests}"):
            options.add_argument(argument)
        if self.preload:
            with open(os.path.join(self.profile, "preload.js"), "w", encoding="utf-8") as out:
                out.write(self.preload)
            options.add_argument(f"--preload={self.profile}/preload.js")
        # The driver on the display, started here: Selenium's own start
        # of WebKitWebDriver takes no environment.
        self.service = Service(WEBKITWEBDRIVER, env=environment,
                               log_path=os.path.join(self.profile, "driver.log"))
        self.service.start()
        self.driver = webdriver.Remote(self.service.service_url, options=options)
        self.driver.set_script_timeout(120)
        self.driver.set_page_load_timeout(60)
        self.driver.set_window_rect(0, 0, *self.size)

    def stop(self):
        if self.driver:
            self.driver.quit()
            self.driver = None
        if self.service:
            self.service.stop()
            self.service = None

    def set_color_scheme(self, scheme):
        if scheme != self.scheme:
            self.stop()
            self.start(scheme)

    def navigate(self, url):
        self.driver.get(url)

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def console_entries(self):
        # The browser's own warnings share the file.
        return [line for line in self.console_log.read() if line.startswith("CONSOLE ")]

    def requests(self):
        return self.request_log.read()

    def type(self, keys):
        if Keys.CONTROL in keys:
            # The driver's keys reach the page past the browser's key
            # bindings, and undo is one of those: keys with Control held come
            # from the X server, as a person's do.
            self.display.keys(*((("keydown" if kind == "keyDown" else "keyup"),
                                 X_KEYS.get(key, key)) for kind, key in key_strokes(keys)))
        else:
            self.driver.switch_to.active_element.send_keys(keys)

    def click(self, name):
        self.driver.find_element(By.ID, name).click()

    def copy(self, text):
        # The browser lets scripts copy; the field that has the focus gets it
        # back with its selection.
        self.js("""
            const focused = document.activeElement;
            const [start, end] = [focused.selectionStart, focused.selectionEnd];
            const carrier = document.createElement('textarea');
            carrier.value = arguments[0];
            document.body.append(carrier);
            carrier.select();
            document.execCommand('copy');
            carrier.remove();
            focused.focus();
            if (start !== undefined)
                focused.setSelectionRange(start, end);
        """, text)

    def set_viewport(self, width, height, scale=1, mobile=False, touch=False):
        if mobile or touch or scale != 1:
            raise NotInThisEngine("a phone's screen (meta viewport, pixel ratio and touch)")
        self.driver.set_window_rect(0, 0, width, height)

    def clear_viewport(self):
        self.driver.set_window_rect(0, 0, *self.size)

    def screenshot(self):
        # WebKitWebDriver's own screenshot never answers here; the window is
        # all page and stands at the screen's corner.
        width, height = self.js("return [innerWidth, innerHeight]")
        return self.display.screenshot(width, height)

    def locate_accessible(self, name=None, role=None):
        found = []
        for element in self.driver.find_elements(By.CSS_SELECTOR, "[id]"):
            try:
                accessible = (element.accessible_name, element.aria_role)
            except WebDriverException:
                # An element that the accessibility tree leaves out.
                continue
            if (name is None or accessible[0] == name) and (role is None or accessible[1] == role):
                found.append(element.get_attribute("id"))
        return sorted(found)
