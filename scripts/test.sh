#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Installs what is missing, builds everything and runs every test.
#   scripts/test.sh            the optimised build (build/), then the Windows
#                              build with its packages and its tests under Wine
#                              (scripts/windows.sh, build-windows/); before
#                              that the web edition and its browser tests
#                              (scripts/web.sh, build-web/)
#   scripts/test.sh sanitize   the AddressSanitizer + UBSan build (build-sanitize/)
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-default}"
scripts/install-deps.sh test
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" --parallel "$(nproc)"

# The web edition (build-web/): the core's tests under node, the page in
# headless Chromium.
if [ "$preset" = default ]; then
    scripts/web.sh
    ctest --preset web --parallel "$(nproc)"
fi

if [ "$preset" = default ]; then
    scripts/windows.sh
fi
