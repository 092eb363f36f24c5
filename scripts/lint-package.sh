#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Checks the package that scripts/package.sh built as Debian checks packages
# (lintian), and that it carries its licence. (The desktop entry and the
# AppStream metadata that it installs as they stand are validated by the
# tests, desktop_entry_valid and metainfo_valid.)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(scripts/build-dir.py release)

scripts/install-deps.sh package

deb=$(ls "$build"/sarvelo_*.deb)
# The id that names the desktop entry, the metadata and the icon, as the
# build that made the package has it.
app_id=$(sed -n 's/^SARVELO_APP_ID:INTERNAL=//p' "$build/CMakeCache.txt")
[ -n "$app_id" ] || { echo "no SARVELO_APP_ID in $build/CMakeCache.txt" >&2; exit 1; }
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
    "$work/usr/share/metainfo/$app_id.metainfo.xml"
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -qw qt6-wayland <<<"$recommends"
grep -qw qt6-translations-l10n <<<"$recommends"
echo "package checks passed"
