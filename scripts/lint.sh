#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# Static analysis of Sarvelo's own sources: the C++ files' formatting
# (.clang-format), clang-tidy with the checked-in .clang-tidy and cppcheck, the
# shell scripts with shellcheck (.shellcheckrc) and the Python files with
# pyflakes. Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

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
# The generated moc and uic sources must exist for the compile database.
cmake --build --preset default >/dev/null

# The Windows-only sources and the web edition's, which emscripten compiles,
# are not in the Linux build's compile database.
sources=$(git ls-files '*.cpp' | grep -v -e '^numerology/fuzz/' -e '_windows\.cpp$' -e '/windows/' -e '^web/')
echo "clang-tidy on $(echo "$sources" | wc -l) files"
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! echo "$sources" | xargs -P "$(nproc)" -n 4 clang-tidy -p build --quiet >"$report" 2>&1; then
    grep -vE '^[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter' "$report"
    echo "clang-tidy found problems"
    exit 1
fi

cppcheck --quiet --error-exitcode=1 --enable=warning,performance,portability --library=qt --library=googletest \
    --inline-suppr --suppress=missingIncludeSystem --std=c++20 \
    -I numerology -I toolkit -I ui -I web -i web/tests/lighthouse/node_modules \
    numerology toolkit ui bench web
echo "lint: clean"
