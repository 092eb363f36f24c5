#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Runs a command as a client of a private Wayland compositor on Qt's Wayland
# platform, and takes the compositor down afterwards: headless sway, or
# weston on a private Xvfb display, whose keyboard gives weston the seat that
# its headless backend lacks.
#   testing/with-wayland.sh sway|weston COMMAND [ARGS...]
set -euo pipefail
here=$(dirname "$0")
. "$here/xwindow.sh"
. "$here/wayland.sh"

compositor_name=$1
shift
if [ "$compositor_name" = weston ] && [ -z "${SARVELO_WESTON_ON_X:-}" ]; then
    SARVELO_WESTON_ON_X=1 exec "$here/with-xvfb.sh" "$0" weston "$@"
fi
work=$(mktemp -d)
trap 'stop_compositor; rm -rf "$work"' EXIT
case "$compositor_name" in
sway) start_sway "$work" "any" ;;
weston) start_weston_on_x "$work" ;;
*)
    echo "usage: $0 sway|weston COMMAND [ARGS...]" >&2
    exit 2
    ;;
esac
unset DISPLAY SARVELO_WESTON_ON_X
export QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$work/client"
"$@"
