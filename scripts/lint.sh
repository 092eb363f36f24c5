#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Static analysis of Sarvelo's own sources: the C++ files' formatting
# (.clang-format), clang-tidy with the checked-in .clang-tidy and cppcheck, the
# shell scripts with shellcheck (.shellcheckrc) and the Python files with
# pyflakes. Fails on any finding. It installs only its tools and what the
# default build configures with, and builds only the generated sources (moc's
# and uic's output, the generated headers) that the compile database needs.
#   scripts/lint.sh            all of it, the Windows-only sources too where
#                              the Windows build (scripts/windows.sh) exists
#   scripts/lint.sh windows    clang-tidy on the Windows-only sources alone,
#                              with the Windows build's compile database
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-all}
case "$mode" in
all | windows) ;;
*)
    echo "usage: scripts/lint.sh [windows]" >&2
    exit 2
    ;;
esac

# The sources that only the Windows build compiles.
windows_only=(-e '_win\.cpp$' -e '/windows/')
windows_sources() {
    git ls-files '*.cpp' | grep "${windows_only[@]}"
}
# Every header of the source tree, in subfolders too, and none that a build
# folder inside it generated: .clang-tidy's filter, anchored at this tree.
source_root=$(pwd | sed 's/[][\.^$*+?(){}|]/\\&/g')
header_filter="^$source_root/(numerology|toolkit|ui|bench|web)/.*\.h\$"
# tidy DATABASE-FOLDER [--extra-arg...] -- FILE...: clang-tidy on the files,
# quiet unless it finds something.
tidy() {
    local database=$1 report options=()
    shift
    while [ "$1" != -- ]; do
        options+=("$1")
        shift
    done
    shift
    echo "clang-tidy on $# files ($database)"
    report=$(mktemp)
    if ! printf '%s\n' "$@" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$database" --quiet \
        --header-filter="$header_filter" "${options[@]}" >"$report" 2>&1; then
        grep -vE '^[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter' "$report"
        rm -f "$report"
        echo "clang-tidy found problems"
        exit 1
    fi
    rm -f "$report"
}
windows_build=$(scripts/build-dir.py windows)
# clang reads the MinGW-w64 build's commands for Windows, with the C++ library
# headers of the cross compiler that the build used; clang's own built-in
# headers stand in for GCC's.
tidy_windows() {
    local sources compiler folder options=(--extra-arg-before=--target=x86_64-w64-mingw32)
    mapfile -t sources < <(windows_sources)
    compiler=$(python3 -c 'import json, shlex, sys
entry = json.load(open(sys.argv[1]))[0]
print(entry["arguments"][0] if "arguments" in entry else shlex.split(entry["command"])[0])' \
        "$windows_build/compile_commands.json")
    command -v "$compiler" >/dev/null || { echo "no compiler $compiler for the Windows build" >&2; exit 1; }
    while read -r folder; do
        case "$folder" in
        */lib/gcc/*/include | */include-fixed) ;;
        *) options+=("--extra-arg=-isystem$folder") ;;
        esac
    done < <("$compiler" -xc++ -E -v - </dev/null 2>&1 |
        sed -n '/^#include <...> search starts here:/,/^End of search list/s/^ //p')
    tidy "$windows_build" "${options[@]}" -- "${sources[@]}"
}

if [ "$mode" = windows ]; then
    [ -f "$windows_build/compile_commands.json" ] || {
        echo "no Windows build in $windows_build/: run scripts/windows.sh first" >&2
        exit 1
    }
    tidy_windows
    echo "lint: clean"
    exit 0
fi

scripts/install-deps.sh lint

echo "clang-format on $(git ls-files '*.cpp' '*.h' | wc -l) files"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

# Every tracked shell script: by its name, or by a shell in its first line.
shell_scripts=()
while IFS= read -r -d '' file; do
    case "$file" in
    *.sh) shell_scripts+=("$file") ;;
    *) if head -n 1 "$file" | grep -qE '^#!.*\b(ba|da)?sh\b'; then shell_scripts+=("$file"); fi ;;
    esac
done < <(git ls-files -z)
echo "shellcheck on ${#shell_scripts[@]} files"
shellcheck -S warning "${shell_scripts[@]}"

echo "pyflakes on $(git ls-files '*.py' | wc -l) files"
git ls-files -z '*.py' | xargs -0 pyflakes3

cmake --preset default >/dev/null
# The generated sources that the checked files include: every target's moc
# and uic output (its _autogen target) and the generated headers; no test,
# benchmark or program is linked for it (the libraries that the generated
# code of the tests waits on are compiled).
build=$(scripts/build-dir.py default)
mapfile -t generated < <(ninja -C "$build" -t targets all |
    awk -F: '$1 !~ /^\// && $1 !~ /CMakeFiles/ && ($1 ~ /_autogen$/ || $1 ~ /\.h$/) { print $1 }')
echo "building ${#generated[@]} code-generation targets"
# Quiet while it builds, and the build's own words when it fails.
if ! generation=$(cmake --build --preset default --target "${generated[@]}" 2>&1); then
    printf '%s\n' "$generation" | grep -v '^\[' >&2
    echo "lint: the generated sources could not be built" >&2
    exit 1
fi

# The Windows-only sources are in the Windows build's compile database, and
# the web edition's, which emscripten compiles, in none.
mapfile -t sources < <(git ls-files '*.cpp' | grep -v "${windows_only[@]}" -e '^numerology/fuzz/' -e '^web/')
tidy "$build" -- "${sources[@]}"
if [ -f "$windows_build/compile_commands.json" ]; then
    tidy_windows
else
    echo "clang-tidy: the Windows-only sources wait for a Windows build (scripts/windows.sh)"
fi

cppcheck --quiet --error-exitcode=1 --enable=warning,performance,portability --library=qt --library=googletest \
    --inline-suppr --suppress=missingIncludeSystem --std=c++20 \
    -I numerology -I figures -I toolkit -I ui -I web -i web/tests/lighthouse/node_modules \
    numerology figures toolkit ui bench web
echo "lint: clean"
