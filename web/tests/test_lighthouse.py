# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Lighthouse finds nothing to mend in the served site, as a phone and as a
desktop show it: accessibility, best practices and search at 100, with text
big enough to read and targets big enough to tap on the phone. Lighthouse
drives Chromium itself (its speed is the web benchmark's)."""
import unittest

from audit import PRESETS, audit, failed_audits, scores
from browser import SITE, Server

CATEGORIES = ["accessibility", "best-practices", "seo"]


class Lighthouse(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        server = Server(SITE)
        try:
            cls.reports = {preset: audit(server.origin + "/", preset, CATEGORIES)
                           for preset in PRESETS}
        finally:
            server.stop()

    def test_every_category_scores_100(self):
        for preset, report in self.reports.items():
            for category in CATEGORIES:
                with self.subTest(preset=preset, category=category):
                    self.assertEqual(scores(report)[category], 100, failed_audits(report, category))

    def test_a_phone_can_read_and_tap_the_page(self):
        audits = self.reports["mobile"]["audits"]
        for name in ("viewport", "font-size", "target-size"):
            with self.subTest(audit=name):
                self.assertEqual(audits[name]["score"], 1, audits[name].get("displayValue"))


if __name__ == "__main__":
    unittest.main()
