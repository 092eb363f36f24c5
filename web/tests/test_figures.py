# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""The page shows, after every edit, the figures that the native core gives
for the same edits: the core's own table of names, and seeded random edit
sequences with letters, diacritics, combining marks, digits, surrogate pairs,
lone surrogates and texts up to the typing limit. SARVELO_FIGURES_SEED=N
replays a run."""
import os
import random
import subprocess
import unittest

from selenium.webdriver.common.keys import Keys

from browser import DISPLAY_FIELDS, SINGLE_FILE, TYPING_LIMIT, BrowserTestCase, wait_until

ORACLE = os.environ.get("SARVELO_ORACLE", "refresh_oracle")

# The names of the core's tests, as (side, text); side 0 is the first name.
TABLE = [
    (0, "Jan"), (1, "Novak"), (1, ""), (0, "Jana"), (1, "N"), (1, "No"), (1, "Nov"),
    (0, "JAN"), (0, "jan"), (0, "Anna-Mária"), (1, "Ľubica"), (1, "Ďurica"), (0, " Jan"),
    (0, "12 34"), (0, "Ja\u0301n"), (1, "A\u030a"), (0, "Šimon"), (1, "Žofia"),
    (0, "Ondrej"), (1, "Z" * 30 + "a"), (0, "\U0001D400bc"), (1, "\ud800Novak"),
    (0, "Jan\udc00"), (1, "-'."), (0, "ÄÖÜäöü"), (1, "Ｊａｎ"),
]

ALPHABET = (list("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")
            + list("áäčďéíĺľňóôŕšťúýžÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ0123456789 -'")
            + ["\u0301", "\u030c", "\U0001F600", "\U0001D400", "\ud800", "\udbff", "\udc00"])


def units(text):
    """The text's UTF-16 units, lone surrogates included."""
    encoded = text.encode("utf-16-le", "surrogatepass")
    return [int.from_bytes(encoded[i:i + 2], "little") for i in range(0, len(encoded), 2)]


def code_points(text_units):
    """The desktop's conversion: pairs joined, a lone surrogate U+FFFD."""
    points, i = [], 0
    while i < len(text_units):
        unit = text_units[i]
        following = text_units[i + 1] if i + 1 < len(text_units) else 0
        if 0xD800 <= unit <= 0xDBFF and 0xDC00 <= following <= 0xDFFF:
            points.append(0x10000 + ((unit - 0xD800) << 10) + following - 0xDC00)
            i += 2
            continue
        points.append(0xFFFD if 0xD800 <= unit <= 0xDFFF else unit)
        i += 1
    return points


def random_edits(seed, count):
    rng = random.Random(seed)
    edits = []
    for _ in range(count):
        length = rng.choice([0, 1, 2, 5, 12, 40, 31, 300]) if rng.random() > 0.02 else TYPING_LIMIT
        text = "".join(rng.choice(ALPHABET) for _ in range(length))
        edits.append((rng.randrange(2), units(text)[:TYPING_LIMIT]))
    return edits


# Sets a name field's text as a user's edit does, and reads the display.
EDIT = """
const screens = [];
for (const [side, units] of arguments[0]) {
    const field = document.getElementById(side === 0 ? 'Edit1' : 'Edit2');
    let text = '';
    for (let i = 0; i < units.length; i += 4096)
        text += String.fromCharCode(...units.slice(i, i + 4096));
    field.value = text;
    field.dispatchEvent(new InputEvent('input', { inputType: 'insertText' }));
    screens.push(arguments[1].map((n) => document.getElementById(n).value));
}
return screens;
"""


