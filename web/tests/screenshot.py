#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Takes the web edition's screenshots with "Jan" and "Novak" typed in, in one
engine (chromium, firefox or webkit): the page at the window's size, on
phones' screens upright and held sideways, and with the system dark.
    screenshot.py ENGINE FOLDER
writes FOLDER/ENGINE-VIEW.png for each view; a view that the engine cannot
show is said and passed over."""
import os
import sys

from selenium.webdriver.common.keys import Keys

from browser import ENGINES, SINGLE_FILE, NotInThisEngine, start_browser

# The window's outer size, as docs/screenshot.png shows it, and a small phone.
DESKTOP = {"width": 449, "height": 462}
PHONE = {"width": 360, "height": 740, "scale": 2, "mobile": True, "touch": True}
VIEWS = {
    "desktop": (DESKTOP, "light"),
    "phone": (PHONE, "light"),
    "phone-390": ({**PHONE, "width": 390, "height": 844}, "light"),
    "phone-412": ({**PHONE, "width": 412, "height": 915}, "light"),
    "sideways": ({**PHONE, "width": 844, "height": 390}, "light"),
    "dark": (DESKTOP, "dark"),
    "phone-dark": (PHONE, "dark"),
}


def main(engine, folder):
    os.makedirs(folder, exist_ok=True)
    browser = start_browser(engine)
    try:
        for name, (view, scheme) in VIEWS.items():
            path = os.path.join(folder, f"{engine}-{name}.png")
            try:
                browser.set_color_scheme(scheme)
                browser.set_viewport(**view)
            except NotInThisEngine as missing:
                print(f"{engine} cannot show {missing}; {path} is not taken", file=sys.stderr)
                continue
            browser.open("file://" + SINGLE_FILE)
            browser.type("Jan" + Keys.TAB + "Novak")
            browser.wait_for_value("Edit18", "37")
            with open(path, "wb") as out:
                out.write(browser.screenshot())
    finally:
        browser.close()


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ENGINES:
        sys.exit(__doc__)
    main(*sys.argv[1:])
