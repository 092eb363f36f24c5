#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Installs the Debian packages that Sarvelo needs and that are missing.
#   scripts/install-deps.sh run    what building and starting the program needs
#   scripts/install-deps.sh test   that, plus the packaging, test and benchmark tools
#   scripts/install-deps.sh windows  the Windows cross-build, its Qt's source build,
#                                    its packaging and its tests under Wine
#   scripts/install-deps.sh web  the web edition's build (emscripten) and its
#                                tests in headless Chromium; `test` includes it
set -euo pipefail

build=(g++ cmake ninja-build pkgconf python3 qt6-base-dev qt6-base-private-dev libxcb1-dev libwayland-dev
    qt6-wayland fonts-dejavu-core)
package=(dpkg-dev desktop-file-utils appstream lintian)
test=(libgtest-dev libbenchmark-dev xvfb openbox xdotool x11-utils xclip imagemagick python3
    dbus at-spi2-core clang libclang-rt-14-dev clang-tidy cppcheck dpkg-repack
    sway weston wtype grim wl-clipboard wayland-protocols xwayland x11-xserver-utils)
web=(cmake ninja-build python3 emscripten nodejs googletest chromium chromium-driver
    python3-selenium g++ fonts-dejavu-core)
windows=(cmake ninja-build qt6-base-dev qt6-base-dev-tools dpkg-dev perl python3
    g++-mingw-w64-x86-64-posix libgtest-dev nsis wine wine64 fonts-wine xvfb openbox x11-utils
    xdotool imagemagick)

case "${1:-run}" in
run) wanted=("${build[@]}") ;;
test) wanted=("${build[@]}" "${package[@]}" "${test[@]}" "${web[@]}") ;;
web) wanted=("${web[@]}") ;;
windows) wanted=("${windows[@]}") ;;
*)
    echo "usage: $0 [run|test|windows|web]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
