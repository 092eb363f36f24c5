#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# The portable zip as a Windows user runs it: unpacked into a folder whose
# path has a blank and a letter outside ASCII, the program opens on a Wine
# desktop at its stored outer frame as Win32 reports it, computes from names
# typed through the keyboard, and ends with exit code 0 when closed by
# Alt+F4 and by the title bar's close button.
#   e2e_wine.sh WINEPREFIX PACKAGE.zip windowprobe.exe [SCREENSHOT.png]
# With a screenshot path it also writes the window, cropped to its outer
# frame, with "Jan Novak" typed in.
set -euo pipefail
export WINEPREFIX=$1 PROBE=$3
zip=$2
screenshot=${4:-}
# shellcheck source=winedesktop.sh
. "$(dirname "$0")/winedesktop.sh"

folder="$work/Program Šarvelo"
mkdir -p "$folder"
(cd "$folder" && cmake -E tar xf "$zip")
program=$(find "$folder" -name sarvelo.exe | head -n 1)
[ -n "$program" ] || { echo "FAIL: no sarvelo.exe in $zip"; exit 1; }
# Qt's translations where Qt looks for them, every one of Debian's.
check "Qt's translations beside the program" "$(cd /usr/share/qt6/translations && echo qtbase_*.qm)" \
    "$(cd "$(dirname "$program")/translations" 2>/dev/null && echo qtbase_*.qm)"
start_x

# Starts the program and checks where its window is, from the Windows side.
start_and_check_frame() {
    start_program "$(winpath "$program")"
    frame=$(probe rect Sarvelo) || true
    check "outer frame (GetWindowRect)" "$form_frame" "$frame"
    focus_desktop
}
# expect_exit_code_0 HOW: the program has ended, with exit code 0.
expect_exit_code_0() {
    wait_for_file "$exit_file" "the end of the program after $1" || {
        count_failure
        return
    }
    check "exit code after $1" 0 "$(tr -d '\r' <"$exit_file")"
}

start_and_check_frame
xdotool type --delay 40 "Jan"
xdotool key Tab
xdotool type --delay 40 "Novak"
read -r x y < <(probe client Sarvelo)
# Read Edit18 back by copying it to the clipboard.
xdotool mousemove $((x + 220)) $((y + 370)) click 1
xdotool key --delay 40 ctrl+a ctrl+c
check "Edit18 after typing Jan, Tab, Novak" 37 "$(probe clipboard)"
if [ -n "$screenshot" ]; then
    read -r x y w h <<<"$frame"
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$screenshot"
    echo "wrote $screenshot"
fi
xdotool key alt+F4
expect_exit_code_0 Alt+F4

start_and_check_frame
read -r x y < <(probe closebutton Sarvelo)
xdotool mousemove "$x" "$y" click 1
expect_exit_code_0 "the close button"

report_checks
