#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Builds the libFuzzer targets with clang and the sanitizers, and runs each
# from its seed corpus for a bounded time: the core's edits of the names, and
# the bytes another program hands over as its clipboard text. Fails on any
# finding.
#   scripts/fuzz.sh [seconds]      (default 60, for each target)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(scripts/build-dir.py fuzz)
seconds=${1:-60}

scripts/install-deps.sh fuzz
cmake --preset fuzz
cmake --build --preset fuzz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# New inputs go to a scratch corpus; the seeds in the repository stay as they are.
fuzz() {
    mkdir "$scratch/$1"
    "$build/$2/$1" -max_total_time="$seconds" -print_final_stats=1 \
        -max_len=4096 -artifact_prefix="$build/" "$scratch/$1" "$2/corpus"
}
fuzz fuzz_edits numerology/fuzz
fuzz fuzz_pasted_bytes toolkit/clipboard/fuzz
