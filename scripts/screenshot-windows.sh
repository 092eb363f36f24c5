#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Makes a screenshot of the Windows program under Wine, as the end-to-end test
# runs it from the zip: the window with "Jan Novak" typed in, cropped to its
# frame. Run scripts/windows.sh first.
#   scripts/screenshot-windows.sh [output.png]
set -euo pipefail
cd "$(dirname "$0")/.."
output=$(realpath -m "${1:-build-windows/screenshot-windows.png}")
zip=$(ls build-windows/sarvelo-*-win64.zip)
ui/tests/windows/e2e_wine.sh "$PWD/build-windows/wine" "$PWD/$zip" \
    "$PWD/build-windows/bin/windowprobe.exe" "$output"
