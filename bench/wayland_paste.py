#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Pastes into Sarvelo on Wayland, on a running compositor
(scripts/bench-paste-wayland.sh runs it on a headless sway, GNOME Shell and
KWin): a text of 32 767 characters, of 10 MB and of 100 MB, each owned by
wl-copy and pasted with Ctrl+V into Edit1 of a fresh Sarvelo, and 100 MB as
the primary selection, pasted with Ctrl+Shift+Insert as the middle button
pastes it. The keys come from wtype on sway, mutter's remote desktop on GNOME
(testing/gnome_shell.py) and KWin's fake input (kwinkeys). The field keeps
32 767 characters of each. Prints, per size, the medians of the time from the
key to the painted window, of the CPU time the program spent on the paste,
and of its peak resident memory after it."""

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


HERE = os.path.dirname(os.path.abspath(__file__))


def paste_keys(desktop, kwinkeys, selection):
    """The command that presses Ctrl+V, or Ctrl+Shift+Insert, on the desktop."""
    if desktop == "gnome":
        return ["/usr/bin/python3", os.path.join(HERE, "..", "testing", "gnome_shell.py"), "keys",
                "ctrl+shift+Insert" if selection else "ctrl+v"]
    if desktop == "kwin":
        return [kwinkeys, "ctrl+shift+Insert" if selection else "ctrl+v"]
    # wtype's first key can go before its new keyboard is known: it waits.
    keys = ["-M", "shift", "-k", "Insert", "-m", "shift"] if selection else ["v"]
    return ["wtype", "-s", "500", "-M", "ctrl"] + keys + ["-m", "ctrl"]


def own(text, selection, desktop, owner):
    """Has another program own the clipboard, or the selection, with text:
    wl-copy, which leaves its owner behind; the selection, where the
    compositor's data control has none (KWin) or there is no data control
    (mutter), the tests' own owner, which says when it owns it."""
    if not selection or desktop == "sway":
        subprocess.run(["wl-copy"] + (["--primary"] if selection else []), input=text.encode(),
                       check=True)
        return None
    process = subprocess.Popen([owner, "0", "0", "primary"], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE)
    process.stdin.write(text.encode())
    process.stdin.close()
    if process.stdout.readline().strip() != b"owning":
        raise RuntimeError("the selection's owner never said it owns it")
    return process


def paste(program, plugins, text, desktop, tools, selection=False):
    """Key-to-painted milliseconds, CPU seconds and peak KiB of one paste of
    text, from the clipboard or the primary selection, into a fresh Sarvelo."""
    run = Run(program, plugins)
    owner = None
    try:
        run.first_frame_ms()
        owner = own(text, selection, desktop, tools.owner)
        before = settled_cpu(run.process.pid)
        subprocess.run(paste_keys(desktop, tools.kwinkeys, selection), check=True)
        painted = wait_for(run.next_key_ms, timeout=120, what="the paste's repaint")
        spent = settled_cpu(run.process.pid) - before
        return painted, spent, run.peak_rss_kib()
    finally:
        run.close()
        if owner:
            owner.kill()
            owner.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--sarvelo", required=True)
    parser.add_argument("--plugins", required=True)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--desktop", choices=["sway", "gnome", "kwin"], default="sway")
    parser.add_argument("--kwinkeys", help="kwinkeys, for KWin's keys")
    parser.add_argument("--owner", help="waylandtrickleowner, for the selection where wl-copy "
                        "cannot own it")
    args = parser.parse_args()

    hundred = paste_of(100 * 1000 * 1000)
    sizes = {"32767 characters": (paste_of(32767 * 4)[:32767], False),
             "10 MB": (paste_of(10 * 1000 * 1000), False), "100 MB": (hundred, False),
             "100 MB, selection": (hundred, True)}
    figures = {name: ([], [], []) for name in sizes}
    for _ in range(args.runs):
        for name, (text, selection) in sizes.items():
            for column, value in zip(figures[name],
                                     paste(args.sarvelo, args.plugins, text, args.desktop,
                                           args, selection)):
                column.append(value)
    base = [statistics.median(column) for column in figures["32767 characters"]]
    print(f"{'paste into Edit1 (' + args.desktop + ')':<28}{'to painted (ms)':>16}{'CPU (ms)':>10}"
          f"{'ratio':>7}{'peak (KiB)':>12}{'more':>8}")
    for name, columns in figures.items():
        ms, cpu, kib = (statistics.median(column) for column in columns)
        print(f"{name:<28}{ms:>16.1f}{cpu * 1000:>10.1f}{cpu / base[1]:>7.2f}{kib:>12.0f}"
              f"{kib - base[2]:>8.0f}")
    print(f"(bar: each at most 1.5 times the CPU and 5120 KiB more than 32767 characters;"
          f" {args.runs} runs each)")


if __name__ == "__main__":
    main()
