# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# shellcheck shell=bash
# Shell functions for the tests that drive the Windows program under Wine:
# a private X server, a Wine desktop of the test's own on it (drawn by Wine as
# Windows draws windows, so that frames, title bars and their buttons are
# Windows' own), and the probe that asks Win32 about windows on that desktop.
#   WINEPREFIX=... PROBE=path/to/windowprobe.exe . winedesktop.sh
# Every wait is a poll that fails, saying what never came up.

testing="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)/testing"
wine_run="$testing/wine-run.sh"
# shellcheck source=../../../testing/checks.sh
. "$testing/checks.sh"
work=$(mktemp -d)
desktop="sarvelo-test-$$"

stop_everything() {
    kill "${xvfb:-}" 2>/dev/null || true
    rm -rf "$work"
}
trap stop_everything EXIT

# winpath PATH: the Windows path of a Unix path, on Wine's drive Z:.
winpath() {
    local path
    path=$(realpath -m "$1")
    echo "Z:${path//\//\\}"
}

# start_x: a private Xvfb, its display chosen by the server itself, and no
# window manager: the Wine desktop is the only window.
start_x() {
    coproc XVFB { exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -noreset 2>"$work/xvfb.log"; }
    xvfb=$XVFB_PID
    local display=""
    read -r -t 20 display <&"${XVFB[0]}" || true
    if [ -z "$display" ]; then
        echo "FAIL: Xvfb never came up"
        cat "$work/xvfb.log"
        exit 1
    fi
    export DISPLAY=":$display"
}

# wine_in_desktop PROGRAM [ARGS...]: starts a Windows program on the test's
# Wine desktop, which fills the screen, and returns at once. The Wine
# process that makes the desktop lives as long as the desktop, until the X
# server ends.
wine_in_desktop() {
    "$wine_run" "$WINEPREFIX" explorer "/desktop=$desktop,1024x768" "$@" >>"$work/wine.log" 2>&1 &
}

# wait_for_file FILE WHAT [SECONDS]: waits up to SECONDS (20) for FILE.
wait_for_file() {
    for _ in $(seq $((${3:-20} * 10))); do
        [ -f "$1" ] && return 0
        sleep 0.1
    done
    echo "FAIL: $2 never came"
    return 1
}

# probe QUESTION [ARG]: the probe's answer (see windowprobe.cpp); fails on "none".
probe() {
    local out
    out=$(mktemp -u "$work/probe-XXXXXX")
    wine_in_desktop "$(winpath "$PROBE")" "$(winpath "$out")" "$@"
    wait_for_file "$out" "the probe's answer to '$*'" || return 1
    local reply
    reply=$(tr -d '\r' <"$out")
    [ "$reply" != none ] || { echo "FAIL: the probe found no answer to '$*'"; return 1; }
    echo "$reply"
}

# start_program WINDOWS-PATH [ARGS...]: runs the program on the desktop; its
# exit code comes into $exit_file when it ends.
start_program() {
    exit_file=$(mktemp -u "$work/exit-XXXXXX")
    wine_in_desktop "$(winpath "$PROBE")" "$(winpath "$exit_file")" run "$@"
}

# focus_desktop: gives the Wine desktop the X server's keyboard focus.
focus_desktop() {
    local window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name "^$desktop - Wine desktop\$" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "FAIL: the Wine desktop never came up"; return 1; }
    xdotool windowfocus --sync "$window"
}

