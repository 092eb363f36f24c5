# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""sarvelo-figures run as a person or a script runs it: its output, its
messages FILE:LINE: ..., its exit codes, standard input, --keep-going and a
reader that goes away (`| head`). SARVELO_FIGURES names the built command."""
import csv
import io
import os
import random
import subprocess
import tempfile
import unittest

COMMAND = os.environ.get("SARVELO_FIGURES", "sarvelo-figures")

FIGURES = ("first_name_list,first_name_total,first_name_folded_total,first_name_initial,"
           "surname_list,surname_total,surname_folded_total,surname_initial,initials_sum,"
           "totals_sum,totals_and_initials_sum,first_name_side,surname_side,sides_sum,"
           "folded_sides_sum")
JAN_NOVAK = '"1,1,5,",7,7,1,"5,6,4,1,2,",18,9,5,6,25,31,13,24,37,10'
EMPTY = "," * 14
# Anna-Mária with Ľubica: the surname has no initial.
ANNA_LUBICA = '"1,5,5,1,4,9,9,1,",35,8,1,"3,2,9,3,1,",18,9,0,1,53,54,36,19,55,10'


def run(arguments, stdin=b"", cwd=None):
    """The command's exit code, standard output and standard error."""
    done = subprocess.run([COMMAND, *arguments], input=stdin, capture_output=True,
                          cwd=cwd, timeout=120, check=False)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


class OneNameTest(unittest.TestCase):
    def test_prints_each_figure_with_its_name_and_field(self):
        code, out, err = run(["Jan", "Novák"])
        self.assertEqual((code, err), (0, ""))
        lines = out.splitlines()
        self.assertEqual(len(lines), 15)
        self.assertEqual(lines[0], "first-name letter list      Edit3   1,1,5,")
        self.assertEqual(lines[4], "surname letter list         Edit4   5,6,4,2,")
        self.assertEqual(lines[14], "folded sum of the sides     Edit7   9")

    def test_a_name_without_letters_leaves_its_fields_empty(self):
        code, out, _ = run(["--format", "csv", "Jan", "Ďž"])
        self.assertEqual(code, 0)
        self.assertEqual(out, "first_name,surname," + FIGURES + "\n"
                         'Jan,Ďž,"1,1,5,",7,7,1,,,,,1,7,8,8,1,9,9\n')

    def test_names_past_the_typing_limit_count_in_full(self):
        code, out, _ = run(["--format", "jsonl", "z" * 40000, "a"])
        self.assertEqual(code, 0)
        self.assertIn('"first_name_total":"320000"', out)


class UsageTest(unittest.TestCase):
    CASES = [
        (["--help"], 0, "Usage: sarvelo-figures", ""),
        (["--version"], 0, "sarvelo-figures 0.1.0\n", ""),
        ([], 2, "", "sarvelo-figures: give a first name and a surname"),
        (["Jan"], 2, "", "exactly two names"),
        (["--bogus", "Jan", "N"], 2, "", "unknown option '--bogus'"),
        (["--input", "x.csv", "--format", "xml"], 2, "", "unknown output format 'xml'"),
        (["--input", "-", "--columns", "Meno,Priezvisko"], 2, "", "name columns with --header"),
    ]

    def test_each_usage(self):
        for arguments, code, out, err in self.CASES:
            with self.subTest(arguments=arguments):
                got_code, got_out, got_err = run(arguments)
                self.assertEqual(got_code, code)
                self.assertIn(out, got_out)
                self.assertIn(err, got_err)
                if code == 2:
                    self.assertEqual(got_out, "")
                    self.assertIn("Try 'sarvelo-figures --help'", got_err)


