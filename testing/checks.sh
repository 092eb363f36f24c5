# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# shellcheck shell=bash
# The end-to-end scripts' checks and work folders.   . testing/checks.sh
# Each check prints PASS or FAIL and is counted; a script ends with
# report_checks, which prints "N passed, M failed" and fails if any failed.
passes=0
failures=0

# The main window's stored outer frame, "LEFT TOP WIDTH HEIGHT", and its size,
# "WIDTH HEIGHT", as its description ui/unit1.ui holds them.
form_frame=$(python3 "$(dirname "${BASH_SOURCE[0]}")/formgeometry.py")
# shellcheck disable=SC2034 # for the scripts that source this
form_size=${form_frame#* * }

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

# remove_work FOLDER: removes a test's folder, unmounting first whatever a
# service the test started mounted inside it (a FUSE file system, say, in a
# runtime folder), deepest first, so that nothing stays mounted and rm never
# meets a mount point.
remove_work() {
    [ -n "${1:-}" ] && [ -d "$1" ] || return 0
    local folder mount
    folder=$(realpath "$1")
    while read -r mount; do
        fusermount3 -u -z "$mount" 2>/dev/null || fusermount -u -z "$mount" 2>/dev/null ||
            umount -l "$mount" 2>/dev/null || echo "could not unmount $mount" >&2
    done < <(findmnt -rn -o TARGET | awk -v folder="$folder/" 'index($0, folder) == 1' | sort -r)
    rm -rf "$folder"
}

# start_test: a work folder of the test's own in $work, taken down on exit
# with the program, whose process id the script puts into $app once it has
# started it, the processes it adds to $also_stop, and the compositor and
# buses that testing/wayland.sh and testing/desktopbus.sh started.
start_test() {
    work=$(mktemp -d)
    app=""
    also_stop=()
    trap end_test EXIT
}
end_test() {
    local process
    for process in ${app:-} "${also_stop[@]}"; do
        kill "$process" 2>/dev/null || true
    done
    if declare -F stop_compositor >/dev/null; then stop_compositor; fi
    if declare -F stop_buses >/dev/null; then stop_buses; fi
    remove_work "$work"
}
