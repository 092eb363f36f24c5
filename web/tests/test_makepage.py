# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""The page follows the window's description: a description with a control
moved, a caption and an accessible name changed and two tab stops swapped
gives a page with just those changes, and the page's policy admits exactly
its own inline script and style. The page and the installed app say what
they are, and the app's maskable icon keeps the icon within its safe zone."""
import base64
import hashlib
import json
import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

from browser import BUILD, SOURCE

MAKEPAGE = os.path.join(SOURCE, "web", "makepage.py")


def make(ui, output):
    core = os.path.join(BUILD, "web")
    subprocess.run([sys.executable, MAKEPAGE, ui, os.path.join(SOURCE, "ui", "MAINICON.xpm"),
                    os.path.join(SOURCE, "ui", "sk.sarvelo.Sarvelo.metainfo.xml"),
                    os.path.join(SOURCE, "web", "page.js"),
                    os.path.join(SOURCE, "web", "serviceworker.js"),
                    os.path.join(SOURCE, "toolkit", "defaults.json"),
                    os.path.join(core, "sarvelo_core.js"), os.path.join(core, "sarvelo_core.wasm"),
                    output], check=True, env={**os.environ, "PYTHONPATH": os.path.join(SOURCE, "ui")})
    with open(os.path.join(output, "sarvelo.html"), encoding="utf-8") as page:
        return page.read()


def read_png(path):
    """Width, height and rows of RGBA pixels of a PNG as the page's icons are
    written: 8-bit indices into a palette with each colour's opacity, rows
    without filters."""
    with open(path, "rb") as data:
        blob = data.read()
    chunks, at = {}, 8
    while at < len(blob):
        length, kind = struct.unpack(">I4s", blob[at:at + 8])
        chunks[kind] = chunks.get(kind, b"") + blob[at + 8:at + 8 + length]
        at += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    assert (depth, colour) == (8, 3), "8-bit indices into a palette"
    palette = chunks[b"PLTE"]
    opacity = chunks.get(b"tRNS", b"")
    colours = [tuple(palette[i:i + 3]) + ((opacity[i // 3] if i // 3 < len(opacity) else 255),)
               for i in range(0, len(palette), 3)]
    raw = zlib.decompress(chunks[b"IDAT"])
    stride = 1 + width
    rows = []
    for y in range(height):
        line = raw[y * stride:(y + 1) * stride]
        assert line[0] == 0, "rows without filters"
        rows.append([colours[index] for index in line[1:]])
    return width, height, rows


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
        fields = re.findall(r'<(?:input|textarea) id="(\w+)"', after)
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


class WhatTheAppIs(unittest.TestCase):
    """The built site's page and manifest."""

    @classmethod
    def setUpClass(cls):
        cls.site = os.path.join(BUILD, "site")
        with open(os.path.join(cls.site, "index.html"), encoding="utf-8") as page:
            cls.page = page.read()
        with open(os.path.join(cls.site, "manifest.webmanifest"), encoding="utf-8") as manifest:
            cls.manifest = json.load(manifest)

    def test_the_page_describes_itself_and_marks_its_form(self):
        description = re.search(r'<meta name="description" content="([^"]+)">', self.page)
        self.assertIsNotNone(description)
        self.assertEqual(description.group(1), self.manifest["description"])
        self.assertRegex(self.page, r'<meta name="viewport" content="width=device-width[^"]*">')
        self.assertRegex(self.page, r'<main>\s*<h1>Sarvelo</h1>\s*<div id="Form1">.*</div>\s*</main>'
                         .replace(".*", "(?s:.*)"))

    def test_the_manifest_names_the_app_and_its_colours(self):
        for key in ("id", "name", "description", "start_url", "theme_color", "background_color"):
            self.assertTrue(self.manifest.get(key), key)
        self.assertRegex(self.manifest["background_color"], r"^#[0-9a-f]{6}$")
        self.assertEqual(self.manifest["theme_color"], self.manifest["background_color"])
        for icon in self.manifest["icons"]:
            width, height, _ = read_png(os.path.join(self.site, icon["src"]))
            self.assertEqual(icon["sizes"], f"{width}x{height}")

    def test_the_maskable_icon_keeps_the_icon_in_its_safe_zone(self):
        maskable = [icon for icon in self.manifest["icons"] if icon.get("purpose") == "maskable"]
        self.assertEqual(len(maskable), 1)
        width, height, rows = read_png(os.path.join(self.site, maskable[0]["src"]))
        self.assertEqual(width, height)
        self.assertGreaterEqual(width, 512)
        # The whole square is filled, with the background colour round the icon.
        background = rows[0][0]
        self.assertEqual(background[3], 255)
        self.assertEqual(bytes(background[:3]), bytes.fromhex(self.manifest["background_color"][1:]))
        drawn = [(x, y) for y, row in enumerate(rows) for x, pixel in enumerate(row)
                 if pixel != background]
        self.assertTrue(all(pixel[3] == 255 for row in rows for pixel in row))
        # Within the middle circle of four fifths of the width, and not much
        # smaller than it.
        radius = max(math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) for x, y in drawn)
        self.assertLessEqual(radius, 0.4 * width)
        self.assertGreaterEqual(radius, 0.3 * width)


if __name__ == "__main__":
    unittest.main()