# Before every frame is painted, whether the figures that it shows are of
# one state of the two names: each list as long as its name has letters,
# each total its list's sum, and the combined figures those of the totals and
# first letters shown. Gives the frames that broke one of these.
WATCH_FRAMES = """
const value = (name) => document.getElementById(name).value;
const number = (name) => Number(value(name));
const fold = (n) => n % 10 + Math.floor(n / 10);
const letters = (text) => (text.match(/[A-Za-z]/g) || []).length;
const digits = (list) => list.split(',').filter((d) => d !== '').map(Number);
window.sarveloMixedFrames = [];
window.sarveloFrames = 0;
function check() {
    window.sarveloFrames++;
    const sides = number('Edit11') + number('Edit12');
    const rules = {
        'first list': digits(value('Edit3')).length === letters(value('Edit1')),
        'surname list': value('Edit2') === '' || digits(value('Edit4')).length === letters(value('Edit2')),
        'first total': digits(value('Edit3')).reduce((a, b) => a + b, 0) === number('Edit5'),
        'surname total': digits(value('Edit4')).reduce((a, b) => a + b, 0) === number('Edit6'),
        'folds': fold(number('Edit5')) === number('Edit9') && (value('Edit6') === ''
            || fold(number('Edit6')) === number('Edit10')),
        'initials': number('Edit8') === sides,
        'totals': number('Edit13') === number('Edit5') + number('Edit6'),
        'sides': number('Edit16') === number('Edit5') + sides
            && number('Edit17') === number('Edit6') + sides,
        'stack': number('Edit14') === number('Edit13') + sides
            && number('Edit18') === number('Edit16') + number('Edit17')
            && number('Edit7') === fold(number('Edit18')),
    };
    const broken = Object.keys(rules).filter((rule) => !rules[rule]);
    if (value('Edit1') !== '' && broken.length)
        window.sarveloMixedFrames.push([value('Edit1'), value('Edit2'), broken]);
    requestAnimationFrame(check);
}
requestAnimationFrame(check);
"""


class PageFigures(BrowserTestCase):

    def compare(self, edits, what):
        self.browser.open("file://" + SINGLE_FILE)
        # The core starts after the page's fields exist: a first edit, which
        # the core is also given, shows when it is there.
        self.browser.js(EDIT, [[0, units("a")]], DISPLAY_FIELDS)
        self.browser.wait_for_value("Edit5", "1", "the core's first figures")
        request = "".join(f"{side} " + " ".join(f"{p:x}" for p in code_points(u)) + "\n"
                          for side, u in [(0, units("a"))] + edits)
        expected = subprocess.run([ORACLE], input=request, capture_output=True, text=True,
                                  check=True).stdout.splitlines()[1:]
        shown = self.browser.js(EDIT, [[side, u] for side, u in edits], DISPLAY_FIELDS)
        self.assertEqual(len(shown), len(edits))
        for step, (screen, line) in enumerate(zip(shown, expected)):
            if screen != line.split("\t"):
                side, u = edits[step]
                self.fail(f"{what}: after edit {step} (side {side}, "
                          f"{len(u)} units, starting {u[:12]}) the page shows "
                          f"{[s[:20] for s in screen]}, the core {[s[:20] for s in line.split(chr(9))]}")

    def test_every_frame_shows_the_figures_of_one_state_of_the_names(self):
        self.browser.open("file://" + SINGLE_FILE)
        self.browser.type("B")
        self.browser.wait_for_value("Edit5", "2", "the core's first figures")
        self.browser.js(WATCH_FRAMES)
        self.browser.type("artolomej" + Keys.TAB + "Novakova" + Keys.BACKSPACE * 3)
        self.browser.click("Edit1")
        self.browser.type(Keys.END + "ova" + Keys.BACKSPACE * 2)
        self.browser.wait_for_value("Edit3", "2,1,9,2,6,3,6,4,5,1,6,")
        self.browser.wait_for_value("Edit4", "5,6,4,1,2,")
        wait_until(lambda: self.browser.js("return window.sarveloFrames") > 2, "frames")
        self.assertEqual(self.browser.js("return window.sarveloMixedFrames"), [])

    def test_the_cores_table_of_names(self):
        self.compare([(side, units(text)) for side, text in TABLE], "the core's names")

    def test_random_edit_sequences(self):
        seed = int(os.environ.get("SARVELO_FIGURES_SEED", random.randrange(1 << 30)))
        for run in range(4):
            self.compare(random_edits(seed + run, 150), f"seed {seed + run}")


if __name__ == "__main__":
    unittest.main()