class FileTest(unittest.TestCase):
    """Each case: a file's name and bytes, the arguments, then the output
    wanted (its lines after the header when the first line is None), the exit
    code and a piece of standard error."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()  # pylint: disable=consider-using-with
        self.addCleanup(self.folder.cleanup)

    def file(self, name, data):
        path = os.path.join(self.folder.name, name)
        with open(path, "wb") as out:
            out.write(data)
        return path

    GOOD = [
        ("plain", "names.csv", "Jan,Novak\nAnna-Mária,Ľubica\n".encode(), [],
         ["first_name,surname," + FIGURES, "Jan,Novak," + JAN_NOVAK,
          "Anna-Mária,Ľubica," + ANNA_LUBICA]),
        ("crlf and a utf-8 mark", "names.csv", b"\xef\xbb\xbfJan,Novak\r\n", [],
         [None, "Jan,Novak," + JAN_NOVAK]),
        ("utf-16 as spreadsheets save unicode text", "names.txt",
         "\ufeffJan\tNovak\r\n".encode("utf-16-le"), [],
         [None, "Jan\tNovak\t1,1,5,\t7\t7\t1\t5,6,4,1,2,\t18\t9\t5\t6\t25\t31\t13\t24\t37\t10"]),
        ("utf-16 big-endian to csv", "names.tsv", "\ufeffJan\tNovak\n".encode("utf-16-be"),
         ["--format", "csv"], [None, "Jan,Novak," + JAN_NOVAK]),
        ("header, columns by name, the others passed through", "clients.csv",
         'id,Priezvisko,Meno,note\n7,Novak,Jan,"a, b"\n'.encode(),
         ["--header", "--columns", "Meno,Priezvisko"],
         ["id,Priezvisko,Meno,note," + FIGURES, '7,Novak,Jan,"a, b",' + JAN_NOVAK]),
        ("columns by number", "clients.csv", b"7,Novak,Jan\n", ["--columns", "3,2"],
         ["column1,surname,first_name," + FIGURES, "7,Novak,Jan," + JAN_NOVAK]),
        ("quoted line breaks and quotes", "names.csv", b'"Jan\nJ.","No""vak"\n', [],
         [None, '"Jan\nJ.","No""vak",' + '"1,1,5,1,",8,8,1,"5,6,4,1,2,",18,9,5,6,26,32,14,24,38,11']),
        ("blank lines and letterless names keep their lines", "names.csv",
         b"\nJan,Novak\n\n12,-\n", [],
         [None, ",," + EMPTY, "Jan,Novak," + JAN_NOVAK, ",," + EMPTY, "12,-," + EMPTY]),
        ("tsv forced, jsonl out", "names.dat", b"Jan\tNovak\n", ["--from", "tsv", "--format", "jsonl"],
         ['{"first_name":"Jan","surname":"Novak","first_name_list":"1,1,5,",'
          '"first_name_total":"7","first_name_folded_total":"7","first_name_initial":"1",'
          '"surname_list":"5,6,4,1,2,","surname_total":"18","surname_folded_total":"9",'
          '"surname_initial":"5","initials_sum":"6","totals_sum":"25",'
          '"totals_and_initials_sum":"31","first_name_side":"13","surname_side":"24",'
          '"sides_sum":"37","folded_sides_sum":"10"}']),
        ("an empty file", "names.csv", b"", [], ["first_name,surname," + FIGURES]),
    ]

    def test_good_files(self):
        for name, file_name, data, arguments, lines in self.GOOD:
            with self.subTest(name):
                path = self.file(file_name, data)
                code, out, err = run(["--input", path, *arguments])
                self.assertEqual((code, err), (0, ""))
                got = out.split("\n")
                self.assertEqual(got[-1], "")
                got = got[:-1]
                # Quoted line breaks make one record of two lines.
                got = "\n".join(got).replace('\nJ."', '\x00J."').split("\n")
                got = [line.replace("\x00", "\n") for line in got]
                if lines[0] is None:
                    got, lines = got[1:], lines[1:]
                self.assertEqual(got, lines)

    BAD = [
        ("invalid utf-8 in a column", b"Jan,Novak\nEva,Mal\xe1\nIvo,N\n", [],
         "names.csv:2: invalid UTF-8 in column 2", 1),
        ("invalid utf-8 on a later line of a quoted field", b'Jan,Novak\nEva,"a\nb\xff"\n', [],
         "names.csv:3: invalid UTF-8 in column 2", 1),
        ("too few columns", b"Jan,Novak\nEva\nIvo,N\n", [],
         "names.csv:2: too few columns: 1 where the first record has 2", 1),
        ("a quote never closed", b'Jan,Novak\n"Eva,Mala\nIvo,N\n', [],
         "names.csv:2: a quote opened here is never closed", 1),
        ("a column the header lacks", b"Meno,Priezvisko\nJan,Novak\n",
         ["--header", "--columns", "Meno,Surname"],
         "names.csv:1: the header has no column named 'Surname'", 1),
    ]

    def test_bad_files_stop_after_every_good_record_before(self):
        for name, data, arguments, message, code in self.BAD:
            with self.subTest(name):
                path = self.file("names.csv", data)
                got_code, out, err = run(["--input", "names.csv", *arguments],
                                         cwd=self.folder.name)
                self.assertEqual(got_code, code)
                self.assertEqual(err.splitlines(), [message], err)
                if "--header" not in arguments:
                    self.assertEqual(out.splitlines()[1:], ["Jan,Novak," + JAN_NOVAK])
                del path

    def test_an_unreadable_file_is_named(self):
        code, out, err = run(["--input", os.path.join(self.folder.name, "none.csv")])
        self.assertEqual((code, out), (1, ""))
        self.assertRegex(err, r"none\.csv: cannot open: No such file or directory\n$")
        code, _, err = run(["--input", self.folder.name])
        self.assertEqual(code, 1)
        self.assertIn(":1: cannot read: Is a directory", err)

    def test_keep_going_writes_each_error_in_place_and_counts_them(self):
        path = self.file("names.csv", b"Jan,Novak\nEva,Mal\xe1\nIvo\nJan,Novak\n")
        code, out, err = run(["--input", path, "--keep-going"])
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines(), [
            "first_name,surname," + FIGURES + ",error",
            "Jan,Novak," + JAN_NOVAK + ",",
            "Eva,Mal\ufffd," + EMPTY + ",line 2: invalid UTF-8 in column 2",
            "Ivo,," + EMPTY + ",line 3: too few columns: 1 where the first record has 2",
            "Jan,Novak," + JAN_NOVAK + ","])
        self.assertEqual(err.splitlines(), [
            path + ":2: invalid UTF-8 in column 2",
            path + ":3: too few columns: 1 where the first record has 2",
            "sarvelo-figures: 2 of 4 records were bad"])

    def test_lines_stay_right_across_many_batches(self):
        # Quoted line breaks and bad records throughout a file that many
        # batches share: each message names its record's line, and each
        # output record stands where its input record stood.
        rng = random.Random(34)
        data = bytearray()
        wanted = []
        messages = []
        line = 1
        for number in range(40000):
            if number % 997 == 500:
                data += b"Eva,Mal\xe1\n"
                wanted.append(["Eva", "Mal\ufffd"] + [""] * 15 +
                              [f"line {line}: invalid UTF-8 in column 2"])
                messages.append(f"names.csv:{line}: invalid UTF-8 in column 2")
                line += 1
            elif rng.random() < 1 / 7:
                data += b'"Jan\nJ.","No""vak"\n'
                wanted.append(["Jan\nJ.", 'No"vak'] +
                              "1,1,5,1,|8|8|1|5,6,4,1,2,|18|9|5|6|26|32|14|24|38|11".split("|") +
                              [""])
                line += 2
            else:
                data += b"Jan,Novak\n"
                wanted.append(["Jan", "Novak"] + next(csv.reader([JAN_NOVAK])) + [""])
                line += 1
        self.file("names.csv", bytes(data))
        code, out, err = run(["--input", "names.csv", "--keep-going"], cwd=self.folder.name)
        self.assertEqual(code, 1)
        self.assertEqual(err.splitlines(),
                         messages + [f"sarvelo-figures: {len(messages)} of 40000 records were bad"])
        got = list(csv.reader(io.StringIO(out, newline="")))
        self.assertEqual(got[0], ["first_name", "surname", *FIGURES.split(","), "error"])
        self.assertEqual(len(got) - 1, len(wanted))
        for number, (row, want) in enumerate(zip(got[1:], wanted)):
            self.assertEqual(row, want, f"record {number + 1}")

    def test_text_gives_each_record_a_block_of_its_own(self):
        # Enough records for many batches, each on whichever worker.
        path = self.file("names.csv", b"Jan,Novak\n\n" * 5000)
        code, out, err = run(["--input", path, "--format", "text"])
        self.assertEqual((code, err), (0, ""))
        blocks = out.split("\n\n")
        self.assertEqual(blocks[-1], "")
        self.assertEqual(len(blocks[:-1]), 10000)
        for number, block in enumerate(blocks[:-1]):
            lines = block.split("\n")
            self.assertEqual(len(lines), 16, block)
            self.assertEqual(lines[0], "Jan Novak" if number % 2 == 0 else " ")
            self.assertEqual(lines[1], "first-name letter list      Edit3" +
                             ("   1,1,5," if number % 2 == 0 else ""))

    def test_standard_input(self):
        code, out, err = run(["--input", "-"], stdin=b"Jan,Novak\nEva\n")
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines()[1], "Jan,Novak," + JAN_NOVAK)
        self.assertEqual(err, "(standard input):2: too few columns: 1 where the first record has 2\n")

    def test_a_reader_that_goes_away_ends_it_quietly(self):
        path = self.file("big.csv", b"Anna-M\xc3\xa1ria,\xc4\xbdubica\n" * 300000)
        for shell in [f"set -o pipefail; '{COMMAND}' --input '{path}' | head -n 2",
                      f"'{COMMAND}' --input '{path}' | true"]:
            with self.subTest(shell):
                done = subprocess.run(["bash", "-c", shell], capture_output=True, timeout=120,
                                      check=False)
                self.assertEqual(done.stderr, b"")
                self.assertEqual(done.returncode, 0)
        with subprocess.Popen([COMMAND, "--input", path], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE) as process:
            process.stdout.readline()
            process.stdout.close()
            self.assertEqual(process.wait(timeout=120), 0)
            self.assertEqual(process.stderr.read(), b"")


if __name__ == "__main__":
    unittest.main()
