# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""What the real Orca says of the real window on X11, or natively on a
Wayland desktop (headless sway, keys from wtype), as a person who cannot
see the screen hears it: "Jan", Tab, "Novak" typed with real keys, one
polite announcement of the last figures once typing pauses, then every
figure on Tab by its name, its role as Orca words it and its whole value,
once, and nothing of the field left; the name fields too; Where Am I; and
flat review, which reads the window line by line without the cross's lines.

    python3 orca_window.py SARVELO [x11|sway]
"""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "testing"))
from orca import FIGURES, DesktopError, OrcaDesktop, check_announced_once  # noqa: E402

NAMES = [("Kelu:", "Jan"), ("Priezvisko:", "Novak")]
ANNOUNCEMENT = "notification Súčet strán 37, Zložený súčet strán 10."


class OrcaReadsTheWindow(unittest.TestCase):
    program = None
    desktop_name = "x11"

    @classmethod
    def setUpClass(cls):
        cls.desktop = OrcaDesktop(cls.desktop_name).__enter__()
        platform = "xcb" if cls.desktop_name == "x11" else "wayland"
        env = dict(cls.desktop.env, QT_QPA_PLATFORM=platform)
        cls.window_process = subprocess.Popen([cls.program], env=env, stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL)
        try:
            desktop = cls.desktop
            mark = desktop.mark()
            desktop.activate(desktop.window("Sarvelo"))
            desktop.until(mark, lambda said: "Kelu: text." in said, "Orca reading the first field")
            # Typed as a person types, with no pause of a second: one
            # announcement once the keys stop, for the figures at the end.
            cls.typing_mark = desktop.mark()
            desktop.type("Jan\tNovak")
            cls.typed = desktop.until(cls.typing_mark, lambda said: ANNOUNCEMENT in said,
                                      "the announcement of the new figures", seconds=30, quiet=1.5)
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.window_process.terminate()
        cls.window_process.wait(10)
        cls.desktop.__exit__(None, None, None)

    def test_1_the_pause_announces_the_last_figures_once(self):
        check_announced_once(self, self.typed, ANNOUNCEMENT)

    def test_2_tab_says_every_figure_once_whole(self):
        for name, value in FIGURES + NAMES:
            with self.subTest(field=name):
                # The name, then its value read as selected: both are
                # awaited, since a loaded machine can pause between them.
                heard = self.desktop.press(
                    "Tab", f"Orca reading {name}",
                    lambda said, name=name: f"{name} text." in said
                    and said[-1].endswith(" selected."))
                self.assertEqual(heard, ["tab ", f"{name} text.", f"{value} selected."])

    def needs_orca_commands(self):
        # Orca 43 finds its commands by the key's hardware code as the X
        # keymap gives it; wtype's virtual keyboard numbers its keys from 9
        # in a keymap of its own, so Orca echoes them but runs no command.
        if self.desktop_name != "x11":
            self.skipTest("Orca 43 runs its commands only on keys from the X keymap's codes")

    def test_3_where_am_i_says_the_field_whole(self):
        self.needs_orca_commands()
        # The focus is back in the surname's field; Tab brings it to the
        # first figure.
        self.desktop.press("Tab", "Orca reading the first figure",
                           lambda said: f"{FIGURES[0][1]} selected." in said)
        heard = self.desktop.press("KP_Enter", "Where Am I",
                                   lambda said: f"{FIGURES[0][1]} selected." in said)
        # The key's own echo aside.
        heard = [said for said in heard if said != "return "]
        self.assertEqual(heard[:2], [f"{FIGURES[0][0]} text.", f"{FIGURES[0][1]} selected."])
        # Until its value is read too: on a loaded machine it can come after
        # a pause, and would then be taken for what the next key brought.
        self.desktop.press("shift+Tab", "Orca reading the surname's field",
                           lambda said: f"{NAMES[1][1]} selected." in said)

    def review(self, key):
        """The lines flat review reads, one per press of `key`, until the
        window's edge, where Orca says nothing (or the last line again)."""
        lines = []
        for _ in range(30):
            mark = self.desktop.mark()
            self.desktop.key(key)
            try:
                heard = self.desktop.until(mark, lambda said: len(said) > 0, "", seconds=2)
            except DesktopError:
                return lines
            if lines and heard[-1] == lines[-1]:
                return lines
            lines.append(heard[-1])
        self.fail(f"flat review never reached the window's edge with {key}: {lines}")

    def test_4_flat_review_reads_every_value_whole_and_no_line(self):
        self.needs_orca_commands()
        lines = [self.desktop.press("KP_Up", "flat review's current line")[-1]]
        lines += self.review("KP_Home") + self.review("KP_Page_Up")
        words = {word for line in lines for word in line.split()}
        values = {value for _, value in FIGURES + NAMES}
        labels = {"Kelu:", "Priezvisko:"}
        self.assertLessEqual(words, values | labels, lines)
        self.assertEqual(values - words, set(), lines)
        self.assertFalse([line for line in lines if "separator" in line], lines)


if __name__ == "__main__":
    OrcaReadsTheWindow.program = sys.argv.pop(1)
    if len(sys.argv) > 1 and sys.argv[1] in ("x11", "sway"):
        OrcaReadsTheWindow.desktop_name = sys.argv.pop(1)
    unittest.main()
