#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Renders the manual page that the build makes, with groff's warnings on, and checks that man
shows its sections and the program's version."""

import gzip
import re
import subprocess
import sys
import unittest

from expected import (
    CUT,
    ENDED_DIAGNOSTIC,
    NEGATIVE,
    NOT_A_NUMBER,
    READ_ERROR,
    TOO_MUCH,
    WRITE_ERROR,
    conversation,
    with_typing,
)
from build_facts import BUILD, MANUAL_PAGE, SOURCE, VERSION
from running import MAN_ENVIRONMENT, skip_on_windows

PAGE = MANUAL_PAGE
COLUMNS = int(MAN_ENVIRONMENT["MANWIDTH"])
# What the page is made from, which a changed message must change too.
SOURCE_PAGE = "man/bucket-puzzle.6.in"
# The page as man reads it, whether the build compressed it or not: read when the suite starts.
TEXT = b""


def setUpModule():
    global TEXT
    skip_on_windows("Windows has no manual pages; README.txt beside the program stands in for one")
    TEXT = gzip.decompress(PAGE.read_bytes()) if PAGE.suffix == ".gz" else PAGE.read_bytes()
    # The page must be what its source makes now, whatever the build filled in for its @NAME@s.
    made_from = re.split(r"@[A-Z_]+@", (SOURCE / SOURCE_PAGE).read_text())
    if not re.fullmatch(".*?".join(map(re.escape, made_from)), TEXT.decode(), re.DOTALL):
        sys.exit(
            f"manual_page: {PAGE} is not what {SOURCE_PAGE} makes now: build first"
            f" (cmake --build {BUILD}), then test"
        )


def rendered(*command):
    """The manual page as `command` shows it on a terminal of COLUMNS columns."""
    shown = subprocess.run(
        command,
        input=TEXT,
        capture_output=True,
        env=MAN_ENVIRONMENT,
        timeout=60,
        check=True,
    )
    # Bold and underlined letters are struck over; col leaves the letters.
    return subprocess.run(
        ["col", "-b", "-x"],
        input=shown.stdout,
        capture_output=True,
        env=MAN_ENVIRONMENT,
        check=True,
    ).stdout.decode()


def first_example(page):
    """The lines of the page's first example after its command line, without their indent."""
    lines = page.splitlines()
    start = lines.index("       $ bucket-puzzle") + 1
    end = next(index for index in range(start, len(lines)) if lines[index].startswith("       W"))
    while not lines[end - 1]:
        end -= 1
    return [line.removeprefix("       ") for line in lines[start:end]]


def shows(line, actual):
    """Whether an example's `line` shows the program's `actual` line, whole or visibly cut."""
    if line.endswith(CUT) and line != CUT:
        kept = line[: -len(CUT)]
        return actual.startswith(kept) and len(actual) > len(kept)
    return line == actual


class ManualPage(unittest.TestCase):
    def test_renders_without_warnings(self):
        checked = subprocess.run(
            ["groff", "-man", "-ww", "-z"],
            input=TEXT,
            capture_output=True,
            timeout=60,
        )
        self.assertEqual(checked.stderr, b"")
        self.assertEqual(checked.returncode, 0)

    def test_every_line_fits_the_terminal(self):
        for command in (["man", "-l", "-"], ["nroff", "-man", f"-rLL={COLUMNS - 2}n"]):
            with self.subTest(command[0]):
                for line in rendered(*command).splitlines():
                    self.assertLessEqual(len(line), COLUMNS, line)

    def test_the_example_shows_what_the_program_writes(self):
        screen = with_typing(conversation(TOO_MUCH, target=3), b"15\n", b"3\n")
        actual = screen.decode().splitlines()
        example = first_example(rendered("nroff", "-man", f"-rLL={COLUMNS - 2}n"))
        position = 0
        left_out = False
        for line in example:
            if line == CUT:
                left_out = True
                continue
            found = next(
                (index for index in range(position, len(actual)) if shows(line, actual[index])),
                None,
            )
            if found is None:
                self.fail(
                    f"{SOURCE_PAGE}: its example shows {line!r}, which the program does not write"
                )
            if left_out and found == position:
                self.fail(f"{SOURCE_PAGE}: its example leaves out nothing before {line!r}")
            if not left_out and found != position:
                self.fail(f"{SOURCE_PAGE}: its example shows {line!r} where the program has more")
            position = found + 1
            left_out = False
        if not left_out and position != len(actual):
            self.fail(f"{SOURCE_PAGE}: its example ends before the program's output does")

    def test_its_diagnostics_are_the_messages_that_the_program_writes(self):
        page = rendered("nroff", "-man", f"-rLL={COLUMNS - 2}n")
        section = page.split("\nDIAGNOSTICS\n", 1)[1].split("\nEXAMPLES\n", 1)[0]
        lines = [line.strip() for line in section.splitlines()]
        shown = [line for line in lines if line.startswith(("Error", "bucket-puzzle:"))]
        written = [message.strip("\n") for message in (TOO_MUCH, NEGATIVE, NOT_A_NUMBER)]
        written += [ENDED_DIAGNOSTIC.strip("\n"), f"{READ_ERROR}: reason", f"{WRITE_ERROR}: reason"]
        for message in shown:
            if message not in written:
                self.fail(
                    f"{SOURCE_PAGE}: its DIAGNOSTICS show {message!r}, which the program never writes"
                )
        for message in written:
            if message not in shown:
                self.fail(f"{SOURCE_PAGE}: its DIAGNOSTICS do not show {message!r}")

    def test_man_shows_every_section_and_the_version(self):
        shown = subprocess.run(
            ["man", "-l", PAGE],
            capture_output=True,
            env=MAN_ENVIRONMENT,
            timeout=60,
        )
        self.assertEqual(shown.returncode, 0)
        text = shown.stdout.decode()
        headings = ("NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "DIAGNOSTICS", "EXAMPLES")
        for heading in headings:
            self.assertIn(f"\n{heading}\n", text)
        self.assertIn("bucket-puzzle - solve the two-bucket measuring puzzle", text)
        self.assertIn(f"bucket-puzzle {VERSION}", text)


if __name__ == "__main__":
    unittest.main()
