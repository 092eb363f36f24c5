#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Runs a command as a client of a private Wayland compositor on Qt's Wayland
# platform, and takes the compositor down afterwards: headless sway, weston
# on a private Xvfb display, whose keyboard gives weston the seat that its
# headless backend lacks, or a headless GNOME Shell or KWin, each with its
# own buses (testing/gnome.sh, testing/kwin.sh), which the command is given.
#   testing/with-wayland.sh sway|weston|gnome|kwin COMMAND [ARGS...]
# The command also finds the desktop's Xwayland in DISPLAY under GNOME and
# KWin, and its folder in SARVELO_DESKTOP_WORK (for gnome.sh's and kwin.sh's
# functions, which want to know it as $work).
set -euo pipefail
here=$(dirname "$0")
. "$here/xwindow.sh"
. "$here/wayland.sh"

compositor_name=$1
shift
if [ "$compositor_name" = weston ] && [ -z "${SARVELO_WESTON_ON_X:-}" ]; then
    SARVELO_WESTON_ON_X=1 exec "$here/with-xvfb.sh" "$0" weston "$@"
fi
start_test
keep_display=no
case "$compositor_name" in
sway) start_sway "$work" "any" ;;
weston) start_weston "$work" on-x ;;
gnome)
    . "$here/gnome.sh"
    start_gnome "$work"
    keep_display=yes
    ;;
kwin)
    . "$here/kwin.sh"
    start_kwin_wayland "$work"
    keep_display=yes
    ;;
*)
    echo "usage: $0 sway|weston|gnome|kwin COMMAND [ARGS...]" >&2
    exit 2
    ;;
esac
[ "$keep_display" = yes ] || unset DISPLAY
unset SARVELO_WESTON_ON_X
export QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$work/client" SARVELO_DESKTOP_WORK="$work"
"$@"
