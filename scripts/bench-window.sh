#!/usr/bin/env bash
# Builds the release configuration and runs the window benchmarks under Xvfb
# with openbox: Sarvelo against the floor program.
#   scripts/bench-window.sh [runs]     (default 7)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test
cmake --preset bench
cmake --build --preset bench --target sarvelo floor paintprobe
scripts/with-xvfb.sh bench/window.py --sarvelo build-bench/ui/sarvelo \
    --floor build-bench/bench/floor --plugins build-bench/bench/plugins --runs "${1:-7}"
