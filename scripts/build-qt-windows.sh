#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Builds Qt for 64-bit Windows (MinGW-w64) from Debian's qt6-base source
# package, with only what Sarvelo and its tests use, into a cache folder
# outside the clone. A complete build for the same version and options is
# reused; the script then prints its prefix and exits at once.
#   scripts/build-qt-windows.sh          build if missing, print the prefix
#   scripts/build-qt-windows.sh --prefix print the prefix only
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
toolchain="$here/cmake/mingw-w64-x86_64.cmake"

# The host's moc, rcc and uic serve the cross build, so its Qt version is the one built.
version="$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)"
upstream="${version%%+*}"
upstream="${upstream%%-*}"

options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DQT_BUILD_MANUAL_TESTS=OFF
    # Modules and features Sarvelo does not use.
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    # configure's -no-opengl: FEATURE_opengl=OFF alone leaves dynamic OpenGL
    # on, and the windows platform plugin then fails to compile.
    -DINPUT_opengl=no
    -DFEATURE_vulkan=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_zstd=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_pkg_config=OFF
    -DFEATURE_fontconfig=OFF
    # Debian's tarball has no Wintab headers.
    -DFEATURE_tabletevent=OFF
    # Direct2D is a second, separate platform plugin; the DirectWrite 3 font
    # database is linked only with it.
    -DFEATURE_direct2d=OFF
    -DFEATURE_directwrite3=OFF
    # The offscreen platform, which the window tests use, needs FreeType.
    -DFEATURE_freetype=ON
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_doubleconversion=OFF
)

key="$(printf '%s\n' "$version" "${options[@]}" | sha256sum | cut -c1-12)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/sarvelo"
prefix="$cache/qt-$upstream-mingw-$key"

if [ "${1:-}" = --prefix ]; then
    echo "$prefix"
    exit 0
fi
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
[ -n "$upstream" ] || {
    echo "qt6-base-dev is not installed; run scripts/install-deps.sh windows" >&2
    exit 1
}

# apt-get source needs a deb-src entry; add one beside each deb entry of the
# system's Debian sources if there is none yet.
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
apt_get=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 -q)
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    src=/etc/apt/sources.list.d/debian-src.sources
    sed -n '/^Types:.*\bdeb\b/,/^$/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null |
        sed 's/^Types:.*/Types: deb-src/' | "${sudo[@]}" tee "$src" >/dev/null
    if [ ! -s "$src" ] && [ -f /etc/apt/sources.list ]; then
        grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
        "${sudo[@]}" rm -f "$src"
    fi
    "${apt_get[@]}" update
fi

work="$cache/qt-$upstream-mingw-$key.build"
mkdir -p "$work"
cd "$work"
# apt-get source unpacks the tarball and applies Debian's patch series.
if [ ! -f source/.unpacked ]; then
    rm -rf source qt6-base-*
    "${apt_get[@]}" source "qt6-base=$version"
    mv "$(find . -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)" source
    touch source/.unpacked
fi

start=$(date +%s)
cmake -S source -B build -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${options[@]}"
cmake --build build --parallel "$(nproc)"
rm -rf "$prefix"
cmake --install build
touch "$prefix/.complete"
echo "Qt $upstream for Windows built in $(($(date +%s) - start)) s into $prefix" >&2
rm -rf "$work"
echo "$prefix"
