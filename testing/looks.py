#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Tells how the window's controls look, from an image of them (417 x 413
from the client area's corner, as the end-to-end scripts capture them):

  looks.py CONTROLS.png     "dark" or "light" (the window's face lighter or
                            darker than middle grey), then the contrast
                            ratio of the cross's vertical line to the face
                            beside it, as WCAG reckons it (e.g. "dark 12.6")
"""

import subprocess
import sys

FACE = (218, 100)  # the window's face just left of the vertical line
LINE = (219, 100)  # the vertical line


def pixel(image, x, y):
    out = subprocess.run(["convert", image, "-crop", f"1x1+{x}+{y}", "+repage",
                          "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return tuple(out[:3])


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    face = luminance(pixel(sys.argv[1], *FACE))
    line = luminance(pixel(sys.argv[1], *LINE))
    ratio = (max(face, line) + 0.05) / (min(face, line) + 0.05)
    # Middle grey's luminance is about 0.18.
    print("dark" if face < 0.18 else "light", f"{ratio:.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
