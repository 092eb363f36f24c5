#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Builds the core's libFuzzer target with clang and the sanitizers, and runs
# it from the seed corpus for a bounded time; fails on any finding.
#   scripts/fuzz.sh [seconds]      (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(scripts/build-dir.py fuzz)
seconds=${1:-60}

scripts/install-deps.sh test
cmake --preset fuzz
cmake --build --preset fuzz
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
# New inputs go to a scratch corpus; the seeds in the repository stay as they are.
"$build/numerology/fuzz/fuzz_edits" -max_total_time="$seconds" -print_final_stats=1 \
    -max_len=4096 -artifact_prefix="$build/" "$corpus" numerology/fuzz/corpus
