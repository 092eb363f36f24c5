# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""The page's colours are the system's and follow its light or dark choice,
as the window's palette follows the desktop's theme: the form's face, its
text and the fields change together, and the lines of the cross take the
text's colour. The page declares both schemes, and the system's choice is
set in the way of each engine. Colours that the system forces keep the
cross's lines and the fields' text apart from their ground."""
import unittest

from browser import SINGLE_FILE, BrowserTestCase, NotInThisEngine, note

COLOURS = """
const colour = (name, property) => getComputedStyle(document.getElementById(name))[property];
return {
    face: getComputedStyle(document.body).backgroundColor,
    text: getComputedStyle(document.body).color,
    label: colour('Label1', 'color'),
    field: colour('Edit3', 'backgroundColor'),
    fieldText: colour('Edit3', 'color'),
    lines: ['Shape1', 'Shape2'].flatMap((name) => [colour(name, 'borderTopColor'),
                                                   colour(name, 'backgroundColor')]),
};
"""


def lightness(colour):
    """0 for black to 1 for white, of a computed rgb() or rgba() colour."""
    red, green, blue = (float(part) for part in colour[colour.index("(") + 1:-1].split(",")[:3])
    return (0.2126 * red + 0.7152 * green + 0.0722 * blue) / 255


class Colours(BrowserTestCase):
    def test_the_page_declares_light_and_dark(self):
        self.browser.open("file://" + SINGLE_FILE)
        self.assertEqual(self.browser.js(
            "return getComputedStyle(document.documentElement).colorScheme"), "light dark")

    def test_the_colours_follow_the_scheme(self):
        for scheme, light in (("light", True), ("dark", False)):
            with self.subTest(scheme=scheme):
                self.browser.set_color_scheme(scheme)
                self.browser.open("file://" + SINGLE_FILE)
                shown = self.browser.js(COLOURS)
                self.assertEqual(lightness(shown["face"]) > 0.5, light, shown)
                self.assertEqual(lightness(shown["field"]) > 0.5, light, shown)
                self.assertEqual(lightness(shown["text"]) < 0.5, light, shown)
                self.assertEqual(lightness(shown["fieldText"]) < 0.5, light, shown)
                self.assertEqual(shown["label"], shown["text"])
                self.assertEqual(shown["lines"], [shown["text"]] * 4)

    def test_forced_colours_keep_the_cross_and_the_fields_apart_from_the_face(self):
        try:
            self.browser.set_forced_colours(True)
        except NotInThisEngine as missing:
            note(f"the driver cannot force {missing}")
            return
        try:
            for scheme in ("light", "dark"):
                with self.subTest(scheme=scheme):
                    self.browser.set_color_scheme(scheme)
                    self.browser.open("file://" + SINGLE_FILE)
                    shown = self.browser.js(COLOURS)
                    # The lines show as their outline, in the text's colour.
                    self.assertEqual(shown["lines"][0::2], [shown["text"]] * 2, shown)
                    self.assertNotEqual(shown["text"], shown["face"], shown)
                    self.assertNotEqual(shown["fieldText"], shown["field"], shown)
        finally:
            self.browser.set_forced_colours(False)


if __name__ == "__main__":
    unittest.main()
