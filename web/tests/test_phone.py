# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""On every screen but a desktop window as large as the form's, the page lays
the window's controls out to fit: touch screens of phones and tablets,
upright and held sideways, and desktop windows narrower or lower than the
form. Nothing scrolls sideways; from 340 pixels of height up, the whole form
is on the screen; the text is big enough to read and the fields to tap; every
figure of names of up to 24 letters each shows its whole text, and a longer
one stays reachable in its field; and the cross keeps its arrangement, each
figure on the side of each line where the window has it and the stacked sums
in their order. A mouse's window as wide as the form's keeps the window's
geometry."""
import unittest

from selenium.webdriver.common.keys import Keys

from browser import (DISPLAY_FIELDS, FORM_SIZE, SINGLE_FILE, BrowserTestCase, NotInThisEngine,
                     form_description, note, wait_until)

# Touch screens in CSS pixels, upright and sideways: phones from the small
# iPhone to large Androids, tablets up to the large iPad; and a phone held
# sideways with the browser's bars taking the most of its height.
TOUCH_SCREENS = [(320, 568), (360, 740), (390, 844), (412, 915), (600, 960), (768, 1024),
                 (1024, 1366), (568, 320), (740, 360), (844, 340), (844, 390), (932, 430),
                 (960, 600), (1024, 768), (1366, 1024)]
# Desktop windows with a mouse: narrower than the form, or as low as a phone
# held sideways.
MOUSE_SCREENS = [(320, 568), (360, 740), (412, 915), (448, 600), (520, 300), (844, 390),
                 (844, 340)]
# From this height up, the whole form is on the screen.
WHOLE_FORM_HEIGHT = 340
# Long names, and the longest whose figures show whole: 24 letters each of
# the highest value, which give the most digits.
NAMES = [("Jan Maximilian", "Hohenzollern-Sigmaringen"), ("Alexandra", "Kovacsova-Petrovicova"),
         ("I" * 24, "R" * 24)]
NAME_FIELDS = ["Edit1", "Edit2"]
LABELS = ["Label1", "Label2"]
# Text that can be read without zooming, and name fields whose text is big
# enough that a phone does not zoom in when they take the focus.
LEAST_TEXT = 12
LEAST_NAME_TEXT = 16
# The least size of a target that a finger can hit (WCAG 2.2, SC 2.5.8).
LEAST_TARGET = 24

# Both names as a user's edits leave them.
ENTER_NAMES = """
for (const [name, text] of [['Edit1', arguments[0]], ['Edit2', arguments[1]]]) {
    const field = document.getElementById(name);
    field.value = text;
    field.dispatchEvent(new InputEvent('input', { inputType: 'insertText' }));
}
"""

# Every control's box and text size, and whether each figure's whole text
# fits into its field: a line's width within the field's, or a wrapped
# field's lines within its height.
MEASURE = """
const measuring = document.createElement('canvas').getContext('2d');
function fits(field) {
    const style = getComputedStyle(field);
    if (field.localName === 'textarea')
        return field.scrollHeight <= field.clientHeight && field.scrollWidth <= field.clientWidth;
    measuring.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
    const room = field.getBoundingClientRect().width - ['borderLeftWidth', 'paddingLeft',
        'paddingRight', 'borderRightWidth'].reduce((sum, key) => sum + parseFloat(style[key]), 0);
    return measuring.measureText(field.value).width <= room;
}
return {
    viewport: [document.documentElement.clientWidth, document.documentElement.scrollWidth,
               innerHeight],
    controls: Object.fromEntries(arguments[0].map((name) => {
        const element = document.getElementById(name);
        const r = element.getBoundingClientRect();
        return [name, {left: r.left + scrollX, top: r.top + scrollY, right: r.right + scrollX,
                       bottom: r.bottom + scrollY,
                       font: parseFloat(getComputedStyle(element).fontSize),
                       text: element.value, fits: element.value === undefined || fits(element)}];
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


def overlap(a, b):
    return a["left"] < b["right"] and b["left"] < a["right"] and a["top"] < b["bottom"] \
        and b["top"] < a["bottom"]


class Screens(BrowserTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.controls, _ = form_description()
        cls.lines = [name for name, control in cls.controls.items() if control[0] == "TShape"]
        cls.window = {name: window_box(control) for name, control in cls.controls.items()}
        # The figures across the upright line, top to bottom: the sum of the
        # initials above it, the stacked sums, the folded sum below it.
        upright = next(line for line in cls.lines
                       if cls.window[line]["bottom"] - cls.window[line]["top"] > 2)
        cls.stacked = sorted((name for name in DISPLAY_FIELDS
                              if side(cls.window[name], cls.window[upright]) == "across"),
                             key=lambda name: cls.window[name]["top"])

    def screens(self):
        """Each screen that this engine can show, opened: (what, width,
        height)."""
        for touch, screens in ((True, TOUCH_SCREENS), (False, MOUSE_SCREENS)):
            for width, height in screens:
                what = f"{'touch' if touch else 'mouse'} {width}x{height}"
                try:
                    self.browser.set_viewport(width, height, 2 if touch else 1, touch, touch)
                except NotInThisEngine as missing:
                    note(f"the driver cannot emulate {missing}: {what} is not shown")
                    continue
                self.browser.open("file://" + SINGLE_FILE)
                yield what, width, height

    def shown(self, first, last):
        self.browser.js(ENTER_NAMES, first, last)
        self.browser.wait_for_value("Edit2", last)
        wait_until(lambda: self.browser.value("Edit4").count(",") == sum(c.isalpha() for c in last),
                   f"the figures of {first} {last}")
        return self.browser.js(MEASURE, list(self.controls))

    def test_every_screen_shows_the_whole_form_and_every_figure_whole(self):
        assert len(self.stacked) == 5, self.stacked
        for what, width, height in self.screens():
            for first, last in NAMES:
                with self.subTest(screen=what, names=f"{first} {last}"):
                    shown = self.shown(first, last)
                    self.check(shown, height)

    def check(self, shown, height):
        client_width, scroll_width, inner_height = shown["viewport"]
        boxes = shown["controls"]
        # Nothing scrolls sideways; from WHOLE_FORM_HEIGHT up, nothing down.
        self.assertLessEqual(scroll_width, client_width)
        for name, box in boxes.items():
            self.assertGreaterEqual(box["left"], 0, name)
            self.assertGreaterEqual(box["top"], 0, name)
            self.assertLessEqual(box["right"], client_width, name)
            if height >= WHOLE_FORM_HEIGHT:
                self.assertLessEqual(box["bottom"], inner_height, name)
        # Every figure whole.
        for name in DISPLAY_FIELDS:
            self.assertTrue(boxes[name]["text"], name)
            self.assertTrue(boxes[name]["fits"], f"{name} cuts {boxes[name]['text']!r}")
        # Readable text, and fields that a finger hits apart.
        for name in LABELS + DISPLAY_FIELDS:
            self.assertGreaterEqual(boxes[name]["font"], LEAST_TEXT, name)
        for name in NAME_FIELDS:
            self.assertGreaterEqual(boxes[name]["font"], LEAST_NAME_TEXT, name)
        fields = NAME_FIELDS + DISPLAY_FIELDS
        for index, name in enumerate(fields):
            box = boxes[name]
            self.assertGreaterEqual(box["right"] - box["left"], LEAST_TARGET, name)
            self.assertGreaterEqual(box["bottom"] - box["top"], LEAST_TARGET, name)
            for other in fields[index + 1:]:
                self.assertFalse(overlap(box, boxes[other]), f"{name} overlaps {other}")
        # The cross's arrangement.
        for name in DISPLAY_FIELDS:
            for line in self.lines:
                self.assertEqual(side(boxes[name], boxes[line]),
                                 side(self.window[name], self.window[line]), f"{name} and {line}")
        self.assertEqual(sorted(self.stacked, key=lambda name: boxes[name]["top"]), self.stacked)
        for upper, lower in zip(self.stacked, self.stacked[1:]):
            self.assertLessEqual(boxes[upper]["bottom"], boxes[lower]["top"], f"{upper} above {lower}")

    def test_a_longer_list_stays_reachable_in_its_field(self):
        # Tab brings the focus to the letter list, and the caret at the end
        # of the text scrolls its last line into view.
        first = "Bartolomej" * 10
        for what, width, height in self.screens():
            if (width, height) not in ((390, 844), (844, 390)):
                continue
            with self.subTest(screen=what):
                self.shown(first, "Novak")
                self.browser.js("document.getElementById('Edit2').focus()")
                self.browser.type(Keys.TAB)
                wait_until(lambda: self.browser.focused() == "Edit3", "the focus in Edit3")
                # Tab selected all of it: End goes to its end.
                self.browser.type(Keys.END)
                wait_until(lambda: self.browser.selection("Edit3") == [2 * len(first)] * 2,
                           "the caret at the end of Edit3")
                wait_until(lambda: self.browser.js(
                    "const f = document.getElementById('Edit3');"
                    "const below = parseFloat(getComputedStyle(f).paddingBottom) + 1;"
                    "return f.scrollTop > 0 && f.scrollTop + f.clientHeight >= f.scrollHeight - below"),
                    "the end of the list scrolled into view")

    def test_a_mouses_window_as_wide_as_the_form_keeps_the_windows_geometry(self):
        # The form's window, and one as wide but lower.
        for width, height in [FORM_SIZE, (960, 300)]:
            with self.subTest(viewport=f"{width}x{height}"):
                self.browser.set_viewport(width, height)
                self.browser.open("file://" + SINGLE_FILE)
                boxes = self.shown(*NAMES[0])["controls"]
                for name, control in self.controls.items():
                    box, expected = boxes[name], window_box(control)
                    if control[0] == "TLabel":
                        # A label takes its caption's width.
                        del box["right"], expected["right"]
                    self.assertEqual({key: box[key] for key in expected}, expected, name)


if __name__ == "__main__":
    unittest.main()
