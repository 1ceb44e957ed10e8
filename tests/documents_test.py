#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""The documents say what is so: the README's session is what the program writes, every file of a
release that it names is one that a release of this version holds, and the block of commands that
opens CONTRIBUTING.md, which installs what the tests need and runs one suite, works as written in a
copy of the sources with no build in it: with a message changed in src/ alone it fails, naming
every file that still holds the old text, README.md and the manual page's source among them, and
once the change is undone it rebuilds and passes. (The manual page's example and diagnostics are
checked where it is rendered, by manual_page_test.py, and the benchmark's floor is made from the
expected texts.)"""

import os
import re
import shlex
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

import targets
from presets import Presets
import build_facts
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


# The documents that tell the buckets' sizes and the amounts accepted in words of their own, and
# how they word them.
SIZES_TOLD = (
    "README.md",
    "man/bucket-puzzle.6.in",
    "packaging/linux/README",
    "packaging/installed/README",
    "packaging/windows/README.txt",
    "packaging/packaging.cmake",
)
SIZES = re.compile(r"[Bb]ucket\s+A\s+holds\s+(\d+)\s+litres\s+and\s+bucket\s+B\s+holds\s+(\d+)")
LARGEST_TOLD = re.compile(r"\b0 to (\d+)\b|\babove (\d+)\b")


class Sizes(unittest.TestCase):
    def test_each_document_tells_the_sizes_and_the_largest_amount_as_the_program_has_them(self):
        # As the introduction that the tests hold gives the sizes, and their tables the amounts;
        # the dialogue suite holds both to the program.
        for document in SIZES_TOLD:
            with self.subTest(document):
                text = (SOURCE / document).read_text()
                sizes = SIZES.findall(text)
                self.assertTrue(sizes, f"{document} no longer says how much each bucket holds")
                for told in sizes:
                    self.assertEqual(
                        tuple(map(int, told)),
                        (CAPACITIES["A"], CAPACITIES["B"]),
                        f"{document}: the buckets hold {CAPACITIES['A']} and {CAPACITIES['B']}",
                    )
                largest = [int(first or second) for first, second in LARGEST_TOLD.findall(text)]
                self.assertTrue(largest, f"{document} no longer says which amounts it takes")
                self.assertEqual(
                    set(largest), {LARGEST}, f"{document}: the largest amount is {LARGEST}"
                )


def sources():
    """The files of the source tree, as a clone would have them, with the changes not yet
    committed; None outside a git checkout."""
    listed = subprocess.run(
        ["git", "ls-files", "--cached", "--others", "--exclude-standard", "-z"],
        cwd=SOURCE,
        capture_output=True,
    )
    if listed.returncode != 0:
        return None
    return [name for name in listed.stdout.decode().split("\0") if (SOURCE / name).is_file()]


class Contributing(unittest.TestCase):
    def first_block(self):
        guide = (SOURCE / "CONTRIBUTING.md").read_text()
        found = re.search(r"^```sh\n(.*?)\n^```$", guide, re.M | re.S)
        self.assertIsNotNone(found, "CONTRIBUTING.md: no block of commands")
        return found[1]

    def test_its_first_block_installs_builds_and_finds_a_changed_message_everywhere(self):
        files = sources()
        if files is None:
            self.skipTest("not a git checkout, which the copy of the sources is made from")
        block = self.first_block()
        self.assertIn("scripts/install-missing default", block)
        self.assertIn("-R dialogue", block)
        # Nothing of this run's build may reach the one in the copy.
        environment = {
            name: value
            for name, value in os.environ.items()
            if not name.startswith("BUCKET_PUZZLE_") and name not in ("NODE_MODULES", "PYTHONPATH")
        }
        with tempfile.TemporaryDirectory() as copy:
            for name in files:
                (Path(copy) / name).parent.mkdir(parents=True, exist_ok=True)
                shutil.copy2(SOURCE / name, Path(copy) / name)
            dialogue = Path(copy) / "src" / "dialogue.cpp"
            original = dialogue.read_text()
            refusal = TOO_MUCH.strip("\n")
            self.assertIn(refusal, original)

            def run():
                return subprocess.run(
                    ["bash", "-e", "-c", block],
                    cwd=copy,
                    env=environment,
                    capture_output=True,
                    text=True,
                    timeout=900,
                )

            # From nothing, with a message changed in src/ alone: one failure, which names every
            # file that holds the old text. Then undone, rebuilt, and passing.
            dialogue.write_text(original.replace(refusal, refusal + ", changed"))
            result = run()
            said = result.stdout + result.stderr
            self.assertNotEqual(result.returncode, 0, said[-3000:])
            self.assertEqual(said.count("AssertionError: "), 1, said[-3000:])
            for where in (
                "tests/expected.py: TOO_MUCH",
                "README.md: line ",
                "man/bucket-puzzle.6.in: line ",
            ):
                self.assertIn(f"\n  {where}", said, where)
            dialogue.write_text(original)
            result = run()
            said = result.stdout + result.stderr
            self.assertEqual(result.returncode, 0, said[-3000:])
            self.assertIn("100% tests passed, 0 tests failed out of 1", said)


if __name__ == "__main__":
    unittest.main()
