#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Builds the release configuration and measures pastes of 32 767 characters,
# 10 MB and 100 MB into Sarvelo on a headless sway of its own.
#   scripts/bench-paste-wayland.sh [runs]     (default 3 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(scripts/build-dir.py bench)

scripts/install-deps.sh test
cmake --preset bench
cmake --build --preset bench --target sarvelo paintprobe
# Inside a session bus of its own, as on a desktop.
dbus-run-session -- testing/with-wayland.sh sway bench/wayland_paste.py \
    --sarvelo "$build/ui/sarvelo" --plugins "$build/bench/plugins" --runs "${1:-3}"
