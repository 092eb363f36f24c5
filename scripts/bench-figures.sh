#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Builds the release configuration and prints sarvelo-figures' figures beside
# their bars: its time against its floor, its memory, its start-up.
#   scripts/bench-figures.sh [--large] [--rounds N] [--starts N]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test
cmake --preset bench
cmake --build --preset bench --target sarvelo-figures figures_floor
build=$(scripts/build-dir.py bench)
python3 bench/figures.py "$build/figures/sarvelo-figures" "$build/bench/figures_floor" "$@"
