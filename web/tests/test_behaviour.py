# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""The page behaves as the window does, driven by real key events, the
clipboard and an input method's composition in one browser."""
import unittest

from selenium.webdriver.common.keys import Keys

from browser import (DISPLAY_FIELDS, SINGLE_FILE, TYPING_LIMIT, BrowserTestCase, NotInThisEngine,
                     note, wait_until)

# What "Jan" alone shows in the fields its refresh writes.
JAN = {"Edit3": "1,1,5,", "Edit5": "7", "Edit9": "7", "Edit11": "1", "Edit8": "1", "Edit13": "7",
       "Edit16": "8", "Edit17": "1", "Edit14": "8", "Edit18": "9", "Edit7": "9"}


# What an input method's composition sends the page: its text as input
# events that are still composing, then the end of the composition.
COMPOSE = """
const field = document.getElementById('Edit1');
for (const text of arguments[0]) {
    field.value = text;
    field.dispatchEvent(new InputEvent('input', { inputType: 'insertCompositionText',
                                                  data: text, isComposing: true }));
}
"""
COMMIT = """
document.getElementById('Edit1').dispatchEvent(new CompositionEvent('compositionend',
                                                                    { data: arguments[0] }));
"""


# A field outside the form that keeps what a paste brings, to read the
# clipboard as a paste by keys delivers it.
CLIPBOARD_PROBE = """
const probe = document.createElement('textarea');
probe.id = 'ClipboardProbe';
document.body.append(probe);
probe.addEventListener('paste', (event) => {
    window.sarveloPasted = event.clipboardData.getData('text/plain');
    event.preventDefault();
});
"""
DISPLAY_FIELDS_SHOWN = ["Edit3", "Edit5", "Edit8", "Edit18"]


