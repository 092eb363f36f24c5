#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Installs the package that scripts/package.sh built, checks that the desktop
# finds the program, its entry and its icon, runs the installed program under
# X and closes it, and removes the package again. (The entry and the metadata,
# installed as they stand in ui/, are validated by the tests.)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(scripts/build-dir.py release)

scripts/install-deps.sh package

deb=$(ls "$build"/sarvelo_*.deb)
# The id that names the desktop entry, the metadata and the icon, as the
# build that made the package has it.
app_id=$(sed -n 's/^SARVELO_APP_ID:INTERNAL=//p' "$build/CMakeCache.txt")
[ -n "$app_id" ] || { echo "FAIL: no SARVELO_APP_ID in $build/CMakeCache.txt"; exit 1; }
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
# A sarvelo that was installed before is packed up again from its installed
# files, and put back afterwards: the machine is left as it was found.
work=$(mktemp -d)
if dpkg-query -W -f='${Status}' sarvelo 2>/dev/null | grep -q 'install ok installed'; then
    (cd "$work" && "${sudo[@]}" dpkg-repack sarvelo >/dev/null)
fi
restore() {
    local previous
    previous=$(ls "$work"/sarvelo_*.deb 2>/dev/null || true)
    if [ -n "$previous" ]; then
        "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --allow-downgrades "$previous" >/dev/null
    else
        "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 remove -y -q sarvelo >/dev/null
    fi
    "${sudo[@]}" rm -rf "$work"
}
trap restore EXIT
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --allow-downgrades "./$deb"

for file in /usr/bin/sarvelo /usr/bin/sarvelo-figures \
    /usr/share/man/man1/sarvelo-figures.1.gz \
    "/usr/share/applications/$app_id.desktop" \
    "/usr/share/metainfo/$app_id.metainfo.xml" \
    "/usr/share/icons/hicolor/32x32/apps/$app_id.png"; do
    [ -e "$file" ] || { echo "FAIL: $file is not installed"; exit 1; }
done
[ "$(identify -format "%wx%h" "/usr/share/icons/hicolor/32x32/apps/$app_id.png")" = 32x32 ]

# The command as installed, with the letters of a name it is given.
figures=$(/usr/bin/sarvelo-figures --format csv Jan Novák)
[ "$(printf '%s\n' "$figures" | sed -n 2p)" = 'Jan,Novák,"1,1,5,",7,7,1,"5,6,4,2,",17,8,5,6,24,30,13,23,36,9' ] ||
    { echo "FAIL: the installed sarvelo-figures wrote: $figures"; exit 1; }

testing/with-xvfb.sh ui/tests/e2e/e2e_xvfb.sh /usr/bin/sarvelo
