#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Build tool: writes the program's icon, drawn in an XPM file, as a C++ header
of its pixels (32-bit premultiplied ARGB, row by row from the top), so that the
program shows the drawn icon without reading an image format at every start.
    xpmtopixels.py INPUT.xpm OUTPUT.h NAME
"""
import os
import sys

from xpm import read_xpm, rgba


def argb(value):
    """An XPM colour as a premultiplied ARGB word: XPM colours are opaque or
    transparent, so premultiplying changes nothing."""
    red, green, blue, alpha = rgba(value)
    return alpha << 24 | red << 16 | green << 8 | blue


def write_header(path, name, source, width, height, colours, rows):
    pixels = [argb(colours[key]) for row in rows for key in row]
    lines = [", ".join(f"0x{p:08x}" for p in pixels[y * width : (y + 1) * width])
             for y in range(height)]
    body = ",\n    ".join(lines)
    # The header has a folder of its own, which not every build tool makes.
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w", encoding="ascii") as out:
        out.write(f"""// Made from {source} by xpmtopixels.py when the program is built.
#pragma once

#include "tapplication.h"

#include <cstdint>

inline constexpr std::uint32_t {name}_argb[{width} * {height}] = {{
    {body}}};

inline constexpr TIconPixels {name}{{{width}, {height}, {name}_argb}};
""")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(f"usage: {sys.argv[0]} INPUT.xpm OUTPUT.h NAME")
    source, output, name = sys.argv[1:]
    write_header(output, name, os.path.basename(source), *read_xpm(source))
