#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""testing/wine_hangs.py tells Wine's hang after a test's last line from every
other failure, so that scripts/windows.sh runs again only those tests."""
import os
import subprocess
import sys
import tempfile
import unittest
from xml.sax.saxutils import escape

HANGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wine_hangs.py")

GTEST_PASSED = "[ RUN      ] Refresh.firstName\n[       OK ] Refresh.firstName (3 ms)\n[  PASSED  ] 1 test.\n"
QTEST_PASSED = ("PASS   : tst_unit1::typing()\n"
                "Totals: 4 passed, 0 failed, 0 skipped, 0 blacklisted, 120ms\n"
                "********* Finished testing of tst_unit1 *********\n")
QTEST_FAILED = ("FAIL!  : tst_unit1::typing() Compared values are not the same\n"
                "Totals: 3 passed, 1 failed, 0 skipped, 0 blacklisted, 120ms\n"
                "********* Finished testing of tst_unit1 *********\n")
SCRIPT_PASSED = "PASS: outer frame: 195 109 449 462\n7 passed, 0 failed\n"
SCRIPT_FAILED = "FAIL: outer frame: expected '195 109 449 462', got ''\n6 passed, 1 failed\n"


def run(cases):
    """wine_hangs.py on a ctest run of CASES, (name, how it ended, output):
    gives its exit code and what it printed."""
    with tempfile.TemporaryDirectory() as folder:
        printed, junit = os.path.join(folder, "ctest.log"), os.path.join(folder, "ctest.xml")
        with open(printed, "w", encoding="utf-8") as file:
            for number, (name, ended, _) in enumerate(cases, 1):
                status = {"passed": "   Passed", "timeout": "***Timeout", "failed": "***Failed"}[ended]
                file.write(f"{number}/{len(cases)} Test #{number}: {name} {'.' * 20}{status}  1.00 sec\n")
        with open(junit, "w", encoding="utf-8") as file:
            file.write('<?xml version="1.0" encoding="UTF-8"?>\n<testsuite>\n')
            for name, ended, output in cases:
                status = "run" if ended == "passed" else "fail"
                failure = "" if ended == "passed" else '<failure message=""/>'
                file.write(f'<testcase name="{escape(name)}" status="{status}">{failure}'
                           f"<system-out>{escape(output)}</system-out></testcase>\n")
            file.write("</testsuite>\n")
        result = subprocess.run([sys.executable, HANGS, printed, junit], capture_output=True,
                                text=True, check=False)
        return result.returncode, result.stdout + result.stderr


class WineHangs(unittest.TestCase):
    def test_hangs_after_a_last_line_of_passed_results_are_named_and_alone_retried(self):
        for output in (GTEST_PASSED, QTEST_PASSED, SCRIPT_PASSED, GTEST_PASSED + "\n\n"):
            with self.subTest(last_line=output.strip().splitlines()[-1]):
                status, printed = run([("c with language sk", "timeout", output),
                                       ("Refresh.secondName", "passed", GTEST_PASSED)])
                self.assertEqual(status, 0, printed)
                self.assertIn("c with language sk: ran out of time after its last line", printed)
                self.assertNotIn("Refresh.secondName", printed)

    def test_every_other_failure_fails_the_run(self):
        cases = {
            "a hang at the start, nothing printed": ("timeout", ""),
            "a hang in the middle of the results": ("timeout", "[ RUN      ] Refresh.firstName\n"),
            "a hang after a failed QtTest total": ("timeout", QTEST_FAILED),
            "a hang after a failed check": ("timeout", SCRIPT_FAILED),
            "a failure that printed a passed last line": ("failed", GTEST_PASSED),
            "a failed check": ("failed", SCRIPT_FAILED),
        }
        for what, (ended, output) in cases.items():
            with self.subTest(what):
                status, printed = run([("tst_unit1", ended, output),
                                       ("Refresh.firstName", "timeout", GTEST_PASSED)])
                self.assertEqual(status, 1, printed)
                self.assertIn("failed otherwise than by Wine's hang after the last line: tst_unit1",
                              printed)


if __name__ == "__main__":
    unittest.main()
