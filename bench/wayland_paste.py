#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Pastes into Sarvelo on Wayland, on a running compositor with wlroots' data
control and virtual keyboards (scripts/bench-paste-wayland.sh runs it on a
headless sway): a text of 32 767 characters, of 10 MB and of 100 MB, each
owned by wl-copy and pasted with Ctrl+V (wtype) into Edit1 of a fresh
Sarvelo, and 100 MB as the primary selection, pasted with Ctrl+Shift+Insert
as the middle button pastes it. The field keeps 32 767 characters of each. Prints, per size, the
medians of the time from the key to the painted window, of the CPU time the
program spent on the paste, and of its peak resident memory after it."""

import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window import Run, paste_of, wait_for  # noqa: E402


def cpu_seconds(pid):
    """CPU time of every thread of the process so far (schedstat: ns on a CPU)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as schedstat:
                total += int(schedstat.read().split()[0])
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return total / 1e9


def settled_cpu(pid):
    """The process's CPU time once it has been idle for 200 ms."""
    last = cpu_seconds(pid)
    while True:
        time.sleep(0.2)
        now = cpu_seconds(pid)
        if now - last < 0.002:
            return now
        last = now


def paste(program, plugins, text, selection=False):
    """Key-to-painted milliseconds, CPU seconds and peak KiB of one paste of
    text, from the clipboard or the primary selection, into a fresh Sarvelo."""
    run = Run(program, plugins)
    try:
        run.first_frame_ms()
        subprocess.run(["wl-copy"] + (["--primary"] if selection else []), input=text.encode(),
                       check=True)
        before = settled_cpu(run.process.pid)
        # wtype's first key can go before its new keyboard is known: it waits.
        keys = ["-M", "shift", "-k", "Insert", "-m", "shift"] if selection else ["v"]
        subprocess.run(["wtype", "-s", "500", "-M", "ctrl"] + keys + ["-m", "ctrl"], check=True)
        painted = wait_for(run.next_key_ms, timeout=120, what="the paste's repaint")
        spent = settled_cpu(run.process.pid) - before
        return painted, spent, run.peak_rss_kib()
    finally:
        run.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--sarvelo", required=True)
    parser.add_argument("--plugins", required=True)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()

    hundred = paste_of(100 * 1000 * 1000)
    sizes = {"32767 characters": (paste_of(32767 * 4)[:32767], False),
             "10 MB": (paste_of(10 * 1000 * 1000), False), "100 MB": (hundred, False),
             "100 MB, selection": (hundred, True)}
    figures = {name: ([], [], []) for name in sizes}
    for _ in range(args.runs):
        for name, (text, selection) in sizes.items():
            for column, value in zip(figures[name],
                                     paste(args.sarvelo, args.plugins, text, selection)):
                column.append(value)
    base = [statistics.median(column) for column in figures["32767 characters"]]
    print(f"{'paste into Edit1 (Wayland)':<28}{'to painted (ms)':>16}{'CPU (ms)':>10}"
          f"{'ratio':>7}{'peak (KiB)':>12}{'more':>8}")
    for name, columns in figures.items():
        ms, cpu, kib = (statistics.median(column) for column in columns)
        print(f"{name:<28}{ms:>16.1f}{cpu * 1000:>10.1f}{cpu / base[1]:>7.2f}{kib:>12.0f}"
              f"{kib - base[2]:>8.0f}")
    print(f"(bar: each at most 1.5 times the CPU and 5120 KiB more than 32767 characters;"
          f" {args.runs} runs each)")


if __name__ == "__main__":
    main()
