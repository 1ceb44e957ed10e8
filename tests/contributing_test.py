#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""The block of commands that opens CONTRIBUTING.md, which installs what the tests need and runs
one suite, works as written in a copy of the sources with no build in it: with a message changed
in src/ alone it fails, naming every file that still holds the old text, README.md and the manual
page's source among them, and once the change is undone it rebuilds and passes. With a bucket's
size changed in src/ alone, it names the files that CONTRIBUTING.md lists for a size, in its
order, and no other; and once the tests' texts are the program's, the unit tests fail in none
but those. Slow: each builds the program and its tests from nothing, and may install packages."""

import contextlib
import fnmatch
import os
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from build_facts import SOURCE
from presets import Presets
from expected import HEADING, SIZES_INTRODUCED, TOO_MUCH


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


def guide():
    return (SOURCE / "CONTRIBUTING.md").read_text()


def files_listed_for_a_size():
    """The files that CONTRIBUTING.md lists, in its order, as those that the dialogue suite names
    after a change of size: every name of a file of the tree, or pattern of such names, quoted in
    the part of its item on a bucket size that gives the order."""
    item = re.search(r"^- A bucket size: (.*?)(?=^- )", guide(), re.M | re.S)
    text = " ".join(item[1].split())
    listed = re.search(r"in the order in which to change them:(.*?)The `contributing` test", text)
    return [
        name
        for name in re.findall(r"`([^`\s]+)`", listed[1])
        if "/" in name or "." in name
        if any(fnmatch.fnmatch(file, name) for file in sources())
    ]


# The lines of a failure of the dialogue suite's first test that name a place: the file, then where.
NAMED = re.compile(r"^  ([\w./-]+): lines? ", re.M)
# Where GoogleTest says that an assertion failed.
FAILED_AT = re.compile(r"^(\S+?\.cpp):\d+: Failure$", re.M)


class Contributing(unittest.TestCase):
    @contextlib.contextmanager
    def copy_of_sources(self):
        """A copy of the sources with no build in it, as a fresh clone has them."""
        files = sources()
        if files is None:
            self.skipTest("not a git checkout, which the copy of the sources is made from")
        with tempfile.TemporaryDirectory() as copy:
            for name in files:
                (Path(copy) / name).parent.mkdir(parents=True, exist_ok=True)
                shutil.copy2(SOURCE / name, Path(copy) / name)
            yield Path(copy)

    def run_in(self, copy, commands):
        """What `commands` say, run by bash in `copy`, with nothing of this run's build."""
        environment = {
            name: value
            for name, value in os.environ.items()
            if not name.startswith("BUCKET_PUZZLE_") and name not in ("NODE_MODULES", "PYTHONPATH")
        }
        return subprocess.run(
            ["bash", "-e", "-c", commands],
            cwd=copy,
            env=environment,
            capture_output=True,
            text=True,
            timeout=900,
        )

    def first_block(self):
        found = re.search(r"^```sh\n(.*?)\n^```$", guide(), re.M | re.S)
        self.assertIsNotNone(found, "CONTRIBUTING.md: no block of commands")
        block = found[1]
        self.assertIn("scripts/install-missing default", block)
        self.assertIn("-R dialogue", block)
        return block

    def test_its_first_block_installs_builds_and_finds_a_changed_message_everywhere(self):
        block = self.first_block()
        with self.copy_of_sources() as copy:
            dialogue = copy / "src" / "dialogue.cpp"
            original = dialogue.read_text()
            refusal = TOO_MUCH.strip("\n")
            self.assertIn(refusal, original)

            # From nothing, with a message changed in src/ alone: one failure, which names every
            # file that holds the old text. Then undone, rebuilt, and passing.
            dialogue.write_text(original.replace(refusal, refusal + ", changed"))
            result = self.run_in(copy, block)
            said = result.stdout + result.stderr
            self.assertNotEqual(result.returncode, 0, said[-3000:])
            self.assertEqual(said.count("AssertionError: "), 1, said[-3000:])
            for where in (
                "tests/expected.py: line ",
                "README.md: line ",
                "man/bucket-puzzle.6.in: line ",
            ):
                self.assertIn(f"\n  {where}", said, where)
            self.assertIn("(TOO_MUCH)", said)
            dialogue.write_text(original)
            result = self.run_in(copy, block)
            said = result.stdout + result.stderr
            self.assertEqual(result.returncode, 0, said[-3000:])
            self.assertIn("100% tests passed, 0 tests failed out of 1", said)

    def test_a_changed_size_names_the_files_that_contributing_lists_and_no_other(self):
        listed = files_listed_for_a_size()
        self.assertIn("tests/expected.py", listed)
        block = self.first_block()
        with self.copy_of_sources() as copy:
            puzzle = copy / "src" / "puzzle.hpp"
            original = puzzle.read_text()
            self.assertIn("constexpr std::int32_t B = 7;", original)
            puzzle.write_text(original.replace("B = 7;", "B = 8;"))
            result = self.run_in(copy, block)
            said = result.stdout + result.stderr
            self.assertNotEqual(result.returncode, 0, said[-3000:])
            self.assertEqual(said.count("AssertionError: "), 1, said[-3000:])
            named = NAMED.findall(said)
            self.assertEqual(len(named), len(set(named)), f"a file named twice:\n{said[-3000:]}")
            # Each named file is one that CONTRIBUTING.md lists, in its order, and each that it
            # lists is named.
            matched = []
            for file in named:
                entries = [entry for entry in listed if fnmatch.fnmatch(file, entry)]
                self.assertTrue(entries, f"{file} is named, but CONTRIBUTING.md does not list it")
                if not matched or matched[-1] != entries[0]:
                    matched.append(entries[0])
            self.assertEqual(matched, listed, f"named in this order: {named}")
            # The manual page's first example ends with the last row of the table for 3, cut
            # short, which B = 8 changes: named by its line too.
            example_ends = (copy / "man/bucket-puzzle.6.in").read_text().splitlines().index(".EE")
            self.assertRegex(said, rf"\n  man/bucket-puzzle\.6\.in: .*\bline {example_ends}\b")
            # And README's note that the amount after the largest is refused, though the
            # introduction says otherwise.
            refused = next(
                number
                for number, line in enumerate((copy / "README.md").read_text().splitlines(), 1)
                if " is refused" in line and "although" in line
            )
            self.assertRegex(said, rf"\n  README\.md: .*\bline {refused} \(at most 11\)")
            # The difference of the texts is longer than a failure shows: it says where it is cut.
            self.assertIn("BUCKET_PUZZLE_WHOLE_DIFFERENCE=1", said)

            # The tests' texts made the program's, as the difference shows them: what is left to
            # fail is the data worked out for the old sizes, which must be in the files named.
            self.take_texts_from_the_program(copy)
            result = self.run_in(
                copy, "cmake --build --preset default && ctest --preset default -L unit"
            )
            said = result.stdout + result.stderr
            failed = {
                str(Path(path).resolve().relative_to(copy.resolve()))
                for path in FAILED_AT.findall(said)
            }
            self.assertTrue(failed, said[-3000:])
            unnamed = sorted(failed - set(named))
            self.assertFalse(
                unnamed, f"unit tests fail in files that the run did not name: {unnamed}"
            )

    def take_texts_from_the_program(self, copy):
        """Gives the copy's tests the buckets' sizes in the introduction, the longest table and
        the rows of every table as the copy's program writes them."""

        def written_for(amount):
            return subprocess.run(
                [copy / Presets.read().binary_dir("default") / "bucket-puzzle"],
                input=f"{amount}\n",
                capture_output=True,
                text=True,
                timeout=20,
            ).stdout

        tables = {}
        while True:
            heading = f"{HEADING[0]}{len(tables)}{HEADING[1]}\n\n\n"
            _, taken, table = written_for(len(tables)).partition(heading)
            if not taken:
                break
            tables[len(tables)] = table.splitlines(keepends=True)
        longest = max(tables.values(), key=len)
        (copy / "tests" / "dialogue" / "table.txt").write_text("".join(longest))
        expected = copy / "tests" / "expected.py"
        text = expected.read_text()
        rows = "".join(f"    {amount}: {len(table) - 1},\n" for amount, table in tables.items())
        text = re.sub(r"(?<=^ROWS_FOR_TARGET = \{\n).*?(?=^\}$)", rows, text, flags=re.S | re.M)
        introduced = SIZES_INTRODUCED.search(written_for(0))[0]
        expected.write_text(SIZES_INTRODUCED.sub(lambda _: introduced, text, count=1))


if __name__ == "__main__":
    unittest.main()
