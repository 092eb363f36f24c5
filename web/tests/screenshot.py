#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Takes the web edition's screenshots with "Jan" and "Novak" typed in: the
page at the window's size, and on a phone's screen.
    screenshot.py DESKTOP.png PHONE.png"""
import base64
import sys

from selenium.webdriver.common.keys import Keys

from browser import SINGLE_FILE, Browser

VIEWS = [
    # The window's outer size, as docs/screenshot.png shows it.
    {"width": 449, "height": 462, "deviceScaleFactor": 1, "mobile": False},
    {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True},
]


def main(paths):
    browser = Browser()
    try:
        for path, view in zip(paths, VIEWS):
            browser.cdp("Emulation.setDeviceMetricsOverride", **view)
            browser.cdp("Emulation.setTouchEmulationEnabled", enabled=view["mobile"])
            browser.open("file://" + SINGLE_FILE)
            browser.driver.switch_to.active_element.send_keys("Jan" + Keys.TAB + "Novak")
            browser.wait_for_value("Edit18", "37")
            shot = browser.cdp("Page.captureScreenshot", format="png")["data"]
            with open(path, "wb") as out:
                out.write(base64.b64decode(shot))
    finally:
        browser.close()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1:])
