#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Runs a command on a private Xvfb display with the openbox window manager,
# or with KDE Plasma's kwin_x11 on a session bus of its own (testing/kwin.sh),
# and takes them down afterwards. Xvfb picks a free display itself and tells
# it through a pipe, so runs started side by side never share one; -noreset
# keeps the server up when a probe, its first client, disconnects.
#   testing/with-xvfb.sh [--kwin] COMMAND [ARGS...]
# Under KWin the command finds KWin's folder in SARVELO_DESKTOP_WORK.
set -euo pipefail
# shellcheck source=xwindow.sh
. "$(dirname "$0")/xwindow.sh"
# shellcheck source=checks.sh
. "$(dirname "$0")/checks.sh"

window_manager=openbox
if [ "${1:-}" = --kwin ]; then
    window_manager=kwin
    shift
fi
work=$(mktemp -d)
cleanup() {
    local process
    if declare -F stop_kwin >/dev/null; then stop_kwin; fi
    for process in ${wm:-} ${xvfb:-}; do
        kill "$process" 2>/dev/null && wait "$process" 2>/dev/null
    done
    remove_work "$work"
}
trap cleanup EXIT

fail() { # what never came up, and the log that may say why
    echo "with-xvfb: $1" >&2
    [ -s "$2" ] && tail -n 20 "$2" >&2
    exit 1
}

mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
xvfb=$!
# The pipe's reader blocks until Xvfb writes its display number or exits.
display=$(timeout 20 head -n 1 "$work/displayfd" || true)
[[ "$display" =~ ^[0-9]+$ ]] || fail "Xvfb never reported a display" "$work/xvfb.log"
export DISPLAY=":$display"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
poll 20 xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $DISPLAY never accepted a client" "$work/xvfb.log"

if [ "$window_manager" = kwin ]; then
    # shellcheck source=wayland.sh
    . "$(dirname "$0")/wayland.sh"
    # shellcheck source=kwin.sh
    . "$(dirname "$0")/kwin.sh"
    mkdir "$work/kwin"
    start_kwin_x11 "$work/kwin"
    export SARVELO_DESKTOP_WORK="$work/kwin"
else
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm=$!
    wm_running() {
        kill -0 "$wm" 2>/dev/null || fail "openbox exited on $DISPLAY" "$work/openbox.log"
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
    }
    poll 20 wm_running || fail "openbox never managed $DISPLAY" "$work/openbox.log"
fi

"$@"
