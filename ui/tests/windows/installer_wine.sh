#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# The installer as a Windows administrator runs it, silently: it puts the
# program into Program Files with a Start-menu entry and an entry in the list
# of installed programs; the installed program opens at its stored frame and
# ends with exit code 0; the silent uninstaller then leaves nothing behind.
#   installer_wine.sh WINEPREFIX INSTALLER.exe windowprobe.exe
set -euo pipefail
export WINEPREFIX=$1 PROBE=$3
installer=$2
# shellcheck source=winedesktop.sh
. "$(dirname "$0")/winedesktop.sh"
start_x

drive_c="$WINEPREFIX/drive_c"
folder="$drive_c/Program Files/Sarvelo"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Sarvelo'
vendor_key='HKLM\Software\The Sarvelo developers'

# What of Sarvelo the prefix holds: files and folders, registry keys.
traces() {
    find "$drive_c" -iname '*sarvelo*' -not -path "$drive_c/users/*/Temp/*" | sort
    for key in "$uninstall_key" "$vendor_key"; do
        "$wine_run" "$WINEPREFIX" reg query "$key" >/dev/null 2>&1 && echo "registry: $key"
    done
    true
}

"$wine_run" "$WINEPREFIX" "$(winpath "$installer")" /S
check "program installed" yes "$([ -f "$folder/sarvelo.exe" ] && echo yes || echo no)"
check "command installed, and it runs" "sarvelo-figures 0.1.0" \
    "$("$wine_run" "$WINEPREFIX" 'C:\Program Files\Sarvelo\sarvelo-figures.exe' --version 2>/dev/null | tr -d '\r')"
# Qt's translations where Qt looks for them, every one of Debian's.
check "Qt's translations installed" "$(cd /usr/share/qt6/translations && echo qtbase_*.qm)" \
    "$(cd "$folder/translations" 2>/dev/null && echo qtbase_*.qm)"
check "Start-menu entry" yes "$(find "$drive_c" -path '*Start Menu/Programs/Sarvelo/Sarvelo.lnk' |
    grep -q . && echo yes || echo no)"
# entry NAME: the type and the value of a value of the installed program's entry.
entry() {
    "$wine_run" "$WINEPREFIX" reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v name="$1" '$1 == name {print $2, $3}'
}
check "listed among the installed programs" "REG_SZ Sarvelo" "$(entry DisplayName)"
# Windows reads these as numbers; the list shows the size, in KiB.
check "NoModify" "REG_DWORD 0x1" "$(entry NoModify)"
check "NoRepair" "REG_DWORD 0x1" "$(entry NoRepair)"
read -r size_type size < <(entry EstimatedSize) || true
check "EstimatedSize is a number above 1 MiB" "REG_DWORD yes" \
    "${size_type:-none} $([[ ${size:-} =~ ^0x[0-9a-f]+$ ]] && [ $((size)) -gt 1024 ] &&
        echo yes || echo no)"

start_program 'C:\Program Files\Sarvelo\sarvelo.exe'
check "installed program's outer frame" "$form_frame" "$(probe rect Sarvelo)"
read -r x y < <(probe closebutton Sarvelo)
xdotool mousemove "$x" "$y" click 1
if wait_for_file "$exit_file" "the end of the installed program"; then
    check "installed program's exit code" 0 "$(tr -d '\r' <"$exit_file")"
else
    count_failure
fi

# The uninstaller copies itself away and returns at once; poll for its end.
"$wine_run" "$WINEPREFIX" 'C:\Program Files\Sarvelo\Uninstall.exe' /S
left=""
for _ in $(seq 60); do
    left=$(traces)
    [ -z "$left" ] && break
    sleep 0.5
done
check "nothing left after uninstalling" "" "$left"

report_checks
