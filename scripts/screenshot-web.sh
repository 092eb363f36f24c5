#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Builds the web edition and takes its screenshots in one engine:
#   scripts/screenshot-web.sh            Chromium: docs/screenshot-web.png (the
#                                        window's size), docs/screenshot-web-phone.png
#   scripts/screenshot-web.sh ENGINE DIR firefox, webkit or chromium: DIR/ENGINE.png
#                                        and, where the engine emulates a phone,
#                                        DIR/ENGINE-phone.png
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/web.sh
run() { SARVELO_WEB_BUILD=build-web SARVELO_SOURCE=. /usr/bin/python3 web/tests/screenshot.py "$@"; }
if [ $# -eq 0 ]; then
    run chromium docs/screenshot-web.png docs/screenshot-web-phone.png
else
    mkdir -p "$2"
    run "$1" "$2/$1.png" "$2/$1-phone.png"
fi
