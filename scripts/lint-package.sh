#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Checks the package that scripts/package.sh built as Debian checks packages
# (lintian), its AppStream metadata as software centres read it, pedantically,
# and that it carries its licence.
set -euo pipefail
cd "$(dirname "$0")/.."

deb=$(ls build-release/sarvelo_*.deb)
# The one pedantic note left, cid-contains-uppercase-letter, is about the id
# sk.sarvelo.Sarvelo, which also names the desktop entry and the icon that
# desktops know the program by; ids in that style are common (org.gnome.Calculator).
appstreamcli validate --pedantic --no-net --explain ui/sk.sarvelo.Sarvelo.metainfo.xml
# The program is built with _FORTIFY_SOURCE=2, yet the compiler replaced none
# of its memcpy, memmove and memset calls by a checked form (it does so only
# where it cannot prove the size fits), and lintian cannot tell that from a
# build without fortification (hardening-no-fortify-functions).
lintian --fail-on error,warning,info --display-info \
    --suppress-tags hardening-no-fortify-functions "$deb"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"
grep -qx 'License: GPL-3.0+' "$work/usr/share/doc/sarvelo/copyright"
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
    "$work/usr/share/metainfo/sk.sarvelo.Sarvelo.metainfo.xml"
dpkg-deb -f "$deb" Recommends | grep -qw qt6-wayland
echo "package checks passed"
