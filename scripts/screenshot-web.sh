#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Builds the web edition and takes its screenshots in headless Chromium:
# docs/screenshot-web.png (the window's size) and docs/screenshot-web-phone.png,
# and into build-web/screenshots/ more phones, one held sideways, and dark.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/web.sh
SARVELO_WEB_BUILD=build-web SARVELO_SOURCE=. \
    /usr/bin/python3 web/tests/screenshot.py docs/screenshot-web.png docs/screenshot-web-phone.png \
    build-web/screenshots
