#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""The web edition's figures, both deliveries side by side in one headless
Chromium: the bytes each one sends (raw and gzip), the time from navigation
to the first figures after a scripted input (cold: a new profile; warm: the
page visited before), and the time from a keystroke to the figures written
and to the next animation frame, for a five-letter name and for a field at
the typing limit. The desktop's keystroke figures from its own benchmark
(scripts/bench-window.sh, in the README) are printed beside.
    web.py BUILD_WEB [runs]"""
import gzip
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "tests"))
from browser import Server, wait_until  # noqa: E402
from chromium import Chromium as Browser  # noqa: E402

# A scripted input as soon as the page's fields exist; the first figures are
# there when Edit18 shows them.
FIRST_FIGURES = """
document.addEventListener('DOMContentLoaded', () => {
    window.sarveloLoaded = performance.now();
    const field = document.getElementById('Edit1');
    field.value = 'Jan';
    field.dispatchEvent(new InputEvent('input', { inputType: 'insertText' }));
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
        if (document.getElementById('Edit18').value === '9')
            window.sarveloFirstFigures = performance.now();
        else
            channel.port2.postMessage(0);
    };
    channel.port2.postMessage(0);
});
"""

# Times every keystroke in Edit1 from the key's arrival in the browser: to
# its keydown in the page, through the page's own input handler (the refresh:
# the core and the writes of the display fields; it runs between the window's
# capturing listener and this one), to the figures written, and to the start
# of the next animation frame, which paints them.
KEYSTROKE_PROBE = """
const field = document.getElementById('Edit1');
window.sarveloKeystrokes = [];
let arrived = 0, delivered = 0, before = 0;
field.addEventListener('keydown', (event) => { arrived = event.timeStamp; delivered = performance.now(); });
window.addEventListener('input', () => { before = performance.now(); }, true);
field.addEventListener('input', () => {
    const written = performance.now();
    requestAnimationFrame(() => window.sarveloKeystrokes.push(
        [delivered - arrived, written - before, written - arrived, performance.now() - arrived]));
});
"""

DESKTOP = {"five": "0.80 ms", "limit": "13.1 ms"}


def sizes(build):
    site = os.path.join(build, "site")
    first_visit = ["index.html", "sarvelo_core.wasm", "manifest.webmanifest", "sw.js", "icon-32.png"]
    rows = [("sarvelo.html (single file)", [os.path.join(build, "sarvelo.html")])]
    rows += [(f"site/{name}", [os.path.join(site, name)]) for name in first_visit]
    rows.append(("site, first visit in all", [os.path.join(site, name) for name in first_visit]))
    print("Bytes of each delivery            raw    gzip -9")
    for label, paths in rows:
        raw = sum(os.path.getsize(p) for p in paths)
        packed = sum(len(gzip.compress(open(p, "rb").read(), 9)) for p in paths)
        print(f"  {label:<30} {raw:6d} {packed:8d}")
    print("  bar: at most 16 KB (16 384 bytes) gzip in all for a delivery")


def first_figures(url, runs):
    """Milliseconds from navigation to the first figures: the first visit in
    a new profile, then the median of further visits."""
    cold = []
    warm = []
    for _ in range(max(1, runs // 3)):
        browser = Browser()
        try:
            browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=FIRST_FIGURES)
            for visit in range(runs + 1):
                browser.driver.get(url)
                value = wait_until(lambda: browser.js("return window.sarveloFirstFigures"),
                                   f"the first figures of {url}")
                loaded = browser.js("return window.sarveloLoaded")
                (cold if visit == 0 else warm).append((loaded, value))
        finally:
            browser.close()
    return [statistics.median(t[i] for t in runs_) for runs_ in (cold, warm) for i in (0, 1)]


def keystrokes(url, prefill, runs):
    browser = Browser()
    try:
        browser.open(url)
        browser.js("const f = document.getElementById('Edit1'); f.value = arguments[0];"
                   "f.dispatchEvent(new InputEvent('input', { inputType: 'insertText' }));", prefill)
        browser.js(KEYSTROKE_PROBE)
        for _ in range(runs):
            browser.cdp("Input.dispatchKeyEvent", type="keyDown", key="k", code="KeyK", text="k",
                        windowsVirtualKeyCode=75)
            browser.cdp("Input.dispatchKeyEvent", type="keyUp", key="k", code="KeyK",
                        windowsVirtualKeyCode=75)
            browser.cdp("Input.dispatchKeyEvent", type="rawKeyDown", key="Backspace",
                        code="Backspace", windowsVirtualKeyCode=8)
            browser.cdp("Input.dispatchKeyEvent", type="keyUp", key="Backspace",
                        code="Backspace", windowsVirtualKeyCode=8)
        timings = wait_until(
            lambda: (lambda t: t if len(t) >= 2 * runs else None)(
                browser.js("return window.sarveloKeystrokes")),
            f"the figures of {2 * runs} keystrokes")
        return [statistics.median(t[i] for t in timings) for i in range(4)]
    finally:
        browser.close()


def main(build, runs):
    build = os.path.abspath(build)
    sizes(build)
    server = Server(os.path.join(build, "site"))
    try:
        deliveries = [("single file", "file://" + os.path.join(build, "sarvelo.html")),
                      ("site", server.origin + "/")]
        print("\nNavigation to the page's fields (DOMContentLoaded) and to the first figures"
              " after a scripted input (median, ms)")
        for label, url in deliveries:
            cold_loaded, cold, warm_loaded, warm = first_figures(url, runs)
            print(f"  {label:<12} cold {cold_loaded:6.1f} / {cold:6.1f}"
                  f"   warm {warm_loaded:6.1f} / {warm:6.1f}")
        print("  bar: warm within 100 ms")

        print("\nKeystroke in Edit1, from the key's arrival (median, ms):")
        print("  delivery    to keydown; refresh  the page's handler (core and writes);")
        print("  written     to the figures written; frame  to the next animation frame")
        print(f"  {'':<12} {'':<18} {'delivery':>8} {'refresh':>8} {'written':>8} {'frame':>8}"
              "   desktop, to painted")
        for label, url in deliveries:
            for case, prefill in (("five", "Nova"), ("limit", "a" * 32766)):
                figures = keystrokes(url, prefill, runs)
                name = "five-letter name" if case == "five" else "32 767 characters"
                print(f"  {label:<12} {name:<18} " + " ".join(f"{f:8.2f}" for f in figures)
                      + f"   {DESKTOP[case]}")
        print("  bar: the refresh within 1 ms for a five-letter name, within one frame"
              " (16.7 ms) at the limit")
        print(f"\nLoad average while measuring: {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
    finally:
        server.stop()


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 15)
