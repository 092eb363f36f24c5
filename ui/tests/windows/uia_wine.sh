#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# The window as a UI Automation client in another process reads it under
# Wine (uiaprobe.exe, Wine's flat client API): after "Jan", Tab, "Novak"
# typed, the window, its surface, the two captions and the seventeen fields
# with their control types and names in the tab order, no element for the
# cross's lines, the second name field holding the keyboard focus, and the
# announcement's element named with the figures it announces.
#   testing/with-xvfb.sh ui/tests/windows/uia_wine.sh "$PWD/build-windows/wine" \
#       build-windows/bin/sarvelo.exe build-windows/bin/windowprobe.exe \
#       build-windows/bin/uiaprobe.exe
# Run by hand on a quiet machine, not by ctest: with other programs busy
# beside it, Wine 8 stalls the walk through the tree (docs/platforms.md).
# Wine 8 reads no field's value, so the values are printed, not checked.
set -euo pipefail
export WINEPREFIX=$1 PROBE=$3
program=$2
uiaprobe=$4
# shellcheck source=winedesktop.sh
. "$(dirname "$0")/winedesktop.sh"

# Wine 8's client API deadlocks the program when it walks from one element
# to another that has no window of its own (docs/platforms.md): every
# widget gets a native window, which leaves the accessible tree as it is.
# Even so, now and then a walk stalls the same way; then the session (X
# server, Wine desktop, program) is ended and started afresh, three times
# at most, and each stall is told.
export QT_USE_NATIVE_WINDOWS=1
announcement="Súčet strán 37, Zložený súčet strán 10"

# uia_tree: the window's UIA tree, one tab-separated line per element (see
# uiaprobe.cpp); fails when the probe answered "none", and with 2 when its
# answer never came within 20 s.
uia_tree() {
    local out
    out=$(mktemp -u "$work/uia-XXXXXX")
    wine_in_desktop "$(winpath "$uiaprobe")" "$(winpath "$out")" tree Sarvelo
    for _ in $(seq 200); do
        [ -f "$out" ] && break
        sleep 0.1
    done
    if [ ! -f "$out" ]; then
        echo "the UIA tree never came; the walk stalled after: $(tail -n 1 "$out.part" 2>/dev/null |
            cut -f 10)" >&2
        return 2
    fi
    tr -d '\r' <"$out"
    [ "$(tail -n 1 "$out" | tr -d '\r')" != none ]
}

# session N: starts the program on a fresh X server, types the names and
# writes the tree into $work/tree.tsv once it holds the announcement;
# returns 2 when a walk stalled.
session() {
    desktop="sarvelo-test-$$-$1"
    start_x
    start_program "$(winpath "$program")"
    probe rect Sarvelo >/dev/null || { echo "FAIL: the window never came up"; exit 1; }
    focus_desktop
    xdotool type --delay 40 "Jan"
    xdotool key Tab
    xdotool type --delay 40 "Novak"
    # The announcement comes once typing has paused for a second; until
    # then the tree is asked again.
    local tree="" status=0
    for _ in $(seq 30); do
        tree=$(uia_tree) || status=$?
        [ "$status" -eq 0 ] || return "$status"
        echo "$tree" >"$work/tree.tsv"
        awk -F '\t' -v want="$announcement" '$10 == "Form1.TNotification" && $3 == want { found = 1 }
            END { exit !found }' "$work/tree.tsv" && return 0
    done
    failed "the announcement never came into the UIA tree"
}

status=0
for attempt in 1 2 3; do
    status=0
    session "$attempt" || status=$?
    [ "$status" -eq 2 ] || break
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null || true
done
case "$status" in
0) ;;
2)
    failed "the UIA tree of the window: every walk stalled"
    report_checks
    exit 1
    ;;
*)
    failed "the UIA tree of the window"
    report_checks
    exit 1
    ;;
esac

# depth, control type, name, keyboard focusable, automation id
shape=$(awk -F '\t' '{ print $1 " " $2 " [" $3 "] " $5 " " $10 }' "$work/tree.tsv")
fields=(
    "Edit1 Kelu:"
    "Edit2 Priezvisko:"
    "Edit3 Čísla písmen mena"
    "Edit4 Čísla písmen priezviska"
    "Edit5 Súčet mena"
    "Edit6 Súčet priezviska"
    "Edit7 Zložený súčet strán"
    "Edit8 Súčet prvých písmen"
    "Edit9 Zložený súčet mena"
    "Edit10 Zložený súčet priezviska"
    "Edit11 Číslo prvého písmena mena"
    "Edit12 Číslo prvého písmena priezviska"
    "Edit13 Súčet mena a priezviska"
    "Edit14 Súčet súčtov a prvých písmen"
    "Edit16 Strana mena"
    "Edit17 Strana priezviska"
    "Edit18 Súčet strán"
)
expected="0 Window [Sarvelo] true Form1
1 Group [] false Form1.TFormSurface
2 Text [Kelu:] false Form1.TFormSurface.Label1
2 Text [Priezvisko:] false Form1.TFormSurface.Label2"
for field in "${fields[@]}"; do
    expected+=$'\n'"2 Edit [${field#* }] true Form1.TFormSurface.${field%% *}"
done
expected+=$'\n'"1 Custom [$announcement] false Form1.TNotification"
if [ "$shape" = "$expected" ]; then
    passed "the UIA tree: types, names, focusable, ids, in the tab order"
else
    failed "the UIA tree differs (- expected, + read):"
    diff <(echo "$expected") <(echo "$shape") || true
fi
check "elements for the cross's lines" "" \
    "$(awk -F '\t' '$2 == "Separator" || $11 == "TShape"' "$work/tree.tsv")"
check "the element that has the keyboard focus" "Form1.TFormSurface.Edit2" \
    "$(awk -F '\t' '$1 > 0 && $6 == "true" { print $10 }' "$work/tree.tsv")"
check "elements off the screen" "" "$(awk -F '\t' '$7 != "false"' "$work/tree.tsv")"
echo "what Wine reads of the fields' values (Edit18): $(awk -F '\t' \
    '$10 == "Form1.TFormSurface.Edit18" { print $4 }' "$work/tree.tsv")"

xdotool key alt+F4
if wait_for_file "$exit_file" "the end of the program after Alt+F4"; then
    check "exit code after Alt+F4" 0 "$(tr -d '\r' <"$exit_file")"
else
    count_failure
fi
report_checks
