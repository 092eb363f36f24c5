#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""The web edition's figures, both deliveries side by side in each engine
(Chromium, Firefox ESR, WebKitGTK): the bytes each one sends (raw and gzip),
the time from navigation to the first figures after a scripted input (cold:
a new profile; warm: the page visited before), and single keystrokes, from
the key to the end of the next frame, for a five-letter name and for a field
at the typing limit, each beside its floor: a bare <input> with the same
text, measured in the same run and engine. Each engine's figures are printed
beside the others'. Last, the served site's Lighthouse performance on the
phone and desktop presets.
    web.py BUILD_WEB [runs [engine ...]]"""
import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "tests"))
from audit import PRESETS, audit  # noqa: E402
from browser import ENGINES, TYPING_LIMIT, Server, start_browser, wait_until  # noqa: E402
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

# Times every keystroke in a field from the key's arrival in the browser
# (its keydown's time stamp): to the page's own input handler done (the
# refresh: the core and the writes of the display fields, which runs between
# the window's capturing listener and this one), and to the end of the next
# frame: its animation-frame callback posts a message, which comes once that
# frame's style, layout and paint are done. Where the engine has the Event
# Timing API, its duration (to the next paint, in steps of 8 ms, and only for
# keystrokes of 16 ms or more) comes beside. The fields are Edit1 and the
# floor: a bare <input> added below the form, with Edit1's font, size, typing
# limit and neither spelling check nor completion, as Edit1, and the same
# text, typed into in turn with Edit1, so that both meet the same moments of
# a busy machine.
KEYSTROKE_PROBE = """
const page = document.getElementById('Edit1');
const floor = document.createElement('input');
const style = getComputedStyle(page);
floor.id = 'Floor';
for (const attribute of ['maxlength', 'autocomplete', 'spellcheck'])
    floor.setAttribute(attribute, page.getAttribute(attribute));
floor.style.cssText = `font-size:${style.fontSize};font-family:${style.fontFamily};`
    + `box-sizing:border-box;width:${page.offsetWidth}px;height:${page.offsetHeight}px`;
floor.value = page.value;
document.body.append(floor);
window.sarveloKeystrokes = { Edit1: [], Floor: [] };
window.sarveloEventTimings = { Edit1: [], Floor: [] };
let arrived = 0, before = 0;
window.addEventListener('input', () => { before = performance.now(); }, true);
for (const field of [page, floor]) {
    field.addEventListener('keydown', (event) => { arrived = event.timeStamp; });
    field.addEventListener('input', () => {
        const handled = performance.now() - before;
        const from = arrived;
        requestAnimationFrame(() => {
            const channel = new MessageChannel();
            channel.port1.onmessage = () =>
                window.sarveloKeystrokes[field.id].push([handled, performance.now() - from]);
            channel.port2.postMessage(0);
        });
    });
}
if (PerformanceObserver.supportedEntryTypes.includes('event'))
    new PerformanceObserver((list) => {
        for (const entry of list.getEntries())
            if (entry.name === 'keydown' && entry.target)
                window.sarveloEventTimings[entry.target.id].push(entry.duration);
    }).observe({ type: 'event', durationThreshold: 16 });
