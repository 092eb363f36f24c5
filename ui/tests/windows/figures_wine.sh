#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# sarvelo-figures.exe from the portable zip as a Windows user runs it,
# unpacked into a folder whose path has a blank and a letter outside ASCII:
# the names' letters come right through a pipe (UTF-8 bytes) and on a console
# (a terminal that Wine makes the program's console), a file with such a name
# in UTF-16 is read, and bad usage ends with exit code 2.
#   figures_wine.sh WINEPREFIX PACKAGE.zip
# Needs an X display for Wine (testing/with-xvfb.sh).
set -euo pipefail
export WINEPREFIX=$1
zip=$2
testing="$(cd "$(dirname "$0")/../../.." && pwd)/testing"
wine_run="$testing/wine-run.sh"
# shellcheck source=../../../testing/checks.sh
. "$testing/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

winpath() {
    local path
    path=$(realpath -m "$1")
    echo "Z:${path//\//\\}"
}

folder="$work/Program Šarvelo"
mkdir -p "$folder"
(cd "$folder" && cmake -E tar xf "$zip")
program=$(find "$folder" -name sarvelo-figures.exe | head -n 1)
[ -n "$program" ] || { echo "FAIL: no sarvelo-figures.exe in $zip"; exit 1; }
command=$(winpath "$program")

header="first_name,surname,first_name_list,first_name_total,first_name_folded_total,first_name_initial,surname_list,surname_total,surname_folded_total,surname_initial,initials_sum,totals_sum,totals_and_initials_sum,first_name_side,surname_side,sides_sum,folded_sides_sum"
row='Ján,Ľubica,"1,5,",6,6,1,"3,2,9,3,1,",18,9,0,1,24,25,7,19,26,8'

piped=$("$wine_run" "$WINEPREFIX" "$command" --format csv Ján Ľubica 2>"$work/err" | tr -d '\r')
check "through a pipe, UTF-8 bytes" "$header"$'\n'"$row" "$piped"

# A terminal for standard output: Wine gives the program a console there,
# which shows what WriteConsoleW writes; escape sequences and CRs that the
# console adds are taken away.
script -qfec "'$wine_run' '$WINEPREFIX' '$command' --format csv Ján Ľubica" /dev/null \
    >"$work/console" 2>&1 </dev/null || true
shown=$(sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' -e 's/\r//g' "$work/console" | grep -F 'Ján' || true)
check "on a console, the letters as they are" "$row" "$shown"

# A spreadsheet's "Unicode text", in a file whose name is outside ASCII.
printf '\xff\xfe' >"$folder/mená.txt"
printf 'Ján\tĽubica\r\n' | iconv -f UTF-8 -t UTF-16LE >>"$folder/mená.txt"
from_file=$("$wine_run" "$WINEPREFIX" "$command" --input "$(winpath "$folder/mená.txt")" \
    --format csv 2>>"$work/err" | tr -d '\r' | sed -n 2p)
check "UTF-16 from a file with a name outside ASCII" "$row" "$from_file"

status=0
"$wine_run" "$WINEPREFIX" "$command" >/dev/null 2>>"$work/err" || status=$?
check "exit code of bad usage" 2 "$status"
check "the message of bad usage" "sarvelo-figures: give a first name and a surname, or --input FILE" \
    "$(tr -d '\r' <"$work/err" | grep -m1 '^sarvelo-figures:' || true)"

report_checks
