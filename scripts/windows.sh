#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Sarvelo for Windows in one command: installs what is missing, builds Qt for
# Windows into its cache unless it is there already (scripts/build-qt-windows.sh),
# cross-builds Sarvelo, and runs every Windows test under Wine, which also
# writes the installer and the portable zip into build-windows/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh windows
nice -n 10 scripts/build-qt-windows.sh
SARVELO_QT_WINDOWS=$(scripts/build-qt-windows.sh --prefix)
export SARVELO_QT_WINDOWS
cmake --preset windows
nice -n 10 cmake --build --preset windows
build=$(scripts/build-dir.py windows)
# Wine needs an X display even for the tests on Qt's offscreen platform.
# Wine 8 now and then, on a loaded machine, leaves a program hanging after its
# last line: a test that printed all of its results, every one passed, then
# ran out of time. Only when every failed test failed so
# (testing/wine_hangs.py), they run once more, and this says so; any other
# failure fails at once.
results="$(realpath "$build")/windows-tests"
status=0
testing/with-xvfb.sh ctest --preset windows --output-junit "$results.xml" 2>&1 | tee "$results.log" ||
    status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ]; then
    python3 testing/wine_hangs.py "$results.log" "$results.xml" || exit "$status"
    echo "Wine's known hang after a test's last line, and nothing else, failed the tests above;"
    echo "running those tests once more:"
    testing/with-xvfb.sh ctest --preset windows --rerun-failed
fi
ls -l "$build"/sarvelo-*-win64.exe "$build"/sarvelo-*-win64.zip
