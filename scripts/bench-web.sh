#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Builds the web edition and prints its figures in Chromium, Firefox ESR and
# WebKitGTK: bytes of each delivery, navigation to the first figures, single
# keystrokes to the end of the next frame beside a bare input's (the floor),
# every engine beside the others and the desktop; and Lighthouse's
# performance of the served site.
#   scripts/bench-web.sh [runs [engine ...]]   engines: chromium firefox webkit
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/web.sh >/dev/null
/usr/bin/python3 bench/web.py "$(scripts/build-dir.py web)" "${1:-15}" "${@:2}"
