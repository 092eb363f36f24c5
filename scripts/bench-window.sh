#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Builds the release configuration and runs the window benchmarks under Xvfb
# with openbox: Sarvelo against the floor program.
#   scripts/bench-window.sh [runs] [--pastes-only]     (default 7 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(scripts/build-dir.py bench)

scripts/install-deps.sh bench
cmake --preset bench
cmake --build --preset bench --target sarvelo floor paintprobe
# Inside a session bus of its own, as on a desktop: without one, libdbus tries
# to start one for each program (it looks for dbus-launch along the PATH)
# while Qt waits, which makes start-up times jump by 20 ms from run to run.
# The bus and the services it starts on demand (the settings portal, whose
# desktop parts find no desktop here) write to a log of their own, so that
# the figures stand alone; the benchmark's own errors keep this stderr.
bus_log="$build/bench-window-bus.log"
{
    dbus-run-session --config-file=testing/dbus/session.conf -- sh -c 'exec "$@" 2>&3' sh \
        testing/with-xvfb.sh bench/window.py --sarvelo "$build/ui/sarvelo" \
        --floor "$build/bench/floor" --plugins "$build/bench/plugins" --runs "${1:-7}" "${@:2}"
} 3>&2 2>"$bus_log"
