# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""An X display of a browser's own: Xvfb on the first free display number,
which it names itself (-displayfd), so that browsers in parallel never meet."""
import os
import select
import subprocess
import time


class Display:
    def __init__(self, width=1280, height=1024, timeout=60.0):
        reading, writing = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(writing), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(writing,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(writing)
        number = b""
        deadline = time.monotonic() + timeout
        try:
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([reading], [], [], left)[0]:
                    raise RuntimeError(f"Xvfb named no display within {timeout} s")
                chunk = os.read(reading, 16)
                if not chunk:
                    raise RuntimeError(f"Xvfb ended ({self.process.wait()}) naming no display")
                number += chunk
        except Exception:
            self.close()
            raise
        finally:
            os.close(reading)
        self.name = ":" + number.decode().strip()

    def environment(self):
        """The environment for a program on this display alone."""
        environment = dict(os.environ, DISPLAY=self.name)
        environment.pop("WAYLAND_DISPLAY", None)
        return environment

    def click(self, x, y):
        """A real click of the X server's pointer at (x, y) of the screen."""
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"],
                       env=self.environment(), check=True, timeout=30)

    def keys(self, *actions):
        """Real key events from the X server: xdotool's keydown and keyup
        with key names (ctrl, Tab, v)."""
        command = ["xdotool"]
        for kind, key in actions:
            command += [kind, key]
        subprocess.run(command, env=self.environment(), check=True, timeout=30)

    def screenshot(self, width, height):
        """The screen's top-left width x height pixels as PNG bytes."""
        return subprocess.run(
            ["import", "-display", self.name, "-window", "root", "-crop",
             f"{width}x{height}+0+0", "png:-"],
            env=self.environment(), check=True, timeout=60, capture_output=True).stdout

    def close(self):
        if self.process:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            self.process = None
