#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Installs what is missing and builds the web edition into build-web/:
# sarvelo.html, the page in one file that opens from disk, and site/, the
# folder to serve.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh web
cmake --preset web
cmake --build --preset web
build=$(scripts/build-dir.py web)
echo "The page in one file: $build/sarvelo.html; the folder to serve: $build/site/"
