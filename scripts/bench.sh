#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Builds the release configuration and prints the benchmark figures.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh bench
cmake --preset bench
cmake --build --preset bench --target refresh_benchmark
"$(scripts/build-dir.py bench)/bench/refresh_benchmark" "$@"