"""
PREFILL = """
const f = document.getElementById('Edit1');
f.value = arguments[0];
f.dispatchEvent(new InputEvent('input', { inputType: 'insertText' }));
"""
FOCUS = """
const f = document.getElementById(arguments[0]);
f.focus();
f.setSelectionRange(f.value.length, f.value.length);
"""
# Single keystrokes, each once the last one's frame has come and this long
# after it, as a person types.
PACE = 0.25
# A frame at 60 Hz.
FRAME = 16.7
# A keystroke in a field at the typing limit may cost this much more than in
# the bare field.
MOST_OVER_FLOOR = 1.25


def timing(figures):
    duration, count = figures[2:]
    return "none of 16 ms" if duration is None else f"{duration:.0f} ({count})"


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


def press(browser, key):
    """One keystroke, a letter or Backspace. Chromium's keys go in through
    DevTools directly; the other engines' through their drivers' key
    actions. The times count from the key's arrival in the page's browser
    either way."""
    if browser.engine != "chromium":
        browser.type("k" if key == "k" else Keys.BACKSPACE)
        return
    if key == "k":
        browser.cdp("Input.dispatchKeyEvent", type="keyDown", key="k", code="KeyK", text="k",
                    windowsVirtualKeyCode=75)
        browser.cdp("Input.dispatchKeyEvent", type="keyUp", key="k", code="KeyK",
                    windowsVirtualKeyCode=75)
    else:
        browser.cdp("Input.dispatchKeyEvent", type="rawKeyDown", key="Backspace",
                    code="Backspace", windowsVirtualKeyCode=8)
        browser.cdp("Input.dispatchKeyEvent", type="keyUp", key="Backspace",
                    code="Backspace", windowsVirtualKeyCode=8)


def keystrokes(browser, url, prefill, runs):
    """Medians over runs letters and as many Backspaces in Edit1, and in the
    floor's field between them: {field: [the page's handler, the end of the
    next frame, the Event Timing API's duration or None where the engine has
    none or no keystroke took 16 ms, how many it gave]}, in ms."""
    browser.navigate(url)
    wait_until(lambda: browser.js("return !!document.getElementById('Edit1')"), f"the field of {url}")
    browser.js(PREFILL, prefill)
    wait_until(lambda: browser.js("return document.getElementById('Edit5').value !== ''"),
               f"the figures of {url}")
    browser.js(KEYSTROKE_PROBE)
    count = 0
    for _ in range(runs):
        for key in ("k", "Backspace"):
            for field in ("Edit1", "Floor"):
                browser.js(FOCUS, field)
                time.sleep(PACE)
                press(browser, key)
                count += 1
                wait_until(lambda: sum(map(len, browser.js(
                    "return Object.values(window.sarveloKeystrokes)"))) >= count,
                    f"the frame after keystroke {count}")
    timings = browser.js("return window.sarveloKeystrokes")
    durations = browser.js("return window.sarveloEventTimings")
    return {field: [statistics.median(t[i] for t in timings[field]) for i in range(2)]
            + [statistics.median(durations[field]) if durations[field] else None,
               len(durations[field])]
            for field in ("Edit1", "Floor")}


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
    keystrokes' frames with their floors: {(delivery, case): ms or (ms,
    floor ms)}."""
    summary = {}
    print(f"\n{engine}: navigation to the page's fields (DOMContentLoaded) and to the first"
          " figures after a scripted input (median, ms)")
    for label, url in deliveries:
        cold_loaded, cold, warm_loaded, warm = first_figures(engine, url, runs)
        summary[(label, "warm")] = warm
        print(f"  {label:<12} cold {cold_loaded:6.1f} / {cold:6.1f}"
              f"   warm {warm_loaded:6.1f} / {warm:6.1f}")

    print(f"{engine}: single keystrokes in Edit1, {PACE * 1000:.0f} ms apart, from the key's"
          " arrival (median of a letter and a Backspace each, ms):")
    print("  handler  the page's refresh (core and writes); frame  to the end of the next"
          " frame (style, layout, paint);")
    print("  event timing  the browser's own duration to the next paint (8 ms steps, 16 ms"
          " and more), and how many keystrokes it gave")
    print(f"  {'':<30} {'handler':>8} {'frame':>8} {'floor':>8} {'ratio':>6}"
          f"   {'event timing':>16} {'floor':>12}")
    browser = start_browser(engine)
    try:
        for label, url in deliveries:
            for case, prefill in (("five", "Nova"), ("limit", "a" * (TYPING_LIMIT - 1))):
                measured = keystrokes(browser, url, prefill, runs)
                page, bare = measured["Edit1"], measured["Floor"]
                summary[(label, case)] = (page[1], bare[1])
                name = "five-letter name" if case == "five" else "a full field"
                bar = (f"bar: {FRAME} ms" if case == "five"
                       else f"bar: {MOST_OVER_FLOOR} x the floor")
                print(f"  {label:<12} {name:<17} {page[0]:8.2f} {page[1]:8.2f} {bare[1]:8.2f}"
                      f" {page[1] / bare[1]:6.2f}   {timing(page):>16} {timing(bare):>12}   {bar}")
    finally:
        browser.close()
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

    print("\nEvery engine side by side (median, ms; a keystroke's frame / its floor's)")
    print(f"  {'':<56}" + "".join(f"{engine:>14}" for engine in engines))
    rows = [("warm", "navigation to the first figures, warm"),
            ("five", "keystroke to the frame, five letters"),
            ("limit", "keystroke to the frame, at the limit")]
    for case, what in rows:
        for label, _ in deliveries:
            cells = []
            for engine in engines:
                shown = figures[engine][(label, case)]
                cells.append(f"{shown:14.1f}" if case == "warm"
                             else f"{shown[0]:8.1f} /{shown[1]:5.1f}")
            print(f"  {label + ': ' + what:<56}" + "".join(cells))
    print("  bars: the served site's first figures within 100 ms warm in Chromium;"
          f" a keystroke's frame within {FRAME} ms for a five-letter name, within"
          f" {MOST_OVER_FLOOR} x its floor at the limit, in every engine")
    print(f"\nLoad average while measuring: {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")


if __name__ == "__main__":
    if len(sys.argv) < 2 or any(engine not in ENGINES for engine in sys.argv[3:]):
        sys.exit(__doc__)
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) >= 3 else 15,
         sys.argv[3:] or list(ENGINES))
