# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# The end-to-end scripts' checks.   . testing/checks.sh
# Each check prints PASS or FAIL; the script ends by reporting $failures.

# check WHAT EXPECTED ACTUAL: prints PASS or FAIL and counts the failures.
failures=0
check() {
    if [ "$2" = "$3" ]; then
        echo "PASS: $1: $3"
    else
        echo "FAIL: $1: expected '$2', got '$3'"
        failures=$((failures + 1))
    fi
}
