# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Lighthouse's audit of a page, as web/tests/lighthouse/ pins it
(scripts/install-deps.sh web installs it), on Debian's Chromium: a profile and
a debugging port of its own for every run, which Lighthouse's launcher
chooses."""
import json
import os
import subprocess
import tempfile

from browser import SOURCE

LIGHTHOUSE = os.path.join(SOURCE, "web", "tests", "lighthouse", "node_modules", ".bin", "lighthouse")
CHROME = "/usr/bin/chromium"
# Root's Chromium refuses its sandbox; nothing in the background may reach
# for the network, which this machine does not have.
CHROME_FLAGS = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync"] + (
                    ["--no-sandbox"] if os.geteuid() == 0 else [])
PRESETS = ("mobile", "desktop")


def audit(url, preset, categories):
    """Lighthouse's report (its JSON) of url with the mobile or desktop
    preset, for the given categories."""
    with tempfile.TemporaryDirectory(prefix="sarvelo-lighthouse-") as folder:
        report = os.path.join(folder, "report.json")
        command = [LIGHTHOUSE, url, "--quiet", "--output=json", f"--output-path={report}",
                   "--only-categories=" + ",".join(categories),
                   "--chrome-flags=" + " ".join(CHROME_FLAGS)]
        if preset == "desktop":
            command.append("--preset=desktop")
        # Its own temporary files go into the run's folder, gone with it.
        environment = dict(os.environ, CHROME_PATH=CHROME, TMPDIR=folder)
        run = subprocess.run(command, env=environment, capture_output=True, text=True, timeout=600)
        if run.returncode != 0:
            raise AssertionError(f"Lighthouse failed ({run.returncode}): {run.stderr[-2000:]}")
        with open(report, encoding="utf-8") as data:
            return json.load(data)


def scores(report):
    """Category id -> score from 0 to 100."""
    return {key: round(category["score"] * 100) for key, category in report["categories"].items()}


def failed_audits(report, category):
    """The audits of a category that lower its score, with their titles."""
    audits = report["audits"]
    return {ref["id"]: audits[ref["id"]]["title"] for ref in report["categories"][category]["auditRefs"]
            if ref["weight"] > 0 and audits[ref["id"]]["score"] not in (None, 1)}
