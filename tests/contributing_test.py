#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""The block of commands that opens CONTRIBUTING.md, which installs what the tests need and runs
one suite, works as written in a copy of the sources with no build in it: with a message changed
in src/ alone it fails, naming every file that still holds the old text, README.md and the manual
page's source among them, and once the change is undone it rebuilds and passes. Slow: it builds
the program and its tests from nothing, and may install packages."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from build_facts import SOURCE
from expected import TOO_MUCH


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
