# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# The end-to-end scripts' checks.   . testing/checks.sh
# Each check prints PASS or FAIL and is counted; a script ends with
# report_checks, which prints "N passed, M failed" and fails if any failed.
passes=0
failures=0

# passed WHAT / failed WHAT: a check's outcome, printed and counted.
passed() {
    echo "PASS: $1"
    passes=$((passes + 1))
}
failed() {
    echo "FAIL: $1"
    failures=$((failures + 1))
}
# count_failure: counts a failure that a helper has printed already.
count_failure() {
    failures=$((failures + 1))
}

# check WHAT EXPECTED ACTUAL
check() {
    if [ "$2" = "$3" ]; then
        passed "$1: $3"
    else
        failed "$1: expected '$2', got '$3'"
    fi
}

report_checks() {
    echo "$passes passed, $failures failed"
    [ "$failures" -eq 0 ]
}
