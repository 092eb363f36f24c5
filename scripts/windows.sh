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
# Wine needs an X display even for the tests on Qt's offscreen platform.
# Wine 8 now and then, on a loaded machine, leaves a program hanging at its
# start or after its last line (a core test that printed "PASSED", say);
# such a test runs once more, and a test that fails twice fails.
testing/with-xvfb.sh ctest --preset windows --repeat until-pass:2
build=$(scripts/build-dir.py windows)
ls -l "$build"/sarvelo-*-win64.exe "$build"/sarvelo-*-win64.zip
