#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Window benchmarks of Sarvelo against the floor program, on a running X
display (scripts/bench-window.sh provides one). Runs both programs alternately,
times them from process start to the first painted frame with the paintprobe
plugin, reads their peak resident memory, and times keystrokes and a long
paste in Sarvelo. Prints medians and ratios, and the start ratio with its 95%
confidence interval."""

import argparse
import math
import os
import statistics
import subprocess
import sys
import tempfile
import time
from fractions import Fraction

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "testing"))
from toolkitdefaults import TYPING_LIMIT  # noqa: E402

# What a field keeps: the name a paste of a full field gives.
FULL_FIELD = "a full field"

# The start's bar: the upper end of the start ratio's interval at most this.
START_BAR = 1.02
# How sure the interval is to hold the true median ratio.
CONFIDENCE = Fraction(95, 100)


def wait_for(predicate, timeout=10.0, what="the awaited condition"):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.002)
    raise TimeoutError(f"{what} never came within {timeout:g} s")


class Run:
    def __init__(self, program, plugins):
        self.log = tempfile.NamedTemporaryFile(prefix="paintprobe-", delete=False)
        env = dict(os.environ, QT_PLUGIN_PATH=plugins, QT_QPA_GENERIC_PLUGINS="paintprobe",
                   PAINTPROBE_OUT=self.log.name)
        self.started = time.monotonic_ns()
        self.process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.seen = 0

    def lines(self, kind):
        with open(self.log.name) as log:
            return [int(line.split()[1]) for line in log if line.startswith(kind + " ")]

    def first_frame_ms(self):
        first = wait_for(lambda: self.lines("first-frame"))
        return (first[0] - self.started) / 1e6

    def peak_rss_kib(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        raise RuntimeError("no VmHWM")

    def next_key_ms(self):
        keys = wait_for(lambda: (lambda k: k if len(k) > self.seen else None)(self.lines("key")))
        self.seen = len(keys)
        return keys[-1] / 1e6

    def close(self):
        self.process.terminate()
        self.process.wait()
        os.unlink(self.log.name)


def managed_windows():
    """The windows the window manager manages now (_NET_CLIENT_LIST)."""
    listing = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"], capture_output=True,
                             text=True).stdout
    return set(listing.partition("#")[2].replace(",", " ").split())


def start_time_ms(program, plugins):
    """Milliseconds from launch to the first painted frame. The program ends
    only once the window manager manages its window, and the next launch waits
    until the window manager has let it go: openbox keeps a window that ends
    while it is still taking it on, and then ignores the next program's window
    when the X server gives it the same id."""
    run = Run(program, plugins)
    try:
        first_frame = run.first_frame_ms()
        wait_for(managed_windows, what="the window manager's taking on the window")
    finally:
        run.close()
    wait_for(lambda: not managed_windows(), what="the window manager's letting the window go")
    return first_frame


def median_interval(values, confidence=CONFIDENCE):
    """The median of values and an interval that holds the true median with at
    least the given confidence, whatever the values' distribution, as long as
    they are independent: the k-th smallest and the k-th largest value, for
    the largest k whose chance of fewer than k values below the median,
    binomial (n, 1/2), stays within half of 1 - confidence. The interval is
    None where values are too few for any k."""
    ordered = sorted(values)
    count = len(ordered)
    half_tail = (1 - confidence) / 2
    below = 0  # ways of fewer than k values below the median, of 2**count
    k = 0
    while k < count and Fraction(below + math.comb(count, k), 2 ** count) <= half_tail:
        below += math.comb(count, k)
        k += 1
    interval = (ordered[k - 1], ordered[count - k]) if k > 0 else None
    return statistics.median(ordered), interval


def start_verdict(ratio, interval, pairs, bar=START_BAR):
    """Whether the interval lies below the bar, above it or across it; across
    it, about how many pairs would take the interval's near side to the bar
    at this spread, the interval's width falling with the square root of the
    pairs."""
    if interval is None:
        return "too few pairs for an interval"
    low, high = interval
    spread = f"±{math.expm1(math.log(high / low) / 2):.1%} at {pairs} pairs"
    if high <= bar:
        return f"meets the bar ({spread})"
    if low > bar:
        return f"misses the bar ({spread})"
    distance = abs(math.log(bar / ratio))
    near = math.log(high / ratio) if ratio <= bar else math.log(ratio / low)
    if distance == 0:
        return f"across the bar ({spread}): its median is the bar, no number of pairs resolves it"
    needed = math.ceil(pairs * (near / distance) ** 2)
    return f"across the bar ({spread}): about {needed} pairs at this spread would resolve it"


def start_pairs(sarvelo, floor, plugins, count):
    """Launches of both programs back to back in count pairs, each pair led by
    the other program than the last, after one uncounted pair: the first
    launch on the benchmark's bus starts the services it asks for (a desktop
    runs them already), and the first of each program reads it from disk."""
    programs = (("sarvelo", sarvelo), ("floor", floor))
    times = {name: [] for name, _ in programs}
    for name, program in programs:
        start_time_ms(program, plugins)
    for index in range(count):
        for name, program in programs if index % 2 == 0 else reversed(programs):
            times[name].append(start_time_ms(program, plugins))
    return times["sarvelo"], times["floor"]


def print_start(sarvelo_ms, floor_ms):
    pairs = len(sarvelo_ms)
    ratio, interval = median_interval([ours / floor for ours, floor in zip(sarvelo_ms, floor_ms)])
    shown = "none" if interval is None else f"{interval[0]:.3f}..{interval[1]:.3f}"
    print(f"{'start to first frame, sarvelo (ms)':<44}{statistics.median(sarvelo_ms):>12.1f}")
    print(f"{'start to first frame, floor (ms)':<44}{statistics.median(floor_ms):>12.1f}")
    print(f"{'  ratio, median of the pairs':<44}{ratio:>12.3f}")
    print(f"{f'  its {float(CONFIDENCE):.0%} interval, upper end to the bar':<44}{shown:>12}"
          f"{f'<= {START_BAR}':>12}   {start_verdict(ratio, interval, pairs)}")
    print(f"{'  ratio of the two medians':<44}"
          f"{statistics.median(sarvelo_ms) / statistics.median(floor_ms):>12.3f}")


def print_load():
    print(f"\nLoad average while measuring: {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def window_of(name):
    return wait_for(lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"],
        capture_output=True, text=True).stdout.split())[0]


def activate(title):
    window = window_of(title)
    subprocess.run(["xdotool", "windowactivate", window], timeout=10, check=False)
    wait_for(lambda: subprocess.run(["xdotool", "getactivewindow"], capture_output=True,
                                    text=True).stdout.strip() == window)
    time.sleep(0.2)


def five_letters(run, title):
    """Latency of the keystroke that makes the focused field hold five letters."""
    activate(title)
    for letter in "Nova":
        xdotool("key", letter)
        run.next_key_ms()
    xdotool("key", "k")
    return run.next_key_ms()


def keystrokes(run):
    """Latencies of a keystroke making a five-letter name, a paste of a full
    field, and a keystroke in a full field."""
    five = five_letters(run, "Sarvelo")

    name = ("Anna-Mária Ľubica Novak 7 " * TYPING_LIMIT)[:TYPING_LIMIT]
    subprocess.run(["xclip", "-selection", "clipboard"], input=name.encode(), check=True)
    xdotool("key", "ctrl+a")
    run.next_key_ms()
    xdotool("key", "ctrl+v")
    paste = run.next_key_ms()
    time.sleep(0.2)
    xdotool("key", "BackSpace")
    long_key = run.next_key_ms()
    return five, paste, long_key


PASTE_TEXT = "Anna-Mária Ľubica Novak 7 "


def paste_of(size_bytes):
    """A clipboard text of mixed letters, diacritics and signs, about size_bytes
    long in UTF-8."""
    unit = PASTE_TEXT.encode()
    return (unit * (size_bytes // len(unit) + 1))[:size_bytes].decode(errors="ignore")


def big_paste(program, plugins, text):
    """Time from Ctrl+V to the painted figures, and the peak resident memory
    afterwards, for one paste of text into Edit1 of a fresh Sarvelo."""
    run = Run(program, plugins)
    try:
        run.first_frame_ms()
        activate("Sarvelo")
        subprocess.run(["xclip", "-selection", "clipboard"], input=text.encode(), check=True)
        xdotool("key", "ctrl+v")
        paste = wait_for(run.next_key_ms, timeout=120)
        rss = run.peak_rss_kib()
        # The clipboard's owner sends what the field did not keep before the
        # program ends, so that the owner is not left mid-transfer.
        time.sleep(1)
        return paste, rss
    finally:
        run.close()


def big_pastes(program, plugins, runs):
    """Pastes of 10 MB and 100 MB against one of a full field: the field keeps
    as much of each, so each should cost about the same."""
    sizes = {FULL_FIELD: paste_of(TYPING_LIMIT * 4)[:TYPING_LIMIT],
             "10 MB": paste_of(10 * 1000 * 1000), "100 MB": paste_of(100 * 1000 * 1000)}
    figures = {name: ([], []) for name in sizes}
    for _ in range(runs):
        for name, text in sizes.items():
            paste, rss = big_paste(program, plugins, text)
            figures[name][0].append(paste)
            figures[name][1].append(rss)
    base_ms = statistics.median(figures[FULL_FIELD][0])
    base_kib = statistics.median(figures[FULL_FIELD][1])
    print(f"{'paste into Edit1':<28}{'to painted (ms)':>16}{'ratio':>8}{'peak (KiB)':>12}{'more':>8}")
    for name, (times, peaks) in figures.items():
        ms, kib = statistics.median(times), statistics.median(peaks)
        print(f"{name:<28}{ms:>16.1f}{ms / base_ms:>8.2f}{kib:>12.0f}{kib - base_kib:>8.0f}")
    print(f"(bar: each at most 1.5 times the time and 5120 KiB more than {FULL_FIELD};"
          f" {runs} runs each)")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--sarvelo", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--plugins", required=True)
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--start-pairs", type=int, default=50,
                        help="pairs of launches of both programs for the start figure")
    parser.add_argument("--start-only", action="store_true",
                        help="only the start figure (with --sarvelo and --floor the same"
                             " program, the interval shows the method's own spread)")
    parser.add_argument("--pastes-only", action="store_true",
                        help="only the pastes of 10 MB and 100 MB")
    args = parser.parse_args()
    if args.pastes_only:
        big_pastes(args.sarvelo, args.plugins, max(1, args.runs // 2))
        return

    # Start-up varies by several milliseconds from one launch to the next, and
    # the machine's pace drifts over seconds, which a pair's two launches
    # share: the figure is the median of the pairs' ratios, with an interval
    # that says how far this run's pairs can tell it from the bar.
    start_sarvelo, start_floor = start_pairs(args.sarvelo, args.floor, args.plugins,
                                             args.start_pairs)
    print(f"{'figure':<44}{'median':>12}{'bar':>12}")
    print_start(start_sarvelo, start_floor)
    print(f"(start: {args.start_pairs} pairs of launches, alternating which leads)")
    if args.start_only:
        print_load()
        return

    figures = {key: [] for key in ("rss sarvelo", "rss floor", "key5", "key5 floor", "paste",
                                   "key full")}
    for _ in range(args.runs):
        for name, program in (("sarvelo", args.sarvelo), ("floor", args.floor)):
            run = Run(program, args.plugins)
            try:
                run.first_frame_ms()
                # Both programs' memory at the same point: shown and settled.
                time.sleep(0.3)
                figures[f"rss {name}"].append(run.peak_rss_kib())
                if name == "sarvelo":
                    five, paste, long_key = keystrokes(run)
                    figures["key5"].append(five)
                    figures["paste"].append(paste)
                    figures["key full"].append(long_key)
                else:
                    # The floor's one field, for how much of a keystroke is Qt's own.
                    figures["key5 floor"].append(five_letters(run, "Floor"))
            finally:
                run.close()

    median = {key: statistics.median(values) for key, values in figures.items()}
    print(f"{'peak resident memory, sarvelo (KiB)':<44}{median['rss sarvelo']:>12.0f}")
    print(f"{'peak resident memory, floor (KiB)':<44}{median['rss floor']:>12.0f}")
    print(f"{'  ratio':<44}{median['rss sarvelo'] / median['rss floor']:>12.3f}{'<= 1.10':>12}")
    print(f"{'keystroke to painted, five-letter name (ms)':<44}{median['key5']:>12.2f}{'<= 1':>12}")
    print(f"{'  the same in the floor, one field (ms)':<44}{median['key5 floor']:>12.2f}")
    print(f"{'keystroke to painted, a full field (ms)':<44}{median['key full']:>12.2f}{'<= 50':>12}")
    print(f"{'paste of a full field to painted (ms)':<44}{median['paste']:>12.2f}{'<= 100':>12}")
    print(f"(the rest: {args.runs} runs of each program, alternating)")
    print()
    big_pastes(args.sarvelo, args.plugins, max(1, args.runs // 2))
    print_load()


if __name__ == "__main__":
    main()
