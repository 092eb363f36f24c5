#!/usr/bin/env python3
"""Window benchmarks of Sarvelo against the floor program, on a running X
display (scripts/bench-window.sh provides one). Runs both programs alternately,
times them from process start to the first painted frame with the paintprobe
plugin, reads their peak resident memory, and times keystrokes and a long
paste in Sarvelo. Prints medians and ratios."""

import argparse
import os
import statistics
import subprocess
import tempfile
import time


def wait_for(predicate, timeout=10.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.002)
    raise TimeoutError("timed out")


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


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def window_of(name):
    return wait_for(lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"],
        capture_output=True, text=True).stdout.split())[0]


def five_letters(run, title):
    """Latency of the keystroke that makes the focused field hold five letters."""
    window = window_of(title)
    xdotool("windowactivate", "--sync", window)
    time.sleep(0.2)
    for letter in "Nova":
        xdotool("key", letter)
        run.next_key_ms()
    xdotool("key", "k")
    return run.next_key_ms()


def keystrokes(run):
    """Latencies of a keystroke making a five-letter name, a paste of 32767
    characters, and a keystroke in a field that holds 32767 characters."""
    five = five_letters(run, "Sarvelo")

    name = ("Anna-Mária Ľubica Novak 7 " * 1300)[:32767]
    subprocess.run(["xclip", "-selection", "clipboard"], input=name.encode(), check=True)
    xdotool("key", "ctrl+a")
    run.next_key_ms()
    xdotool("key", "ctrl+v")
    paste = run.next_key_ms()
    time.sleep(0.2)
    xdotool("key", "BackSpace")
    long_key = run.next_key_ms()
    return five, paste, long_key


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--sarvelo", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--plugins", required=True)
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()

    figures = {key: [] for key in ("start sarvelo", "start floor", "rss sarvelo", "rss floor",
                                   "key5", "key5 floor", "paste", "key32767")}
    for _ in range(args.runs):
        for name, program in (("sarvelo", args.sarvelo), ("floor", args.floor)):
            run = Run(program, args.plugins)
            try:
                figures[f"start {name}"].append(run.first_frame_ms())
                # Both programs' memory at the same point: shown and settled.
                time.sleep(0.3)
                figures[f"rss {name}"].append(run.peak_rss_kib())
                if name == "sarvelo":
                    five, paste, long_key = keystrokes(run)
                    figures["key5"].append(five)
                    figures["paste"].append(paste)
                    figures["key32767"].append(long_key)
                else:
                    # The floor's one field, for how much of a keystroke is Qt's own.
                    figures["key5 floor"].append(five_letters(run, "Floor"))
            finally:
                run.close()

    median = {key: statistics.median(values) for key, values in figures.items()}
    print(f"{'figure':<44}{'median':>12}{'bar':>12}")
    print(f"{'start to first frame, sarvelo (ms)':<44}{median['start sarvelo']:>12.1f}")
    print(f"{'start to first frame, floor (ms)':<44}{median['start floor']:>12.1f}")
    print(f"{'  ratio':<44}{median['start sarvelo'] / median['start floor']:>12.3f}{'<= 1.10':>12}")
    print(f"{'peak resident memory, sarvelo (KiB)':<44}{median['rss sarvelo']:>12.0f}")
    print(f"{'peak resident memory, floor (KiB)':<44}{median['rss floor']:>12.0f}")
    print(f"{'  ratio':<44}{median['rss sarvelo'] / median['rss floor']:>12.3f}{'<= 1.10':>12}")
    print(f"{'keystroke to painted, five-letter name (ms)':<44}{median['key5']:>12.2f}{'<= 1':>12}")
    print(f"{'  the same in the floor, one field (ms)':<44}{median['key5 floor']:>12.2f}")
    print(f"{'keystroke to painted, 32767 characters (ms)':<44}{median['key32767']:>12.2f}{'<= 50':>12}")
    print(f"{'paste of 32767 characters to painted (ms)':<44}{median['paste']:>12.2f}{'<= 100':>12}")
    print(f"({args.runs} runs of each program, alternating)")


if __name__ == "__main__":
    main()
