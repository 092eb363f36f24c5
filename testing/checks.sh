# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# shellcheck shell=bash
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

# check_ended PID LOG REQUEST: the program PID, asked to close by REQUEST,
# ends within 10 s with exit code 0; otherwise the end of its LOG is shown.
# Needs poll from testing/xwindow.sh.
check_ended() {
    local status=0
    if poll 10 bash -c "! kill -0 $1 2>/dev/null"; then
        wait "$1" || status=$?
    else
        status="still running 10 s after $3"
    fi
    check "exit code after $3" "0" "$status"
    [ "$status" = 0 ] || tail -n 40 "$2"
}

report_checks() {
    echo "$passes passed, $failures failed"
    [ "$failures" -eq 0 ]
}
