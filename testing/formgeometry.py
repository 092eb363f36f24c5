#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""The main window's stored place and size as its description, ui/unit1.ui,
holds them: the outer frame's corner (the form's Left and Top) and its width
and height, for the tests, scripts and benchmarks that check or copy them.

  formgeometry.py          prints "LEFT TOP WIDTH HEIGHT"

From Python: LEFT, TOP, WIDTH, HEIGHT."""
import os
import xml.etree.ElementTree as ElementTree

_UI = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui", "unit1.ui")


def _read():
    form = ElementTree.parse(_UI).getroot().find("widget")
    numbers = {p.get("name"): int(p.findtext("number")) for p in form.findall("property")
               if p.find("number") is not None}
    rect = form.find("property[@name='geometry']/rect")
    return numbers["Left"], numbers["Top"], int(rect.findtext("width")), int(rect.findtext("height"))


LEFT, TOP, WIDTH, HEIGHT = _read()

if __name__ == "__main__":
    print(LEFT, TOP, WIDTH, HEIGHT)
