#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Tells whether the tests that failed in a ctest run all failed by the one
known hang of Wine 8 on a loaded machine: a program left hanging after its
last line, so that its test ran out of time after it had printed all of its
results, and every one of them passed.

  wine_hangs.py CTEST_OUTPUT JUNIT_XML

CTEST_OUTPUT is what ctest printed, JUNIT_XML what it wrote with
--output-junit. Prints each such test's name and its last line; exits 0 when
every failed test is one of them, and 1, naming the others, when any test
failed otherwise (a failed check, a crash, a hang before the last line)."""

import re
import sys
import xml.etree.ElementTree as ElementTree

# The last line of a program whose results all passed: GoogleTest's, QtTest's
# (after a total without failures) and the end-to-end scripts' (testing/checks.sh).
FINISHED = [
    (re.compile(r"^\[  PASSED  \] \d+ tests?\.$"), None),
    (re.compile(r"^\*+ Finished testing of \S+ \*+$"),
     re.compile(r"^Totals: \d+ passed, 0 failed, ")),
    (re.compile(r"^\d+ passed, 0 failed$"), None),
]


def finished_line(output):
    """The program's last line if it says that every result passed, else None."""
    lines = [line.strip() for line in output.splitlines() if line.strip()]
    for last, before in FINISHED:
        if lines and last.match(lines[-1]):
            if before is None or (len(lines) > 1 and before.match(lines[-2])):
                return lines[-1]
    return None


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8", errors="replace") as file:
        printed = file.read()
    others = []
    for case in ElementTree.parse(sys.argv[2]).getroot().iter("testcase"):
        if case.get("status") != "fail":
            continue
        name = case.get("name")
        timed_out = re.search(r"Test +#\d+: " + re.escape(name) + r" [ .]*\*\*\*Timeout\b", printed)
        last = finished_line(case.findtext("system-out") or "")
        if timed_out and last:
            print(f"{name}: ran out of time after its last line, {last!r}")
        else:
            others.append(name)
    if others:
        print("failed otherwise than by Wine's hang after the last line: " + ", ".join(others),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