class PageBehaviour(BrowserTestCase):

    def setUp(self):
        self.browser.open("file://" + SINGLE_FILE)

    def tearDown(self):
        # Whatever a test did, the page wrote nothing to the console.
        self.assertEqual(self.browser.console(), [])
        self.assertEqual(self.browser.violations(), [])

    def type(self, keys):
        self.browser.type(keys)

    def selection(self, name):
        return self.browser.selection(name)

    def shows(self, expected):
        """Checks the texts of the fields named in expected, a name -> text dict."""
        self.assertEqual(dict(zip(expected, self.browser.values(list(expected)))), expected)

    def test_jan_tab_novak_gives_the_figures_of_the_cross(self):
        self.type("Jan")
        self.browser.wait_for_value("Edit7", "9")
        self.shows({**JAN, "Edit4": "", "Edit6": "", "Edit10": "", "Edit12": ""})
        self.type(Keys.TAB + "Novak")
        self.browser.wait_for_value("Edit18", "37")
        self.shows({"Edit3": "1,1,5,", "Edit5": "7", "Edit9": "7", "Edit11": "1",
                    "Edit4": "5,6,4,1,2,", "Edit6": "18", "Edit10": "9", "Edit12": "5",
                    "Edit8": "6", "Edit13": "25", "Edit17": "24", "Edit16": "13", "Edit14": "31",
                    "Edit18": "37", "Edit7": "10"})
        # A refresh leaves the edited field's text and caret alone.
        self.assertEqual(self.browser.value("Edit2"), "Novak")
        self.assertEqual(self.selection("Edit2"), [5, 5])

    def test_a_name_without_letters_keeps_the_figures_shown(self):
        self.type("Jan" + Keys.TAB + "Novak")
        self.browser.wait_for_value("Edit18", "37")
        shown = self.browser.values()
        # Tab back selects the whole name; digits replace it.
        self.type(Keys.SHIFT + Keys.TAB + Keys.NULL)
        self.assertEqual(self.selection("Edit1"), [0, 3])
        self.type("123")
        wait_until(lambda: self.browser.value("Edit1") == "123", "the digits in Edit1")
        self.assertEqual(self.browser.values(), shown)
        # The first name now counts as total 0 and initial 0.
        self.type(Keys.TAB + Keys.END + "a")
        self.browser.wait_for_value("Edit6", "19")
        self.assertEqual(self.browser.values(["Edit8", "Edit13", "Edit16", "Edit17", "Edit18"]),
                         ["5", "19", "5", "24", "29"])
        self.assertEqual(self.browser.values(["Edit3", "Edit5"]), ["1,1,5,", "7"])

    def test_display_fields_take_text_and_trigger_nothing(self):
        self.type("Jan")
        self.browser.wait_for_value("Edit5", "7")
        self.browser.click("Edit5")
        # A click places the caret; Tab would select.
        self.assertEqual(self.selection("Edit5"), [1, 1])
        self.type(Keys.BACKSPACE + "99")
        self.assertEqual(self.browser.value("Edit5"), "99")
        self.assertEqual(self.browser.value("Edit18"), "9")
        self.browser.click("Edit2")
        self.type("N")
        self.browser.wait_for_value("Edit12", "5")
        self.assertEqual(self.browser.value("Edit5"), "99")
        self.browser.click("Edit1")
        self.type("a")
        self.browser.wait_for_value("Edit5", "8")

    def pasted(self):
        """What the clipboard holds, pasted by keys into a field of its own."""
        self.browser.js(CLIPBOARD_PROBE)
        self.browser.js("window.sarveloPasted = null; document.getElementById('ClipboardProbe').focus()")
        self.type(Keys.CONTROL + "v" + Keys.NULL)
        return wait_until(lambda: self.browser.js("return window.sarveloPasted"), "the paste")

    def enter_names(self, first, last):
        for name, text in (("Edit1", first), ("Edit2", last)):
            self.browser.js("const f = document.getElementById(arguments[0]); f.value = arguments[1];"
                            "f.dispatchEvent(new InputEvent('input', { inputType: 'insertText' }))",
                            name, text)
        wait_until(lambda: self.browser.value("Edit4").count(",") == sum(c.isalpha() for c in last),
                   f"the figures of {first[:20]} {last}")

    def test_the_figures_take_no_on_screen_keyboard_and_stay_fields(self):
        self.assertEqual(
            dict(self.browser.js("return [...document.querySelectorAll('.TEdit')]"
                                 ".map((f) => [f.id, f.inputMode])")),
            {"Edit1": "", "Edit2": "", **{name: "none" for name in DISPLAY_FIELDS}})
        try:
            self.browser.set_viewport(390, 844, 2, mobile=True, touch=True)
            self.browser.open("file://" + SINGLE_FILE)
            press = self.browser.tap_element
        except NotInThisEngine as missing:
            note(f"the driver cannot emulate {missing}: the figures are clicked")
            press = self.browser.click
        self.addCleanup(self.browser.clear_viewport)

        def reach(name):
            # A tap is over once its click has come.
            self.browser.js("window.sarveloClicked = false; document.getElementById(arguments[0])"
                            ".addEventListener('click', () => { window.sarveloClicked = true; },"
                            " { once: true })", name)
            press(name)
            wait_until(lambda: self.browser.js("return window.sarveloClicked"), f"the click on {name}")

        self.enter_names("Jan", "Novak")
        for name in DISPLAY_FIELDS_SHOWN:
            with self.subTest(figure=name):
                # Reached by a finger, edited from a keyboard, which changes
                # nothing else.
                shown = self.browser.values()
                text = self.browser.value(name)
                reach(name)
                wait_until(lambda: self.browser.focused() == name, f"the focus in {name}")
                self.type(Keys.END + "9")
                self.browser.wait_for_value(name, text + "9")
                self.assertEqual(self.browser.values(), [v + "9" if n == name else v
                                                         for n, v in zip(DISPLAY_FIELDS, shown)])
        # Selected and copied whole.
        reach("Edit3")
        self.type(Keys.CONTROL + "a" + Keys.NULL)
        self.type(Keys.CONTROL + "c" + Keys.NULL)
        self.assertEqual(self.pasted(), "1,1,5,9")

    def test_tab_selects_a_figures_whole_text(self):
        self.enter_names("Jan", "Novak")
        for name, tabs in (("Edit3", 2), ("Edit4", 3), ("Edit5", 4)):
            with self.subTest(figure=name):
                self.browser.click("Edit1")
                self.type(Keys.TAB * tabs)
                wait_until(lambda: self.browser.focused() == name, f"the focus in {name}")
                length = len(self.browser.value(name))
                wait_until(lambda: self.selection(name) == [0, length], f"all of {name} selected")

    def test_a_letter_list_keeps_to_one_line(self):
        self.enter_names("Jan", "Novak")
        self.browser.click("Edit3")
        self.type(Keys.END + Keys.ENTER + "7")
        self.browser.wait_for_value("Edit3", "1,1,5,7")
        self.browser.copy("8,\n9,\r\n1,")
        self.browser.click("Edit3")
        self.type(Keys.END + Keys.CONTROL + "v" + Keys.NULL)
        self.browser.wait_for_value("Edit3", "1,1,5,78,9,1,")
        self.assertEqual(self.browser.value("Edit5"), "7")

    def test_a_letter_list_longer_than_its_field_reads_selects_and_copies_whole(self):
        # As many "Jan"s as a field keeps.
        first = "Jan" * (TYPING_LIMIT // 3)
        expected = "1,1,5," * (TYPING_LIMIT // 3)
        for how in ("Tab", "a click"):
            with self.subTest(focus_by=how):
                self.browser.click("Edit2")
                self.enter_names(first, "Novak")
                self.assertEqual(self.browser.value("Edit3"), expected)
                if how == "Tab":
                    self.type(Keys.TAB)
                else:
                    self.browser.click("Edit3")
                wait_until(lambda: self.browser.focused() == "Edit3", "the focus in Edit3")
                if how == "Tab":
                    wait_until(lambda: self.selection("Edit3") == [0, len(expected)],
                               "all of Edit3 selected")
                else:
                    # The click lands where the field shows its text: its start.
                    self.assertLess(self.selection("Edit3")[0], 40)
                    self.type(Keys.CONTROL + "a" + Keys.NULL)
                self.type(Keys.CONTROL + "c" + Keys.NULL)
                self.assertEqual(self.pasted(), expected)

    def test_a_long_paste_keeps_whole_characters_and_undoes_in_one_step(self):
        self.type("Jan")
        self.browser.wait_for_value("Edit5", "7")
        # After "Jan" one unit less than the limit's rest is pasted: the last
        # unit left would be the first half of a pair.
        fits = TYPING_LIMIT - 3 - 1
        self.browser.copy("a" * fits + "\U0001F600" + "b" * 7000)
        self.type(Keys.CONTROL + "v" + Keys.NULL)
        self.browser.wait_for_value("Edit5", str(7 + fits))
        self.assertEqual(self.browser.js("return document.getElementById('Edit1').value.length"),
                         3 + fits)
        # Room for one more unit; then the field refuses typing.
        self.type("ab")
        self.browser.wait_for_value("Edit5", str(7 + fits + 1))
        self.assertEqual(self.browser.js("return document.getElementById('Edit1').value.length"),
                         TYPING_LIMIT)
        self.type(Keys.CONTROL + "z" + Keys.NULL)
        self.browser.wait_for_value("Edit5", str(7 + fits))
        self.type(Keys.CONTROL + "z" + Keys.NULL)
        self.browser.wait_for_value("Edit5", "7")
        self.assertEqual(self.browser.value("Edit1"), "Jan")
        self.type(Keys.CONTROL + Keys.SHIFT + "z" + Keys.NULL)
        self.browser.wait_for_value("Edit5", str(7 + fits))

    def test_a_paste_that_fits_is_the_browsers_own(self):
        self.browser.copy("Novak")
        self.type(Keys.TAB + Keys.CONTROL + "v" + Keys.NULL)
        self.browser.wait_for_value("Edit6", "18")
        self.type(Keys.CONTROL + "z" + Keys.NULL)
        wait_until(lambda: self.browser.value("Edit2") == "", "Edit2 emptied by undo")
        self.assertEqual(self.browser.value("Edit6"), "18")

    def test_composition_refreshes_once_it_is_committed(self):
        self.browser.click("Edit5")
        self.type("99")
        self.browser.click("Edit1")
        try:
            self.browser.compose("J")
            self.browser.compose("Ja")
            composed = True
        except NotInThisEngine as missing:
            note(f"the driver cannot compose ({missing}); the page gets the events that an"
                 " input method sends from a script instead")
            self.browser.js(COMPOSE, ["J", "Ja"])
            composed = False
        wait_until(lambda: self.browser.value("Edit1") == "Ja", "the preedit in Edit1")
        self.assertEqual(self.browser.values(["Edit3", "Edit5"]), ["", "99"])
        if composed:
            self.browser.commit("Ja")
        else:
            self.browser.js(COMMIT, "Ja")
        self.browser.wait_for_value("Edit5", "2")
        self.assertEqual(self.browser.value("Edit3"), "1,1,")

    def test_a_lone_surrogate_counts_as_one_character_without_value(self):
        self.browser.js(
            "const f = document.getElementById('Edit2');"
            "f.value = '\\uD800Novak'; f.dispatchEvent(new Event('input'))")
        self.browser.wait_for_value("Edit6", "18")
        self.assertEqual(self.browser.values(["Edit4", "Edit12"]), ["5,6,4,1,2,", "0"])


if __name__ == "__main__":
    unittest.main()
