#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Checks that the program names Qt's libraries, the C++ library and the C
library before any other library it needs, so that the dynamic loader's
look-ups at start find them without passing the toolkit's own libraries.
   libraries_first.py PROGRAM"""

import subprocess
import sys

FIRST = ("libQt6Widgets.so", "libQt6Gui.so", "libQt6Core.so", "libstdc++.so", "libc.so")


def needed(program):
    dynamic = subprocess.run(["readelf", "--dynamic", "--wide", program], check=True,
                             capture_output=True, text=True).stdout
    return [line.split("[", 1)[1].rstrip("]") for line in dynamic.splitlines()
            if "(NEEDED)" in line]


def main():
    libraries = needed(sys.argv[1])
    leading = [name.split(".so")[0] + ".so" for name in libraries[:len(FIRST)]]
    if sorted(leading) != sorted(FIRST):
        print(f"FAIL: the program names its libraries in the order {libraries};"
              f" the first {len(FIRST)} should be {list(FIRST)}")
        return 1
    print(f"the program names {', '.join(libraries[:len(FIRST)])} first, then"
          f" {', '.join(libraries[len(FIRST):])}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
