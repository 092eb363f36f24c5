#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Installs the Debian packages that Sarvelo needs and that are missing, for
# each command what it uses.
#   scripts/install-deps.sh run      what building and starting the program needs
#   scripts/install-deps.sh test     that, plus what the tests build with and run
#                                    (scripts/test.sh), the web edition's included
#   scripts/install-deps.sh lint     what the default build configures with, and
#                                    scripts/lint.sh's tools
#   scripts/install-deps.sh package  the Debian package's build and its checks
#                                    (scripts/package.sh, check-package.sh,
#                                    lint-package.sh)
#   scripts/install-deps.sh bench    the benchmarks of the core and of the window
#                                    under X (scripts/bench.sh, bench-window.sh)
#   scripts/install-deps.sh fuzz     the fuzzing compiler (scripts/fuzz.sh)
#   scripts/install-deps.sh windows  the Windows cross-build, its Qt's source build,
#                                    its packaging and its tests under Wine
#   scripts/install-deps.sh web      the web edition's build (emscripten) and its
#                                    tests in Chromium, Firefox and WebKitGTK, with
#                                    Lighthouse from npm (web/tests/lighthouse/,
#                                    pinned by its lock)
set -euo pipefail

build=(g++ cmake ninja-build pkgconf python3 qt6-base-dev qt6-base-private-dev libxcb1-dev libwayland-dev
    wayland-protocols qt6-wayland fonts-dejavu-core)
# What the default build configures with beyond the program's own: the test
# and benchmark libraries, the validators of the desktop entry and metadata,
# and the protocol of KWin's key helper.
configure=(libgtest-dev libbenchmark-dev desktop-file-utils appstream plasma-wayland-protocols)
# What the tests run: X and its tools, the Wayland desktops, the buses.
test=(xvfb openbox xdotool x11-utils xclip imagemagick python3
    dbus at-spi2-core sway weston wtype grim wl-clipboard xwayland x11-xserver-utils
    gnome-shell xdg-desktop-portal xdg-desktop-portal-gnome libglib2.0-bin python3-gi
    kwin-wayland kwin-x11 kwin-style-breeze qt6-translations-l10n locales orca)
# What scripts/lint.sh checks with.
lint=(clang-format clang-tidy cppcheck shellcheck pyflakes3 git)
# The package's build (dpkg-shlibdeps), its lint, the repacker that
# check-package.sh keeps an installed sarvelo with, and the installed
# program's run under X.
package=(dpkg-dev lintian dpkg-repack imagemagick xvfb openbox xdotool x11-utils xclip)
# The window benchmark's X, its bus, and the clipboard it pastes from.
bench=(libbenchmark-dev xvfb openbox xdotool x11-utils xclip dbus)
fuzz=(clang libclang-rt-14-dev)
web=(cmake ninja-build python3 emscripten nodejs googletest chromium chromium-driver
    python3-selenium g++ fonts-dejavu-core firefox-esr python3-websocket webkit2gtk-driver
    python3-gi gir1.2-webkit2-4.1 xvfb xdotool imagemagick)
windows=(cmake ninja-build qt6-base-dev qt6-base-dev-tools dpkg-dev perl python3
    g++-mingw-w64-x86-64-posix libgtest-dev nsis wine wine64 fonts-wine xvfb openbox x11-utils
    xdotool imagemagick qt6-translations-l10n locales)

case "${1:-run}" in
run) wanted=("${build[@]}") ;;
test) wanted=("${build[@]}" "${configure[@]}" "${test[@]}" "${web[@]}") ;;
lint) wanted=("${build[@]}" "${configure[@]}" "${lint[@]}") ;;
package) wanted=("${build[@]}" "${package[@]}") ;;
bench) wanted=("${build[@]}" "${bench[@]}") ;;
fuzz) wanted=("${build[@]}" "${fuzz[@]}") ;;
web) wanted=("${web[@]}") ;;
windows) wanted=("${windows[@]}") ;;
*)
    echo "usage: $0 [run|test|lint|package|bench|fuzz|windows|web]" >&2
    exit 2
    ;;
esac

# Lighthouse as its lock pins it, installed again only when the lock changed.
# No package's install script runs: none is needed, and none may download.
install_audit() {
    local folder
    folder="$(dirname "$0")/../web/tests/lighthouse"
    cmp -s "$folder/package-lock.json" "$folder/node_modules/.sarvelo-lock" && return 0
    echo "Installing Lighthouse (npm ci in web/tests/lighthouse/)"
    npm ci --prefix "$folder" --no-audit --no-fund --ignore-scripts
    cp "$folder/package-lock.json" "$folder/node_modules/.sarvelo-lock"
}

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
# npm comes with some builds of Node.js, and from Debian's own package elsewhere.
case "${1:-run}" in
test | web) command -v npm >/dev/null || missing+=(npm) ;;
esac
if [ ${#missing[@]} -ne 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
fi
case "${1:-run}" in
test | web) install_audit ;;
esac
