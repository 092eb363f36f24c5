#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Installs what is missing, builds and runs the tests.
#   scripts/test.sh            the optimised build and every test that needs
#                              no Qt cross-built for Windows: the core, the
#                              window on X11 and Wayland, accessibility, the
#                              end-to-end runs; then the web edition
#                              (scripts/web.sh): the core's tests under node
#                              and the page in Chromium, Firefox ESR and
#                              WebKitGTK
#   scripts/test.sh all        that, then the Windows build with its packages
#                              and its tests under Wine (scripts/windows.sh),
#                              which builds Qt for Windows into its cache the
#                              first time
#   scripts/test.sh sanitize   the AddressSanitizer + UBSan build, every test
#                              but the soak, which the default run has
# Each build has the folder its CMake preset names.
set -euo pipefail
cd "$(dirname "$0")/.."

mode="${1:-default}"
case "$mode" in
default | all) preset=default ;;
sanitize) preset=sanitize ;;
*)
    echo "usage: scripts/test.sh [all | sanitize]" >&2
    exit 2
    ;;
esac

scripts/install-deps.sh test
cmake --preset "$preset"
cmake --build --preset "$preset"
# What was not run is said even when a test failed.
status=0
ctest --preset "$preset" --parallel "$(nproc)" || status=$?
[ "$preset" = default ] || exit "$status"

# The web edition: the same core for the browser, and its page.
scripts/web.sh
ctest --preset web --parallel "$(nproc)" || status=$?

echo
if [ "$mode" != all ]; then
    echo "Not run: the Windows build and its tests under Wine, which build Qt for"
    echo "Windows once. Run them with"
    echo "./scripts/test.sh all, or alone with ./scripts/windows.sh."
elif [ "$status" -ne 0 ]; then
    echo "Not run: the Windows suite, since the tests above failed; run it alone"
    echo "with ./scripts/windows.sh."
else
    scripts/windows.sh
fi
exit "$status"
