#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Takes the web edition's screenshots in one engine (chromium, firefox or
webkit): the page at the window's size with "Jan" and "Novak" typed in, on
phones' screens upright and held sideways, on tablets, with long names, and
with the system dark.
    screenshot.py ENGINE FOLDER
writes FOLDER/ENGINE-VIEW.png for each view; where the engine cannot show a
touch screen, FOLDER/ENGINE-VIEW-mouse.png shows a window of its size."""
import os
import sys

from selenium.webdriver.common.keys import Keys

from browser import ENGINES, FORM_SIZE, SINGLE_FILE, NotInThisEngine, start_browser, wait_until

# The window's outer size, as docs/screenshot.png shows it, and a small phone.
DESKTOP = dict(zip(("width", "height"), FORM_SIZE))
PHONE = {"width": 360, "height": 740, "scale": 2, "mobile": True, "touch": True}
SHORT = ("Jan", "Novak")
LONG = ("Jan Maximilian", "Hohenzollern-Sigmaringen")
LONGER = ("Alexandra", "Kovacsova-Petrovicova")
# view: (screen, scheme, names)
VIEWS = {
    "desktop": (DESKTOP, "light", SHORT),
    "phone": (PHONE, "light", SHORT),
    "phone-390": ({**PHONE, "width": 390, "height": 844}, "light", LONG),
    "phone-412": ({**PHONE, "width": 412, "height": 915}, "light", LONGER),
    "sideways": ({**PHONE, "width": 844, "height": 390}, "light", LONG),
    "sideways-340": ({**PHONE, "width": 844, "height": 340}, "light", LONGER),
    "tablet": ({**PHONE, "width": 768, "height": 1024, "scale": 1}, "light", LONG),
    "tablet-sideways": ({**PHONE, "width": 1024, "height": 768, "scale": 1}, "light", LONGER),
    "dark": (DESKTOP, "dark", SHORT),
    "phone-dark": (PHONE, "dark", SHORT),
}


def main(engine, folder):
    os.makedirs(folder, exist_ok=True)
    browser = start_browser(engine)
    try:
        for name, (view, scheme, (first, last)) in VIEWS.items():
            path = os.path.join(folder, f"{engine}-{name}.png")
            try:
                browser.set_color_scheme(scheme)
                browser.set_viewport(**view)
            except NotInThisEngine as missing:
                # A window of the screen's size, with a mouse.
                path = os.path.join(folder, f"{engine}-{name}-mouse.png")
                print(f"{engine} cannot show {missing}; {path} shows a window of its size",
                      file=sys.stderr)
                browser.set_viewport(view["width"], view["height"])
            browser.open("file://" + SINGLE_FILE)
            browser.type(first + Keys.TAB + last)
            browser.wait_for_value("Edit2", last)
            letters = sum(c.isalpha() for c in last)
            wait_until(lambda: browser.value("Edit4").count(",") == letters, f"the figures of {last}")
            with open(path, "wb") as out:
                out.write(browser.screenshot())
    finally:
        browser.close()


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ENGINES:
        sys.exit(__doc__)
    main(*sys.argv[1:])
