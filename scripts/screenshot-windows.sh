#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Makes a screenshot of the Windows program under Wine, as the end-to-end test
# runs it from the zip: the window with "Jan Novak" typed in, cropped to its
# frame. Run scripts/windows.sh first.
#   scripts/screenshot-windows.sh [output.png]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(scripts/build-dir.py windows)
output=$(realpath -m "${1:-$build/screenshot-windows.png}")
zip=$(ls "$build"/sarvelo-*-win64.zip)
ui/tests/windows/e2e_wine.sh "$PWD/$build/wine" "$PWD/$zip" \
    "$PWD/$build/bin/windowprobe.exe" "$output"
