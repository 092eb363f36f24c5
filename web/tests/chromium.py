# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Debian's headless Chromium, driven by chromedriver, with the DevTools
protocol for what WebDriver lacks (viewports, touch, composition, the
accessibility tree)."""
import base64
import json
import shutil
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

from browser import WATCH_VIOLATIONS, Browser

# Debian's Chromium, run by root in a closed network: no sandbox (it needs a
# user namespace that root's Chromium refuses), and none of the background
# connections that the network would refuse.
CHROMIUM = "/usr/lib/chromium/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--disable-default-apps", "--disable-extensions", "--lang=sk"]


class Chromium(Browser):
    engine = "chromium"

    def __init__(self, width=800, height=600, preload=None, wait_for_load=True):
        super().__init__()
        self.profile = tempfile.mkdtemp(prefix="sarvelo-chromium-")
        options = webdriver.ChromeOptions()
        if not wait_for_load:
            options.page_load_strategy = "none"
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
        for script in (WATCH_VIOLATIONS, preload):
            if script:
                self.cdp("Page.addScriptToEvaluateOnNewDocument", source=script)
        self.clipboard_granted = False

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def navigate(self, url):
        self.driver.get(url)

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def console_entries(self):
        return [f"{entry['level']} {entry['message']}" for entry in self.driver.get_log("browser")]

    def type(self, keys):
        self.driver.switch_to.active_element.send_keys(keys)

    def click(self, name):
        self.driver.find_element(By.ID, name).click()

    def copy(self, text):
        if not self.clipboard_granted:
            self.cdp("Browser.grantPermissions",
                     permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
            self.clipboard_granted = True
        self.js("return navigator.clipboard.writeText(arguments[0])", text)

    def requests(self):
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls

    def set_viewport(self, width, height, scale=1, mobile=False, touch=False):
        self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=scale, mobile=mobile)
        self.cdp("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5)

    def clear_viewport(self):
        self.cdp("Emulation.clearDeviceMetricsOverride")
        self.cdp("Emulation.setTouchEmulationEnabled", enabled=False)

    def tap(self, x, y):
        self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def screenshot(self):
        return base64.b64decode(self.cdp("Page.captureScreenshot", format="png")["data"])

    def accessibility_tree(self):
        """The page's accessibility tree: element id -> (role, name), and the
        root's name."""
        tree = self.cdp("Accessibility.getFullAXTree")["nodes"]
        by_id = {node["nodeId"]: node for node in tree}
        names = {}
        roots = []
        for node in tree:
            if node.get("role", {}).get("value") == "RootWebArea":
                roots.append(node["name"]["value"])
            if "backendDOMNodeId" not in node or node.get("ignored"):
                continue
            described = self.cdp("DOM.describeNode", backendNodeId=node["backendDOMNodeId"])
            attributes = described["node"].get("attributes", [])
            if "id" in attributes[::2]:
                element = attributes[attributes.index("id") + 1]
                name = node.get("name", {}).get("value", "")
                if node["role"]["value"] == "LabelText":
                    # A label is heard by its text.
                    name = "".join(by_id[child].get("name", {}).get("value", "")
                                   for child in node.get("childIds", []))
                names[element] = (node["role"]["value"], name)
        return names, roots

    def locate_accessible(self, name=None, role=None):
        names, _ = self.accessibility_tree()
        return sorted(element for element, (r, n) in names.items()
                      if (name is None or n == name) and (role is None or r == role))

    def document_name(self):
        _, roots = self.accessibility_tree()
        return roots[0] if len(roots) == 1 else roots

    def compose(self, preedit):
        self.cdp("Input.imeSetComposition", text=preedit, selectionStart=len(preedit),
                 selectionEnd=len(preedit))

    def commit(self, text):
        self.cdp("Input.insertText", text=text)

    def set_color_scheme(self, scheme):
        self.emulate_media("prefers-color-scheme", scheme)

    def set_forced_colours(self, active):
        self.emulate_media("forced-colors", "active" if active else "none")

    def emulate_media(self, feature, value):
        # Each call sets every emulated feature anew, so all are kept here.
        self.media = {**getattr(self, "media", {}), feature: value}
        self.cdp("Emulation.setEmulatedMedia",
                 features=[{"name": name, "value": shown} for name, shown in self.media.items()])

    def manifest_errors(self):
        manifest = self.cdp("Page.getAppManifest")
        return manifest.get("errors") + self.cdp("Page.getInstallabilityErrors")["installabilityErrors"]
