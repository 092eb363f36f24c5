# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""The page is the window's description: every control at its place and size,
the tab order, the accessible names a screen reader hears, a window lower
than the form scrolling, and a phone showing the whole form."""
import unittest

from selenium.webdriver.common.keys import Keys

from browser import SINGLE_FILE, BrowserTestCase, form_description, wait_until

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
        self.browser.cdp("Emulation.clearDeviceMetricsOverride")
        self.browser.cdp("Emulation.setTouchEmulationEnabled", enabled=False)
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
        visited = [self.browser.js("return document.activeElement.id")]
        for _ in self.tab_order[1:]:
            self.browser.driver.switch_to.active_element.send_keys(Keys.TAB)
            visited.append(self.browser.js("return document.activeElement.id"))
        self.assertEqual(visited, self.tab_order)

    def test_the_accessible_names_are_the_desktops(self):
        tree = self.browser.cdp("Accessibility.getFullAXTree")["nodes"]
        by_id = {node["nodeId"]: node for node in tree}
        names = {}
        roots = []
        for node in tree:
            if node.get("role", {}).get("value") == "RootWebArea":
                roots.append(node["name"]["value"])
            if "backendDOMNodeId" not in node or node.get("ignored"):
                continue
            described = self.browser.cdp("DOM.describeNode", backendNodeId=node["backendDOMNodeId"])
            attributes = described["node"].get("attributes", [])
            if "id" in attributes[::2]:
                element = attributes[attributes.index("id") + 1]
                name = node.get("name", {}).get("value", "")
                if node["role"]["value"] == "LabelText":
                    # A label is heard by its text.
                    name = "".join(by_id[child].get("name", {}).get("value", "")
                                   for child in node.get("childIds", []))
                names[element] = (node["role"]["value"], name)
        self.assertEqual(roots, ["Sarvelo"])
        for element, name in ACCESSIBLE_NAMES.items():
            with self.subTest(control=element):
                self.assertEqual(names[element][1], name)
        for shape in ("Shape1", "Shape2"):
            self.assertEqual(names[shape], ("separator", ""))

    def test_a_window_lower_than_the_form_scrolls(self):
        # Narrower windows, or lower ones as narrow as a phone held sideways,
        # take the phone's layout (test_phone.py).
        self.browser.cdp("Emulation.setDeviceMetricsOverride", width=1000, height=250,
                         deviceScaleFactor=1, mobile=False)
        self.browser.open("file://" + SINGLE_FILE)
        extent = self.browser.js("const page = document.documentElement;"
                                 "return [page.scrollWidth - page.clientWidth, page.scrollHeight]")
        self.assertEqual(extent, [0, 413])
        # The field that takes the focus is scrolled into view.
        self.browser.js("document.getElementById('Edit7').focus()")
        left, top, width, height = self.browser.js(
            "const r = document.getElementById('Edit7').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height]")
        self.assertTrue(0 <= left and left + width <= 1000 and 0 <= top and top + height <= 250)

    def test_a_phone_shows_the_whole_form_and_takes_touch(self):
        self.browser.cdp("Emulation.setDeviceMetricsOverride", width=360, height=740,
                         deviceScaleFactor=3, mobile=True)
        self.browser.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.browser.open("file://" + SINGLE_FILE)
        width, scroll_width, scale = self.browser.js(
            "return [innerWidth, document.documentElement.scrollWidth, visualViewport.scale]")
        self.assertLessEqual(scroll_width, width)
        for name in self.controls:
            with self.subTest(control=name):
                left, top, shown_width, shown_height = self.browser.js(RECTANGLE, name)
                self.assertTrue(0 <= left and (left + shown_width) * scale <= 360)
                self.assertTrue(0 <= top and (top + shown_height) * scale <= 740)
        left, top, shown_width, shown_height = self.browser.js(RECTANGLE, "Edit2")
        self.browser.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[
            {"x": (left + shown_width / 2) * scale, "y": (top + shown_height / 2) * scale}])
        self.browser.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        wait_until(lambda: self.browser.js("return document.activeElement.id") == "Edit2",
                   "the focus in Edit2 after a tap on it")
        self.browser.driver.switch_to.active_element.send_keys("Novak")
        self.browser.wait_for_value("Edit6", "18")


if __name__ == "__main__":
    unittest.main()
