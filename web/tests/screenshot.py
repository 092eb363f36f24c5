#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Takes the web edition's screenshots with "Jan" and "Novak" typed in: the
page at the window's size, and on a phone's screen, in one engine
(chromium, firefox or webkit).
    screenshot.py ENGINE DESKTOP.png [PHONE.png]"""
import sys

from selenium.webdriver.common.keys import Keys

from browser import ENGINES, SINGLE_FILE, NotInThisEngine, start_browser

VIEWS = [
    # The window's outer size, as docs/screenshot.png shows it.
    {"width": 449, "height": 462},
    {"width": 360, "height": 740, "scale": 2, "mobile": True, "touch": True},
]


def main(engine, paths):
    browser = start_browser(engine)
    try:
        for path, view in zip(paths, VIEWS):
            try:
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
    if len(sys.argv) not in (3, 4) or sys.argv[1] not in ENGINES:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
