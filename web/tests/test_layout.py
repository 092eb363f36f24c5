# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""The page is the window's description: every control at its place and size,
the tab order, the accessible names a screen reader hears, a window lower
than the form scrolling, and a phone showing the whole form."""
import unittest

from selenium.webdriver.common.keys import Keys

from browser import ENGINE, SINGLE_FILE, BrowserTestCase, NotInThisEngine, form_description, note, wait_until

# What the desktop's screen reader hears (toolkit/taccessible.cpp, the
# labels' buddies and the description's accessible names).
ACCESSIBLE_NAMES = {
    "Label1": "Kelu:", "Label2": "Priezvisko:",
    "Edit1": "Kelu:", "Edit2": "Priezvisko:",
    "Edit3": "Čísla písmen mena", "Edit4": "Čísla písmen priezviska",
    "Edit5": "Súčet mena", "Edit6": "Súčet priezviska",
    "Edit7": "Zložený súčet strán", "Edit8": "Súčet prvých písmen",
    "Edit9": "Zložený súčet mena", "Edit10": "Zložený súčet priezviska",
    "Edit11": "Číslo prvého písmena mena", "Edit12": "Číslo prvého písmena priezviska",
    "Edit13": "Súčet mena a priezviska", "Edit14": "Súčet súčtov a prvých písmen",
    "Edit16": "Strana mena", "Edit17": "Strana priezviska", "Edit18": "Súčet strán",
}
RECTANGLE = """
const r = document.getElementById(arguments[0]).getBoundingClientRect();
return [r.left + scrollX, r.top + scrollY, r.width, r.height];
"""


class PageLayout(BrowserTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.controls, cls.tab_order = form_description()

    def setUp(self):
        self.browser.clear_viewport()
        self.browser.open("file://" + SINGLE_FILE)

    def test_every_control_has_its_place_and_size(self):
        self.assertEqual(len(self.controls), 21)
        for name, (kind, x, y, width, height) in self.controls.items():
            with self.subTest(control=name):
                left, top, shown_width, shown_height = self.browser.js(RECTANGLE, name)
                if kind == "TLabel":
                    # A label takes its caption's width.
                    self.assertEqual([left, top, shown_height], [x, y, height])
                    self.assertGreater(shown_width, 0)
                else:
                    self.assertEqual([left, top, shown_width, shown_height],
                                     [x, y, width, height])

    def test_tab_walks_the_fields_in_the_descriptions_order(self):
        visited = [self.browser.focused()]
        for _ in self.tab_order[1:]:
            self.browser.type(Keys.TAB)
            visited.append(self.browser.focused())
        self.assertEqual(visited, self.tab_order)

    def test_the_accessible_names_are_the_desktops(self):
        try:
            self.assertEqual(self.browser.document_name(), "Sarvelo")
        except NotInThisEngine as missing:
            note(f"the driver does not give {missing}")
        for element, name in ACCESSIBLE_NAMES.items():
            if self.controls[element][0] == "TLabel" and not self.browser.labels_have_names:
                note(f"the driver gives {element} no name of its own; its text is its"
                     " field's name")
                continue
            with self.subTest(control=element):
                self.assertIn(element, self.browser.locate_accessible(name=name))
        # The cross's lines are drawing only; the announcement's region is
        # there, named by nothing.
        self.assertEqual(self.browser.locate_accessible(role="separator"), [])
        self.assertEqual(self.browser.locate_accessible(role="status"), ["Announcement"])

    def test_a_window_lower_than_the_form_scrolls(self):
        # Narrower windows, or lower ones as narrow as a phone held sideways,
        # take the phone's layout (test_phone.py).
        self.browser.set_viewport(1000, 250)
        self.browser.open("file://" + SINGLE_FILE)
        extent = self.browser.js("const page = document.documentElement;"
                                 "return [page.scrollWidth - page.clientWidth, page.scrollHeight]")
        self.assertEqual(extent, [0, 413])
        # The field that takes the focus is scrolled into view.
        self.browser.js("document.getElementById('Edit7').focus()")

        def in_view():
            left, top, width, height = self.browser.js(
                "const r = document.getElementById('Edit7').getBoundingClientRect();"
                "return [r.left, r.top, r.width, r.height]")
            return (-slack <= left and left + width <= 1000 + slack
                    and -slack <= top and top + height <= 250 + slack)

        slack = 0
        if ENGINE == "webkit":
            slack = 4
            note("WebKit scrolls a focused field into view up to 4 px short of the edge")
        wait_until(in_view, "Edit7 scrolled into view")

    def test_a_phone_shows_the_whole_form_and_takes_touch(self):
        try:
            self.browser.set_viewport(360, 740, scale=3, mobile=True, touch=True)
        except NotInThisEngine as missing:
            note(f"the driver cannot emulate {missing}: the page is typed into at a window"
                 " of the phone's width")
            self.browser.set_viewport(360, 740)
            self.browser.open("file://" + SINGLE_FILE)
            self.browser.click("Edit2")
            self.browser.type("Novak")
            self.browser.wait_for_value("Edit6", "18")
            return
        self.browser.open("file://" + SINGLE_FILE)
        width, scroll_width, scale = self.browser.js(
            "return [innerWidth, document.documentElement.scrollWidth, visualViewport.scale]")
        self.assertLessEqual(scroll_width, width)
        for name in self.controls:
            with self.subTest(control=name):
                left, top, shown_width, shown_height = self.browser.js(RECTANGLE, name)
                self.assertTrue(0 <= left and (left + shown_width) * scale <= 360)
                self.assertTrue(0 <= top and (top + shown_height) * scale <= 740)
        self.browser.tap_element("Edit2")
        wait_until(lambda: self.browser.focused() == "Edit2", "the focus in Edit2 after a tap on it")
        self.browser.type("Novak")
        self.browser.wait_for_value("Edit6", "18")


if __name__ == "__main__":
    unittest.main()
