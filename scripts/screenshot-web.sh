#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Builds the web edition and takes its screenshots in one engine, at the
# window's size, on phones upright and held sideways, and dark:
#   scripts/screenshot-web.sh              Chromium, into build-web/screenshots/,
#                                          and docs/screenshot-web.png and
#                                          docs/screenshot-web-phone.png from it
#   scripts/screenshot-web.sh ENGINE [DIR] chromium, firefox or webkit, into DIR
#                                          (build-web/screenshots/) as ENGINE-VIEW.png
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(scripts/build-dir.py web)

scripts/web.sh
engine=${1:-chromium}
folder=${2:-$build/screenshots}
SARVELO_WEB_BUILD="$build" SARVELO_SOURCE=. /usr/bin/python3 web/tests/screenshot.py "$engine" "$folder"
if [ $# -eq 0 ]; then
    cp "$folder/chromium-desktop.png" docs/screenshot-web.png
    cp "$folder/chromium-phone.png" docs/screenshot-web-phone.png
fi
