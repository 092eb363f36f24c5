#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
cmake --preset release
cmake --build --preset release
if [ ! -x build-release/ui/sarvelo ]; then
    echo "The window is not built yet: only the numerology core exists." >&2
    exit 1
fi
exec build-release/ui/sarvelo
