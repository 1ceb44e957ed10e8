#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""The documents say what is so: the README's session is what the program writes, every file of a
release that it names is one that a release of this version holds, each document tells the sizes
as the program has them, and a reader that goes away ends the program as the README says. (The
block of commands that opens CONTRIBUTING.md is run by contributing_test.py, the manual page's
example and diagnostics are checked where it is rendered, by manual_page_test.py, and the
benchmark's floor is made from the expected texts.)"""

import re
import shlex
import subprocess
import unittest

import targets
from presets import Presets
import build_facts
import size_places
from build_facts import SOURCE, VERSION, WINDOWS
from running import command
from expected import CAPACITIES, LARGEST, TOO_MUCH, conversation, difference, with_typing


class Readme(unittest.TestCase):
    def test_its_session_is_what_the_program_writes_for_its_answers(self):
        readme = (SOURCE / "README.md").read_text()
        session = re.search(r"^## A session\n.*?^```text\n(.*?)^```$", readme, re.M | re.S)
        self.assertIsNotNone(session, "README.md has no session under its heading")
        answers = (b"15\n", b"3\n")
        expected = with_typing(conversation(TOO_MUCH, target=3), *answers)
        written = session[1].encode()
        if written != expected:
            self.fail(
                "README.md: its session is not what the program writes\n"
                + difference(written, expected, "README.md says", "the program writes")
            )

    def test_a_reader_that_goes_away_ends_the_program_as_it_says(self):
        # Each example that the README gives, as a shell runs it, with the status it gives.
        text = " ".join((SOURCE / "README.md").read_text().split())
        examples = re.findall(r"`([^`]*\| bucket-puzzle \|[^`]*head -1\)?)` ends with (\d+)", text)
        self.assertEqual(len(examples), 2, "README.md: the two examples of a reader going away")
        if WINDOWS:
            self.skipTest("no shell's pipes and signals on Windows")
        program = shlex.join(command(build_facts.PROGRAM))
        for example, status in examples:
            with self.subTest(example=example):
                shown = subprocess.run(
                    [
                        "bash",
                        "-c",
                        f'{example.replace("bucket-puzzle", program, 1)}; echo "${{PIPESTATUS[1]}}"',
                    ],
                    capture_output=True,
                    text=True,
                    timeout=30,
                )
                self.assertEqual(shown.stdout.split()[-1], status, shown.stdout)


class ReleaseFiles(unittest.TestCase):
    def test_every_file_that_the_readme_names_is_one_that_a_release_holds(self):
        # The text around the blocks of code, whose fences would pair the inline quotes wrongly.
        text = re.sub(r"^```.*?^```$", "", (SOURCE / "README.md").read_text(), flags=re.M | re.S)
        readme = " ".join(text.split())
        presets, release = Presets.read(), targets.Release.read()
        held = targets.files(presets, release)
        # How a name tells its machine: a Debian package by Debian's name, an archive by its own.
        machines = "|".join(
            re.escape(
                f"_{target.debian_architecture}" if target.kind == "deb" else f"-{target.machine}-"
            )
            for target in targets.shipped(presets)
            if target.kind in ("deb", "archive")
        )
        # A file of a release, named alone or in a command or an address, and after it perhaps
        # "(or `_arm64`, ...)", which stands for the same name for another machine.
        spans = re.findall(r"`([^`]+)`(?: \(or `([^`]+)`(?:, `([^`]+)`)?\))?", readme)
        named = []
        for span, *others in spans:
            for name in re.findall(
                rf"(?<![\w-])bucket-puzzle[-_]{re.escape(VERSION)}[^\s`]*", span
            ):
                named.append(name)
                machine = re.search(machines, name)
                if machine:
                    named += [name.replace(machine[0], other) for other in others if other]
        self.assertTrue(named, "README.md names no file of a release")
        for name in named:
            if name not in held:
                self.fail(f"README.md: names {name}, which no release of {VERSION} holds")


class Sizes(unittest.TestCase):
    def test_each_document_tells_the_sizes_and_the_largest_amount_as_the_program_has_them(self):
        # As the introduction that the tests hold gives the sizes, and their tables the amounts;
        # the dialogue suite holds both to the program. One line for each document that says
        # otherwise, or no longer says them, with what it says where.
        sizes = (CAPACITIES["A"], CAPACITIES["B"])
        wrong = []
        for document in (*size_places.COMMENTS, *size_places.DOCUMENTS):
            kinds = {kind for _, kind, _ in size_places.told(document)}
            otherwise = [
                f"line {line}: {said}"
                for line, said in size_places.said_otherwise(document, sizes, LARGEST)
            ]
            # A comment of the program's says only what it takes.
            otherwise += [
                f"says nothing of {what}"
                for kind, what in (("sizes", "the sizes"), ("largest", "the amounts"))
                if kind not in kinds and (kind == "largest" or document not in size_places.COMMENTS)
            ]
            if otherwise:
                wrong.append(f"  {document}: {', '.join(otherwise)}\n")
        if wrong:
            self.fail(
                f"the tests hold buckets of {sizes[0]} and {sizes[1]} litres and amounts up to"
                f" {LARGEST}; these say otherwise:\n" + "".join(wrong)
            )


if __name__ == "__main__":
    unittest.main()
