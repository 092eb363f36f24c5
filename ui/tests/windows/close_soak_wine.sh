#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Closes a fresh Windows program by a click on its title bar's close button,
# once, RUNS times in a row on one Wine desktop: each run starts the program,
# waits until its window is visible and the probe has found the close button,
# waits a random moment (0 to MAX_DELAY_MS, default 1000), clicks, and counts
# the run as closed when the program has ended with exit code 0 within two
# seconds of the click. Long, so not part of the test suite.
#   close_soak_wine.sh WINEPREFIX path/to/program.exe windowprobe.exe [RUNS [TITLE]]
# TITLE is the window's title, "Sarvelo" unless given.
set -euo pipefail
export WINEPREFIX=$1 PROBE=$3
program=$2
runs=${4:-200}
title=${5:-Sarvelo}
max_delay_ms=${MAX_DELAY_MS:-1000}
# shellcheck source=winedesktop.sh
. "$(dirname "$0")/winedesktop.sh"
start_x
now_ms() { echo $(($(date +%s%N) / 1000000)); }

closed=0
slowest=0
for run in $(seq "$runs"); do
    start_program "$(winpath "$program")"
    if ! button=$(probe closebutton "$title"); then
        echo "run $run: FAIL: no close button found"
        continue
    fi
    read -r x y <<<"$button"
    delay_ms=$((RANDOM % (max_delay_ms + 1)))
    sleep "$((delay_ms / 1000)).$(printf '%03d' $((delay_ms % 1000)))"
    clicked=$(now_ms)
    xdotool mousemove "$x" "$y" click 1
    until [ -f "$exit_file" ] || [ $(($(now_ms) - clicked)) -gt 10000 ]; do sleep 0.02; done
    took=$(($(now_ms) - clicked))
    if [ ! -f "$exit_file" ]; then
        echo "run $run: FAIL: still running 10 s after the click (clicked $delay_ms ms after the button was found)"
        break # the program's window stays on the desktop; later runs would find it
    fi
    status=$(tr -d '\r' <"$exit_file")
    [ "$took" -le "$slowest" ] || slowest=$took
    if [ "$status" = 0 ] && [ "$took" -le 2000 ]; then
        closed=$((closed + 1))
    else
        echo "run $run: FAIL: exit code $status after $took ms (clicked $delay_ms ms after the button was found)"
    fi
done
echo "Wine: $closed of $runs closed within 2 s with exit code 0 (slowest closed in $slowest ms)"
[ "$closed" -eq "$runs" ]
