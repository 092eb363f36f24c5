#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Builds the release configuration and measures pastes of a full field,
# 10 MB and 100 MB into Sarvelo on a headless sway, GNOME Shell and KWin of
# its own each (or on the desktops named).
#   scripts/bench-paste-wayland.sh [runs [sway|gnome|kwin ...]]   (default 3 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(scripts/build-dir.py bench)
tests=$(scripts/build-dir.py default)
runs=${1:-3}
shift || true
desktops=("$@")
if [ ${#desktops[@]} -eq 0 ]; then desktops=(sway gnome kwin); fi

scripts/install-deps.sh test
cmake --preset bench
cmake --build --preset bench --target sarvelo paintprobe
# The tests' own tools: KWin's keys, and an owner of the primary selection
# where wl-copy cannot own it (KWin's data control has no primary selection,
# and mutter has no data control).
cmake --preset default >/dev/null
cmake --build --preset default --target kwinkeys waylandtrickleowner
bench=(bench/wayland_paste.py --sarvelo "$build/ui/sarvelo" --plugins "$build/bench/plugins"
    --runs "$runs" --kwinkeys "$tests/ui/tests/e2e/kwinkeys"
    --owner "$tests/toolkit/tests/waylandtrickleowner")
for desktop in "${desktops[@]}"; do
    case $desktop in
    # Inside a session bus of its own, as on a desktop; GNOME Shell and KWin
    # bring their own, and the headless shell a keyboard only while one is
    # held for it.
    sway) dbus-run-session --config-file=testing/dbus/session.conf -- \
        testing/with-wayland.sh sway "${bench[@]}" --desktop sway ;;
    gnome) testing/with-wayland.sh gnome testing/gnome_keyboard.py "${bench[@]}" --desktop gnome ;;
    kwin) testing/with-wayland.sh kwin "${bench[@]}" --desktop kwin ;;
    *) echo "usage: $0 [runs [sway|gnome|kwin ...]]" >&2; exit 2 ;;
    esac
done
