#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Runs a QtTest program on Qt's windows platform, on a Wine desktop of its own
# whose screen has the given density (Windows' "LogPixels"), so that fonts,
# frames and scaling are Windows' own rather than the offscreen platform's.
# The apps' mode of Windows' personalisation settings is light, or dark with
# SARVELO_APPS_MODE=dark.
#   qtest_desktop.sh WINEPREFIX windowprobe.exe DPI TEST.exe [TEST ARGS...]
# Passes or fails with the test program; its results are printed.
set -euo pipefail
export WINEPREFIX=$1 PROBE=$2
dpi=$3
test=$4
shift 4
# shellcheck source=winedesktop.sh
. "$(dirname "$0")/winedesktop.sh"

# set_dword KEY NAME VALUE: writes a DWORD into the prefix's registry.
set_dword() {
    "$wine_run" "$WINEPREFIX" reg add "$1" /v "$2" /t REG_DWORD /d "$3" /f >>"$work/wine.log" 2>&1 ||
        { echo "FAIL: Wine could not set $2 to $3"; cat "$work/wine.log"; exit 1; }
}

start_x
# The density is the prefix's: tests of different densities use different
# prefixes, so that they may run side by side.
set_dword 'HKCU\Control Panel\Desktop' LogPixels "$dpi"
# So is the apps' mode.
light=1
[ "${SARVELO_APPS_MODE:-light}" = dark ] && light=0
set_dword 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' \
    AppsUseLightTheme "$light"

export QT_QPA_PLATFORM=windows
result="$work/result.txt"
start_program "$(winpath "$test")" -o "$(winpath "$result"),txt" "$@"
if ! wait_for_file "$exit_file" "the end of $(basename "$test") at $dpi dpi" 240; then
    cat "$result" "$work/wine.log" 2>/dev/null || true
    exit 1
fi
cat "$result" 2>/dev/null || echo "FAIL: $(basename "$test") wrote no results"
code=$(tr -d '\r' <"$exit_file")
[ "$code" = 0 ] && [ -s "$result" ]
