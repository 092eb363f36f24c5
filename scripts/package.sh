#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Builds the Debian package of the release configuration into build-release/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh package
cmake --preset release
cmake --build --preset release
(cd "$(scripts/build-dir.py release)" && cpack -G DEB)
