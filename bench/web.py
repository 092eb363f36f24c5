#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""The web edition's figures, both deliveries side by side in each engine
(Chromium, Firefox ESR, WebKitGTK): the bytes each one sends (raw and gzip),
the time from navigation to the first figures after a scripted input (cold:
a new profile; warm: the page visited before), and the time from a keystroke
to the figures written and to the next animation frame, for a five-letter
name and for a field at the typing limit. Each engine's figures are printed
beside Chromium's, and the desktop's keystroke figures from its own
benchmark (scripts/bench-window.sh, in bench/README.md) beside those. Last,
the served site's Lighthouse performance on the phone and desktop presets.
    web.py BUILD_WEB [runs [engine ...]]"""
import gzip
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "tests"))
from audit import PRESETS, audit  # noqa: E402
from browser import ENGINES, Server, start_browser, wait_until  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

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
    // Taken now: the next key may come before the frame.
    const timing = [delivered - arrived, written - before, written - arrived];
    const from = arrived;
    requestAnimationFrame(() => window.sarveloKeystrokes.push([...timing, performance.now() - from]));
});
"""

DESKTOP = {"five": "0.80 ms", "limit": "13.1 ms"}


def sizes(build):
    # A first visit to the site fetches every file: the page and its core,
    # and the service worker all that it keeps for offline use.
    site = os.path.join(build, "site")
    files = sorted(os.listdir(site))
    rows = [("sarvelo.html (single file)", [os.path.join(build, "sarvelo.html")])]
    rows += [(f"site/{name}", [os.path.join(site, name)]) for name in files]
    rows.append(("site, first visit in all", [os.path.join(site, name) for name in files]))
    print("Bytes of each delivery            raw    gzip -9")
    for label, paths in rows:
        raw = sum(os.path.getsize(p) for p in paths)
        packed = sum(len(gzip.compress(open(p, "rb").read(), 9)) for p in paths)
        print(f"  {label:<30} {raw:6d} {packed:8d}")
    print("  bar: at most 16 KB (16 384 bytes) gzip in all for a delivery")


