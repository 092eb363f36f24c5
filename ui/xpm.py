# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""The program's icon is drawn in an XPM file; this reads it for the build
tools that make the program's pixels, the Windows icon and the web page's
PNGs from it, so that all of them read the drawing alike."""
import re


def read_xpm(path):
    """The XPM image as width, height, {key: colour} and rows of keys."""
    with open(path, encoding="ascii") as source:
        strings = re.findall(r'"((?:[^"\\]|\\.)*)"', source.read())
    width, height, count, chars = (int(n) for n in strings[0].split()[:4])
    colours = {}
    for line in strings[1 : 1 + count]:
        key, rest = line[:chars], line[chars:].split()
        colours[key] = rest[rest.index("c") + 1]
    rows = [
        [row[x * chars : (x + 1) * chars] for x in range(width)]
        for row in strings[1 + count : 1 + count + height]
    ]
    return width, height, colours, rows


def rgba(value):
    """An XPM colour, "#rrggbb" or "None", as red, green, blue and alpha."""
    if value.lower() == "none":
        return (0, 0, 0, 0)
    return (*bytes.fromhex(value.lstrip("#")), 255)
