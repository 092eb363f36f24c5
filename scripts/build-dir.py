#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Prints the build folder of a configure preset, as CMakePresets.json gives
it, so that the scripts name no build folder of their own.

    scripts/build-dir.py PRESET
"""
import json
import os
import sys

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def binary_dir(presets, name):
    """The preset's binaryDir, its own or the first one it inherits."""
    preset = presets[name]
    if "binaryDir" in preset:
        return preset["binaryDir"]
    inherits = preset.get("inherits", [])
    for parent in [inherits] if isinstance(inherits, str) else inherits:
        found = binary_dir(presets, parent)
        if found:
            return found
    return None


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: scripts/build-dir.py PRESET")
    with open(os.path.join(SOURCE, "CMakePresets.json"), encoding="utf-8") as file:
        presets = {p["name"]: p for p in json.load(file)["configurePresets"]}
    name = sys.argv[1]
    if name not in presets:
        sys.exit(f"no configure preset {name!r} in CMakePresets.json")
    folder = binary_dir(presets, name)
    if folder is None:
        sys.exit(f"the preset {name!r} names no build folder")
    folder = folder.replace("${sourceDir}", SOURCE).replace("${presetName}", name)
    print(os.path.relpath(folder))


if __name__ == "__main__":
    main()
