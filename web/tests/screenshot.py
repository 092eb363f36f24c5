#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Takes the web edition's screenshots with "Jan" and "Novak" typed in: the
page at the window's size and on a phone's screen, and with a FOLDER also on
more phones, held sideways, and with the system dark, into that folder.
    screenshot.py DESKTOP.png PHONE.png [FOLDER]"""
import base64
import os
import sys

from selenium.webdriver.common.keys import Keys

from browser import SINGLE_FILE, Browser

# The window's outer size, as docs/screenshot.png shows it.
DESKTOP = {"width": 449, "height": 462, "deviceScaleFactor": 1, "mobile": False}
PHONE = {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True}
MORE = {
    "screenshot-web-phone-390.png": ({**PHONE, "width": 390, "height": 844}, "light"),
    "screenshot-web-phone-412.png": ({**PHONE, "width": 412, "height": 915}, "light"),
    "screenshot-web-sideways.png": ({**PHONE, "width": 844, "height": 390}, "light"),
    "screenshot-web-dark.png": (DESKTOP, "dark"),
    "screenshot-web-phone-dark.png": (PHONE, "dark"),
}


def shoot(browser, path, view, scheme):
    browser.cdp("Emulation.setDeviceMetricsOverride", **view)
    browser.cdp("Emulation.setTouchEmulationEnabled", enabled=view["mobile"])
    browser.cdp("Emulation.setEmulatedMedia",
                features=[{"name": "prefers-color-scheme", "value": scheme}])
    browser.open("file://" + SINGLE_FILE)
    browser.driver.switch_to.active_element.send_keys("Jan" + Keys.TAB + "Novak")
    browser.wait_for_value("Edit18", "37")
    shot = browser.cdp("Page.captureScreenshot", format="png")["data"]
    with open(path, "wb") as out:
        out.write(base64.b64decode(shot))


def main(desktop, phone, folder=None):
    browser = Browser()
    try:
        shoot(browser, desktop, DESKTOP, "light")
        shoot(browser, phone, PHONE, "light")
        if folder:
            os.makedirs(folder, exist_ok=True)
            for name, (view, scheme) in MORE.items():
                shoot(browser, os.path.join(folder, name), view, scheme)
    finally:
        browser.close()


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    main(*sys.argv[1:])
