# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""On a phone's screen, upright or held sideways, the page lays the window's
controls out to fit: nothing scrolls sideways or is cut off, the text is big
enough to read and the fields to tap, and the cross keeps its arrangement,
each figure on the side of each line where the window has it and the stacked
sums in their order, all of it on the screen at once. A viewport as wide as
the form's window keeps the window's geometry."""
import unittest

from selenium.webdriver.common.keys import Keys

from browser import DISPLAY_FIELDS, SINGLE_FILE, BrowserTestCase, form_description

# Upright phones (a small Android, an iPhone, a large Android) and one held
# sideways, in CSS pixels.
PHONES = [(360, 740), (390, 844), (412, 915), (844, 390)]
NAME_FIELDS = ["Edit1", "Edit2"]
LABELS = ["Label1", "Label2"]
# Text that can be read without zooming, and name fields whose text is big
# enough that a phone does not zoom in when they take the focus.
LEAST_TEXT = 12
LEAST_NAME_TEXT = 16
# The least size of a target that a finger can hit (WCAG 2.2, SC 2.5.8).
LEAST_TARGET = 24

MEASURE = """
return {
    viewport: [document.documentElement.clientWidth, document.documentElement.scrollWidth,
               innerHeight],
    controls: Object.fromEntries(arguments[0].map((name) => {
        const element = document.getElementById(name);
        const r = element.getBoundingClientRect();
        return [name, {left: r.left + scrollX, top: r.top + scrollY, right: r.right + scrollX,
                       bottom: r.bottom + scrollY,
                       font: parseFloat(getComputedStyle(element).fontSize)}];
    })),
};
"""


def window_box(control):
    _, x, y, width, height = control
    return {"left": x, "top": y, "right": x + width, "bottom": y + height}


def side(box, line):
    """Where a box lies from a line: before it, after it, or across it
    (left, right or across an upright line; above, below or across a
    lying one)."""
    upright = line["bottom"] - line["top"] > line["right"] - line["left"]
    start, end = ("left", "right") if upright else ("top", "bottom")
    if box[end] <= line[start]:
        return "before"
    if box[start] >= line[end]:
        return "after"
    return "across"


class PhoneLayout(BrowserTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.controls, _ = form_description()
        cls.lines = [name for name, control in cls.controls.items() if control[0] == "TShape"]

    def measure(self, width, height):
        self.browser.set_viewport(width, height)
        self.browser.open("file://" + SINGLE_FILE)
        self.browser.type("Jan" + Keys.TAB + "Novak")
        self.browser.wait_for_value("Edit18", "37")
        return self.browser.js(MEASURE, list(self.controls))

    def test_nothing_scrolls_sideways_or_is_cut_off(self):
        for width, height in PHONES:
            with self.subTest(phone=f"{width}x{height}"):
                shown = self.measure(width, height)
                client_width, scroll_width, _ = shown["viewport"]
                self.assertLessEqual(scroll_width, client_width)
                for name, box in shown["controls"].items():
                    self.assertGreaterEqual(box["left"], 0, name)
                    self.assertGreaterEqual(box["top"], 0, name)
                    self.assertLessEqual(box["right"], client_width, name)

    def test_the_whole_form_shows_at_once(self):
        # Upright and held sideways alike, without scrolling down.
        for width, height in PHONES:
            with self.subTest(phone=f"{width}x{height}"):
                shown = self.measure(width, height)
                for name, box in shown["controls"].items():
                    self.assertLessEqual(box["bottom"], shown["viewport"][2], name)

    def test_text_is_readable_and_fields_are_big_enough_to_tap(self):
        for width, height in PHONES:
            with self.subTest(phone=f"{width}x{height}"):
                boxes = self.measure(width, height)["controls"]
                for name in LABELS + DISPLAY_FIELDS:
                    self.assertGreaterEqual(boxes[name]["font"], LEAST_TEXT, name)
                for name in NAME_FIELDS:
                    self.assertGreaterEqual(boxes[name]["font"], LEAST_NAME_TEXT, name)
                fields = NAME_FIELDS + DISPLAY_FIELDS
                for name in fields:
                    box = boxes[name]
                    self.assertGreaterEqual(box["right"] - box["left"], LEAST_TARGET, name)
                    self.assertGreaterEqual(box["bottom"] - box["top"], LEAST_TARGET, name)
                for index, name in enumerate(fields):
                    for other in fields[index + 1:]:
                        a, b = boxes[name], boxes[other]
                        self.assertFalse(a["left"] < b["right"] and b["left"] < a["right"]
                                         and a["top"] < b["bottom"] and b["top"] < a["bottom"],
                                         f"{name} overlaps {other}")

    def test_the_cross_keeps_its_arrangement(self):
        window = {name: window_box(control) for name, control in self.controls.items()}
        # The figures across the upright line, top to bottom: the sum of the
        # initials above it, the stacked sums, the folded sum below it.
        upright = next(line for line in self.lines
                       if window[line]["bottom"] - window[line]["top"] > 2)
        stacked = sorted((name for name in DISPLAY_FIELDS
                          if side(window[name], window[upright]) == "across"),
                         key=lambda name: window[name]["top"])
        self.assertEqual(len(stacked), 5)
        for width, height in PHONES:
            with self.subTest(phone=f"{width}x{height}"):
                boxes = self.measure(width, height)["controls"]
                for name in DISPLAY_FIELDS:
                    for line in self.lines:
                        self.assertEqual(side(boxes[name], boxes[line]),
                                         side(window[name], window[line]), f"{name} and {line}")
                self.assertEqual(sorted(stacked, key=lambda name: boxes[name]["top"]), stacked)
                for upper, lower in zip(stacked, stacked[1:]):
                    self.assertLessEqual(boxes[upper]["bottom"], boxes[lower]["top"],
                                         f"{upper} above {lower}")

    def test_the_forms_width_keeps_the_windows_geometry(self):
        # The form's window, 449 by 462 pixels, and one as wide but lower.
        for width, height in [(449, 462), (960, 300)]:
            with self.subTest(viewport=f"{width}x{height}"):
                boxes = self.measure(width, height)["controls"]
                for name, control in self.controls.items():
                    box, expected = boxes[name], window_box(control)
                    if control[0] == "TLabel":
                        # A label takes its caption's width.
                        del box["right"], expected["right"]
                    del box["font"]
                    self.assertEqual(box, expected, name)


if __name__ == "__main__":
    unittest.main()
