# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""The page follows the window's description: a description with a control
moved, a caption and an accessible name changed and two tab stops swapped
gives a page with just those changes, and the page's policy admits exactly
its own inline script and style."""
import base64
import hashlib
import os
import re
import subprocess
import sys
import tempfile
import unittest

from browser import BUILD, SOURCE

MAKEPAGE = os.path.join(SOURCE, "web", "makepage.py")


def make(ui, output):
    core = os.path.join(BUILD, "web")
    subprocess.run([sys.executable, MAKEPAGE, ui, os.path.join(SOURCE, "ui", "MAINICON.xpm"),
                    os.path.join(SOURCE, "web", "page.js"),
                    os.path.join(SOURCE, "web", "serviceworker.js"),
                    os.path.join(SOURCE, "toolkit", "defaults.json"),
                    os.path.join(core, "sarvelo_core.js"), os.path.join(core, "sarvelo_core.wasm"),
                    output], check=True, env={**os.environ, "PYTHONPATH": os.path.join(SOURCE, "ui")})
    with open(os.path.join(output, "sarvelo.html"), encoding="utf-8") as page:
        return page.read()


class PageFromDescription(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(os.path.join(SOURCE, "ui", "unit1.ui"), encoding="utf-8") as ui:
            cls.description = ui.read()

    def page_of(self, description):
        with tempfile.TemporaryDirectory() as folder:
            ui = os.path.join(folder, "unit1.ui")
            with open(ui, "w", encoding="utf-8") as out:
                out.write(description)
            return make(ui, folder)

    def test_a_changed_description_changes_the_page(self):
        changed = self.description.replace(
            "<x>104</x>\n     <y>256</y>", "<x>110</x>\n     <y>260</y>", 1).replace(
            ">Kelu:<", ">Meno:<").replace(
            "<string>Súčet mena</string>", "<string>Súčet krstného mena</string>").replace(
            "<tabstop>Edit3</tabstop>\n  <tabstop>Edit4</tabstop>",
            "<tabstop>Edit4</tabstop>\n  <tabstop>Edit3</tabstop>")
        self.assertNotEqual(changed, self.description)
        before, after = self.page_of(self.description), self.page_of(changed)
        self.assertIn("#Edit5{left:104px;top:256px;width:57px;height:21px}", before)
        self.assertIn("#Edit5{left:110px;top:260px;width:57px;height:21px}", after)
        self.assertIn('for="Edit1">Meno:</label>', after)
        self.assertIn('aria-label="Súčet krstného mena"', after)
        fields = re.findall(r'<input id="(\w+)"', after)
        self.assertEqual(fields[:4], ["Edit1", "Edit2", "Edit4", "Edit3"])

    def test_the_policy_admits_the_pages_own_script_and_style(self):
        page = self.page_of(self.description)
        policy = re.search(r'Content-Security-Policy" content="([^"]*)"', page).group(1)
        inline = re.findall(r"<script>(.*?)</script>", page, re.S)
        inline += re.findall(r"<style>(.*?)</style>", page, re.S)
        hashes = re.findall(r"'sha256-([^']*)'", policy)
        self.assertEqual(sorted(hashes), sorted(
            base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() for text in inline))
        self.assertNotIn("unsafe-inline", policy)
        self.assertNotRegex(page, r"\son\w+=")


if __name__ == "__main__":
    unittest.main()
