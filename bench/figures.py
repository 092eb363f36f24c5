#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""sarvelo-figures' benchmark: its time over a million real-looking names
against a floor that reads and writes the same bytes in the same blocks
(figures_floor), alternately in the same run; its peak memory at ten thousand
and a million records (and ten million with --large); and the start-up of one
name against /bin/true, side by side. Prints each figure beside its bar.

    figures.py COMMAND FLOOR [--large] [--rounds N]
"""
import argparse
import os
import random
import statistics
import tempfile
import time

FIRST_NAMES = ["Ján", "Mária", "Peter", "Ľubica", "Jozef", "Katarína", "Tomáš", "Zuzana",
               "Martin", "Anna-Mária", "Michal", "Jana", "Šimon", "Žofia", "Ondrej", "Eva",
               "Dávid", "Lucia", "Ľudovít", "Veronika", "Matúš", "Ivana", "Juraj", "Ďurica",
               "František", "Andrea", "Radoslav", "Bianka", "Emil", "Terézia", "Samuel", "Nina"]
SURNAMES = ["Novák", "Kováčová", "Horváth", "Varga", "Tóth", "Nagy", "Baláž", "Szabó",
            "Molnár", "Balog", "Lukáč", "Šimko", "Čech", "Ďuriš", "Králová", "Mináč",
            "Hohenzollern-Sigmaringen", "Štefánik", "Hlinka", "Kollár", "Záborský", "Ťažký",
            "Obuchová", "Rázus", "Sládkovič", "Kukučín", "Hviezdoslav", "Jesenská"]


def write_names(path, count, seed=34):
    """count records of first name and surname; one in eight surnames double,
    one in sixty quoted with a comma inside."""
    rng = random.Random(seed)
    lines = []
    with open(path, "w", encoding="utf-8", newline="") as out:
        for i in range(count):
            surname = rng.choice(SURNAMES)
            if rng.random() < 0.125:
                surname += "-" + rng.choice(SURNAMES)
            if rng.random() < 1 / 60:
                surname = f'"{surname}, ml."'
            lines.append(f"{rng.choice(FIRST_NAMES)},{surname}\n")
            if len(lines) == 65536 or i == count - 1:
                out.write("".join(lines))
                lines = []


def spawn(arguments, stdout_path):
    """Wall time in seconds and peak resident memory in KiB of one run."""
    with open(stdout_path, "wb") as out:
        start = time.perf_counter()
        pid = os.posix_spawn(arguments[0], arguments, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, out.fileno(), 1)])
        _, status, usage = os.wait4(pid, 0)
        elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{arguments[0]} failed with {os.waitstatus_to_exitcode(status)}")
    return elapsed, usage.ru_maxrss


def line(figure, value, bar, met):
    print(f"{figure:<48} {value:<34} bar {bar:<22} {'met' if met else 'NOT MET'}")
    return met


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("command")
    parser.add_argument("floor")
    parser.add_argument("--large", action="store_true", help="also ten million records")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--starts", type=int, default=200)
    options = parser.parse_args()
    command = os.path.abspath(options.command)
    floor = os.path.abspath(options.floor)
    met = True
    with tempfile.TemporaryDirectory(prefix="bench-figures-") as folder:
        names = os.path.join(folder, "names.csv")
        out = os.path.join(folder, "out.csv")
        reference = os.path.join(folder, "reference.csv")
        write_names(names, 1_000_000)
        spawn([command, "--input", names], reference)
        print(f"a million records: {os.path.getsize(names) / 2**20:.1f} MiB in, "
              f"{os.path.getsize(reference) / 2**20:.1f} MiB out, to a file")

        # Alternately, each round led by the other program than the last.
        times = {"command": [], "floor": []}
        runs = {"command": [command, "--input", names], "floor": [floor, names, reference]}
        for round_ in range(options.rounds):
            for name in (["command", "floor"] if round_ % 2 == 0 else ["floor", "command"]):
                times[name].append(spawn(runs[name], out)[0])
        command_time = statistics.median(times["command"])
        floor_time = statistics.median(times["floor"])
        met &= line("time, a million records (median)",
                    f"{command_time * 1000:.0f} ms, floor {floor_time * 1000:.0f} ms, "
                    f"{command_time / floor_time:.2f}x", "<= 2.00x the floor",
                    command_time <= 2 * floor_time)

        memory = {}
        for count in [10_000, 1_000_000] + ([10_000_000] if options.large else []):
            path = os.path.join(folder, f"names-{count}.csv")
            write_names(path, count, seed=count)
            memory[count] = spawn([command, "--input", path], out)[1]
            os.remove(path)
        smallest = memory[10_000]
        for count, kib in memory.items():
            met &= line(f"peak memory, {count:,} records", f"{kib / 1024:.1f} MiB",
                        "<= 1.25x at 10,000", kib <= 1.25 * smallest)

        starts = {"command": [], "true": []}
        one = {"command": [command, "Ján", "Novák"], "true": ["/bin/true"]}
        for start in range(options.starts):
            for name in (["command", "true"] if start % 2 == 0 else ["true", "command"]):
                starts[name].append(spawn(one[name], os.devnull)[0])
        command_start = statistics.median(starts["command"])
        true_start = statistics.median(starts["true"])
        met &= line(f"start-up, one name (median of {options.starts})",
                    f"{command_start * 1000:.2f} ms, /bin/true {true_start * 1000:.2f} ms, "
                    f"{command_start / true_start:.2f}x", "<= 2.00x /bin/true",
                    command_start <= 2 * true_start)
    print("every bar met" if met else "a bar was not met")


if __name__ == "__main__":
    main()