def first_figures(engine, url, runs):
    """Milliseconds from navigation to the first figures: the first visit in
    a new profile, then the median of further visits."""
    cold = []
    warm = []
    for _ in range(max(1, runs // 3)):
        browser = start_browser(engine, preload=FIRST_FIGURES)
        try:
            for visit in range(runs + 1):
                browser.navigate(url)
                value = wait_until(lambda: browser.js("return window.sarveloFirstFigures"),
                                   f"the first figures of {url}")
                loaded = browser.js("return window.sarveloLoaded")
                (cold if visit == 0 else warm).append((loaded, value))
        finally:
            browser.close()
    return [statistics.median(t[i] for t in runs_) for runs_ in (cold, warm) for i in (0, 1)]


def press(browser):
    """A letter and a Backspace. Chromium's keys go in through DevTools
    directly; the other engines' through their drivers' key actions. The
    times count from the key's arrival in the page's browser either way."""
    if browser.engine != "chromium":
        browser.type("k" + Keys.BACKSPACE)
        return
    browser.cdp("Input.dispatchKeyEvent", type="keyDown", key="k", code="KeyK", text="k",
                windowsVirtualKeyCode=75)
    browser.cdp("Input.dispatchKeyEvent", type="keyUp", key="k", code="KeyK",
                windowsVirtualKeyCode=75)
    browser.cdp("Input.dispatchKeyEvent", type="rawKeyDown", key="Backspace",
                code="Backspace", windowsVirtualKeyCode=8)
    browser.cdp("Input.dispatchKeyEvent", type="keyUp", key="Backspace",
                code="Backspace", windowsVirtualKeyCode=8)


def keystrokes(engine, url, prefill, runs):
    browser = start_browser(engine)
    try:
        browser.open(url)
        browser.js("const f = document.getElementById('Edit1'); f.value = arguments[0];"
                   "f.dispatchEvent(new InputEvent('input', { inputType: 'insertText' }));", prefill)
        browser.js(KEYSTROKE_PROBE)
        for _ in range(runs):
            press(browser)
        timings = wait_until(
            lambda: (lambda t: t if len(t) >= 2 * runs else None)(
                browser.js("return window.sarveloKeystrokes")),
            f"the figures of {2 * runs} keystrokes")
        return [statistics.median(t[i] for t in timings) for i in range(4)]
    finally:
        browser.close()


# Lighthouse's measures of a page's load, as its report names them.
LOAD_MEASURES = [("first-contentful-paint", "first paint"),
                 ("largest-contentful-paint", "largest paint"),
                 ("total-blocking-time", "blocking"), ("cumulative-layout-shift", "layout shift"),
                 ("speed-index", "speed index")]


def lighthouse_performance(url):
    """Lighthouse's performance score and its measures, on its phone preset
    (a slow phone on a slow network, simulated) and its desktop preset."""
    print("\nLighthouse performance of the served site (one run per preset)")
    for preset in PRESETS:
        report = audit(url, preset, ["performance"])
        score = round(report["categories"]["performance"]["score"] * 100)
        measures = ", ".join(f"{label} {report['audits'][key]['displayValue']}"
                             for key, label in LOAD_MEASURES)
        print(f"  {preset:<8} {score:3d}   {measures}")
    print("  bar: 100 on both")


def measure(engine, deliveries, runs):
    """Prints one engine's figures and gives the warm first figures and the
    keystrokes' frames: {(delivery, case): ms}."""
    summary = {}
    print(f"\n{engine}: navigation to the page's fields (DOMContentLoaded) and to the first"
          " figures after a scripted input (median, ms)")
    for label, url in deliveries:
        cold_loaded, cold, warm_loaded, warm = first_figures(engine, url, runs)
        summary[(label, "warm")] = warm
        print(f"  {label:<12} cold {cold_loaded:6.1f} / {cold:6.1f}"
              f"   warm {warm_loaded:6.1f} / {warm:6.1f}")

    print(f"{engine}: keystroke in Edit1, from the key's arrival (median, ms):")
    print("  delivery    to keydown; refresh  the page's handler (core and writes);")
    print("  written     to the figures written; frame  to the next animation frame")
    print(f"  {'':<12} {'':<18} {'delivery':>8} {'refresh':>8} {'written':>8} {'frame':>8}"
          "   desktop, to painted")
    for label, url in deliveries:
        for case, prefill in (("five", "Nova"), ("limit", "a" * 32766)):
            figures = keystrokes(engine, url, prefill, runs)
            summary[(label, case)] = figures[3]
            name = "five-letter name" if case == "five" else "32 767 characters"
            print(f"  {label:<12} {name:<18} " + " ".join(f"{f:8.2f}" for f in figures)
                  + f"   {DESKTOP[case]}")
    return summary


def main(build, runs, engines):
    build = os.path.abspath(build)
    sizes(build)
    server = Server(os.path.join(build, "site"))
    try:
        deliveries = [("single file", "file://" + os.path.join(build, "sarvelo.html")),
                      ("site", server.origin + "/")]
        figures = {engine: measure(engine, deliveries, runs) for engine in engines}
        lighthouse_performance(server.origin + "/")
    finally:
        server.stop()

    print("\nEvery engine side by side (median, ms)")
    print(f"  {'':<56}" + "".join(f"{engine:>10}" for engine in engines) + "   desktop")
    rows = [("warm", "navigation to the first figures, warm", None),
            ("five", "keystroke to the next frame, five letters", DESKTOP["five"]),
            ("limit", "keystroke to the next frame, at the limit", DESKTOP["limit"])]
    for case, what, desktop in rows:
        for label, _ in deliveries:
            print(f"  {label + ': ' + what:<56}"
                  + "".join(f"{figures[engine][(label, case)]:10.1f}" for engine in engines)
                  + f"   {desktop or ''}")
    print("  bar: the served site's first figures within 100 ms warm in Chromium;"
          " the refresh within 1 ms for a five-letter name, within one frame (16.7 ms)"
          " at the limit")
    print(f"\nLoad average while measuring: {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")


if __name__ == "__main__":
    if len(sys.argv) < 2 or any(engine not in ENGINES for engine in sys.argv[3:]):
        sys.exit(__doc__)
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) >= 3 else 15,
         sys.argv[3:] or list(ENGINES))
