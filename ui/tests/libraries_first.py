#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Checks that the program names first the libraries in which most of the
dynamic loader's look-ups at start end, in the order of how many do, so
that they are found without passing the toolkit's own libraries.
   libraries_first.py PROGRAM"""

import subprocess
import sys

FIRST = ["libQt6Core.so", "libQt6Gui.so", "libstdc++.so", "libc.so", "libQt6Widgets.so"]


def needed(program):
    dynamic = subprocess.run(["readelf", "--dynamic", "--wide", program], check=True,
                             capture_output=True, text=True).stdout
    return [line.split("[", 1)[1].rstrip("]") for line in dynamic.splitlines()
            if "(NEEDED)" in line]


def main():
    libraries = needed(sys.argv[1])
    leading = [name.split(".so")[0] + ".so" for name in libraries[:len(FIRST)]]
    if leading != FIRST:
        print(f"FAIL: the program names its libraries in the order {libraries};"
              f" the first {len(FIRST)} should be {FIRST}")
        return 1
    print(f"the program names {', '.join(libraries[:len(FIRST)])} first, then"
          f" {', '.join(libraries[len(FIRST):])}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
