#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Runs the real program with answers on standard input and checks every byte it writes, its
diagnostics and its exit status. The program is the one the build names. A text that the program
writes otherwise than the tests expect, or buckets' sizes other than the tests and the documents
hold, fail once, in the first test, naming by line every place that holds the old ones; the tests
of whole conversations that hold a changed text then leave it to that one. Whether a text has
changed is decided once, from the runs that the first test checks; any other difference fails the
test that meets it."""

import errno
import os
import re
import signal
import subprocess
import tempfile
import unittest

from expected import (
    ANSWER_FORMS,
    CUT,
    DATA,
    INPUT_ENDED,
    READ_ERROR,
    TARGETS,
    WRITE_ERROR,
    HEADING,
    as_written,
    capacities_in,
    conversation,
    difference,
    every_text,
    texts,
)
import build_facts
from build_facts import SOURCE, WINDOWS
from running import changed_texts, command, run, written_texts
import size_places


# The documents that show the program's texts, by the source they are made from: a text that
# changes changes there too.
SHOWING_TEXTS = ("README.md", "man/bucket-puzzle.6.in")
# What a line of the manual page's source wraps around the text it shows.
ROFF = re.compile(r"^\.[A-Z]{1,2} |\\f[BIPR]|\\&")


def lines_holding(document, old_lines, now):
    """The numbers of the lines of `document` that show one of `old_lines`, whole or cut short
    where no line of `now` begins as it does."""

    def shows_old(line):
        shown = ROFF.sub("", line).strip()
        head = shown.removesuffix(CUT).rstrip()
        if head == shown:
            return shown in old_lines
        return (
            head
            and not any(line.startswith(head) for line in now)
            and any(line.startswith(head) for line in old_lines)
        )

    lines = (SOURCE / document).read_text(errors="replace").splitlines()
    return [number for number, line in enumerate(lines, 1) if shows_old(line)]


def together(parts):
    """The `parts` of a file, each as (line, what it holds there, or "" for a line of old text), in
    the order of their lines, with the runs of old text on lines that follow each other as one:
    [(8, ""), (9, ""), (10, ""), (27, "INTRODUCTION")] as ["lines 8 to 10", "line 27
    (INTRODUCTION)"]."""
    named = {line for line, held in parts if held}
    shown, first, last = [], None, None
    for line, held in sorted({(line, held) for line, held in parts if held or line not in named}):
        if not held and last is not None and last + 1 == line:
            shown[-1], last = f"lines {first} to {line}", line
        else:
            shown.append(f"line {line} ({held})" if held else f"line {line}")
            first, last = (line, line) if not held else (None, None)
    return shown


def order_of_change(file):
    """Where `file` comes among the places to change: the tests' texts first, then the table and
    the fixtures, the other tests' data (the page's node tests after the program's), and last the
    documents."""
    if file == "tests/expected.py":
        return (0, file)
    if file.startswith(str(DATA.relative_to(SOURCE))):
        return (1 if file.endswith("table.txt") else 2, file)
    if file.startswith("tests/"):
        return (4 if file.endswith(".mjs") else 3, file)
    shown = (*size_places.COMMENTS, *size_places.DOCUMENTS)
    return (5 + (shown.index(file) if file in shown else len(shown)), file)


def program_sizes(written):
    """The sizes of the buckets, as (A, B), and the largest amount that the program takes, as it
    tells them: its introduction in `written`, and the first amount that it takes when asked for
    every amount from A + B down; None where its texts no longer show them."""
    sizes = capacities_in(written.decode(errors="replace"))
    if sizes is None:
        return None
    answers = b"".join(b"%d\n" % amount for amount in range(sum(sizes), -1, -1))
    taken = re.search(
        re.escape(HEADING[0]) + r"(\d+)" + re.escape(HEADING[1]),
        run(command(build_facts.PROGRAM), answers).stdout.decode(errors="replace"),
    )
    return (sizes, int(taken[1])) if taken else None


def places_holding(changed, written):
    """Every place where the tests and the documents hold a text or a size of the program as it
    was, each file once, in the order in which to change them: each text of the tests' own by its
    name and line; every line of the fixtures and of the documents that shows a line that the
    program, which wrote `written`, no longer writes; and every place that holds other sizes of
    the buckets, or another largest amount, than the program's."""
    places = {}
    for where in changed:
        file, _, part = where.partition(": ")
        line, name = re.fullmatch(r"line (\d+)(?: \((.*)\))?", part).groups()
        places.setdefault(file, []).append((int(line), name or ""))
    now = {line.strip() for line in written.decode(errors="replace").splitlines()}
    old_lines = {
        line.strip()
        for where in changed
        for line in texts()[where].decode(errors="replace").splitlines()
        if line.strip() and line.strip() not in now
    }
    fixtures = [str(path.relative_to(SOURCE)) for path in sorted(DATA.glob("*.out"))]
    for document in (*fixtures, *SHOWING_TEXTS):
        for number in lines_holding(document, old_lines, now):
            places.setdefault(document, []).append((number, ""))
    sizes = program_sizes(written)
    if sizes is not None:
        for file, held in size_places.held_otherwise(*sizes).items():
            places.setdefault(file, []).extend(held)
    return [
        f"{file}: {', '.join(together(places[file]))}"
        for file in sorted(places, key=order_of_change)
    ]


def setUpModule():
    # The program, checked once before the tests: where it is not built, or older than its
    # sources, one error says so.
    build_facts.PROGRAM


def assert_written(test, written, expected):
    """The program wrote `expected`. Left to the first test, which names the places to change,
    only where a text that `expected` holds has changed; any other difference is a fault."""
    if written != expected:
        changed = changed_texts(*command(build_facts.PROGRAM))
        held = [where for where in changed if texts()[where] in expected]
        if held:
            test.skipTest(f"{'; '.join(held)} changed: see the first test")
        test.fail(difference(written, expected))


class Dialogue(unittest.TestCase):
    def test_each_of_its_texts_and_sizes_is_as_the_tests_and_documents_have_it(self):
        # Fails once, however many texts the program writes otherwise than the tests hold them,
        # and whatever holds its sizes otherwise, naming every place to change and showing the
        # difference of the texts.
        changed = changed_texts(*command(build_facts.PROGRAM))
        written = written_texts(*command(build_facts.PROGRAM))
        places = places_holding(changed, written)
        if places:
            self.fail(
                "these hold the program's texts or sizes as they were; change them, in this"
                " order, to what the program writes:\n"
                + "".join(f"  {place}\n" for place in places)
                + (
                    difference(written, every_text(), "the program writes", "the tests hold")
                    if changed
                    else ""
                )
            )

    def assert_written(self, written, expected):
        assert_written(self, written, expected)

    def assert_run(self, answers, expected_output, status=0, diagnostic=b""):
        result = run(command(build_facts.PROGRAM), answers)
        if result.stdout != expected_output and (result.stderr, result.returncode) != (
            diagnostic,
            status,
        ):
            # It ended otherwise too: how, and what it said, tell more than what it wrote.
            self.fail(
                f"it ended with status {result.returncode} and wrote on standard error"
                f" {result.stderr[-2000:]!r}, and on standard output:\n"
                + difference(result.stdout, expected_output)
            )
        self.assert_written(result.stdout, expected_output)
        self.assertEqual(result.stderr, diagnostic)
        self.assertEqual(result.returncode, status)

    def test_matches_the_worked_examples_byte_for_byte(self):
        for name in ("answers-15-then-3", "answer-5"):
            fixture = DATA / f"{name}.out"
            with self.subTest(f"tests/dialogue/{name}.out"):
                result = run(command(build_facts.PROGRAM), (DATA / f"{name}.in").read_bytes())
                self.assert_written(result.stdout, as_written(fixture.read_bytes()))
                self.assertEqual(result.returncode, 0)

    def test_every_accepted_target_gives_its_table(self):
        for target in TARGETS:
            with self.subTest(target=target):
                self.assert_run(f"{target}\n".encode(), conversation(target=target))

    def test_every_form_of_answer(self):
        # The table of tests/expected.py; an input that ends before an amount fails.
        for form in ANSWER_FORMS:
            with self.subTest(answers=form.answers):
                if form.target is None:
                    self.assert_run(form.answers, form.written(), 1, INPUT_ENDED)
                else:
                    self.assert_run(form.answers, form.written())

    def test_ignores_its_command_line_and_environment(self):
        # A locale that writes numbers otherwise than C, made for this run, since few machines
        # have generated one.
        with tempfile.TemporaryDirectory() as folder:
            made = subprocess.run(
                ["localedef", "-i", "de_DE", "-f", "UTF-8", f"{folder}/de_DE.UTF-8"],
                capture_output=True,
                text=True,
            )
            locale = {"LOCPATH": folder, "LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8"}
            environment = {**os.environ, **locale}
            point = subprocess.run(
                ["locale", "decimal_point"], env=environment, capture_output=True, text=True
            )
            if point.stdout.strip() != ",":
                self.skipTest(f"no German locale could be made here: {made.stderr.strip()}")
            result = run([*command(build_facts.PROGRAM), "--help", "-v"], b"3\n", env=environment)
        self.assert_written(result.stdout, conversation(target=3))
        self.assertEqual(result.returncode, 0)

    def test_a_failing_read_is_reported(self):
        directory = os.open(DATA, os.O_RDONLY | os.O_DIRECTORY)
        try:
            result = run(command(build_facts.PROGRAM), None, stdin=directory)
        finally:
            os.close(directory)
        self.assert_written(result.stdout, conversation())
        # The system's reason, as the C library words it; Windows' is its own.
        reason = b"" if WINDOWS else f": {os.strerror(errno.EISDIR)}".encode()
        self.assertTrue(result.stderr.startswith(READ_ERROR.encode() + reason), result.stderr)
        self.assertEqual(result.returncode, 1)


# A command that answers 15, to be refused, without end.
REFUSED_WITHOUT_END = ["yes", "15"]


def run_fed(command, answers, stdout):
    """Runs `command` with `answers` on its standard input: bytes, or a command that writes
    answers without end."""
    if isinstance(answers, bytes):
        return subprocess.run(
            command, input=answers, stdout=stdout, stderr=subprocess.PIPE, timeout=20
        )
    with subprocess.Popen(answers, stdout=subprocess.PIPE) as source:
        try:
            return subprocess.run(
                command, stdin=source.stdout, stdout=stdout, stderr=subprocess.PIPE, timeout=20
            )
        finally:
            source.kill()


class OutputFaults(unittest.TestCase):
    def assert_write_error(self, result, reason):
        """The run failed with the diagnostic of a write error and the system's reason, as the C
        library words the errno value `reason`; Windows words it its own way, where it gives
        one."""
        self.assertEqual(result.returncode, 1)
        line_end = re.escape(as_written(b"\n"))
        said = rb"(: [^\r\n]+)?" if WINDOWS else re.escape(f": {os.strerror(reason)}".encode())
        pattern = rb"\A" + WRITE_ERROR.encode() + said + line_end + rb"\Z"
        self.assertRegex(result.stderr, pattern)

    def test_a_full_device_fails_the_run(self):
        for answers in (b"3\n", REFUSED_WITHOUT_END):
            with self.subTest(answers=answers), open("/dev/full", "wb") as full:
                self.assert_write_error(
                    run_fed(command(build_facts.PROGRAM), answers, full), errno.ENOSPC
                )

    def test_a_closed_standard_output_fails_the_run(self):
        closing_stdout = ["sh", "-c", 'exec "$@" >&-', "sh", *command(build_facts.PROGRAM)]
        for answers in (b"3\n", REFUSED_WITHOUT_END):
            with self.subTest(answers=answers):
                self.assert_write_error(
                    run_fed(closing_stdout, answers, subprocess.DEVNULL), errno.EBADF
                )

    def test_a_write_that_fails_inside_the_table_fails_the_run(self):
        # The file may grow past the introduction and the prompt but not to the end of the
        # longest table, so the write fails among its rows.
        limit = 1024
        expected = conversation(target=0)
        self.assertLess(len(conversation()), limit)
        self.assertLess(limit, len(expected))
        result = run(command(build_facts.PROGRAM), b"0\n", output_limit=limit)
        assert_written(self, result.stdout, expected[:limit])
        self.assert_write_error(result, errno.EFBIG)

    def test_a_reader_that_goes_away_ends_the_run_as_a_failure(self):
        # The reader takes the introduction's first bytes and goes, while the program has
        # answers to refuse without end. The system tells the program with SIGPIPE, which ends
        # it, or, where the program's parent ignores that signal, with a failing write.
        for ignore_sigpipe in (False, True):
            with self.subTest(ignore_sigpipe=ignore_sigpipe):
                with subprocess.Popen(REFUSED_WITHOUT_END, stdout=subprocess.PIPE) as source:
                    with subprocess.Popen(
                        command(build_facts.PROGRAM),
                        stdin=source.stdout,
                        stdout=subprocess.PIPE,
                        stderr=subprocess.PIPE,
                        restore_signals=not ignore_sigpipe,
                    ) as program:
                        program.stdout.read(100)
                        program.stdout.close()
                        try:
                            program.wait(timeout=20)
                        finally:
                            program.kill()
                            source.kill()
                        result = subprocess.CompletedProcess(
                            program.args, program.returncode, b"", program.stderr.read()
                        )
                if result.returncode != -signal.SIGPIPE or ignore_sigpipe:
                    self.assert_write_error(result, errno.EPIPE)


if __name__ == "__main__":
    unittest.main()
