#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""The documents say what is so: the README's session is what the program writes, every file of a
release that it names is one that a release of this version holds, and the command
that CONTRIBUTING.md gives for running one suite after a change builds what it then tests, in a
copy of the sources with no build in it: it passes, fails once a message is changed in src/
alone, naming the file of the tests that holds the message, and passes again once the change is
undone. (The manual page's example and diagnostics are checked where it is rendered, by
manual_page_test.py, and the benchmark's floor is made from the expected texts.)"""

import os
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

import targets
from presets import Presets
from build_facts import SOURCE, VERSION
from expected import TOO_MUCH, conversation, difference, with_typing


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
    def one_suite_command(self):
        guide = (SOURCE / "CONTRIBUTING.md").read_text()
        found = re.search(r"^## Working on one thing\n.*?^```sh\n(.*?)\n^```$", guide, re.M | re.S)
        self.assertIsNotNone(found, "CONTRIBUTING.md: no command under Working on one thing")
        return found[1]

    def test_the_command_for_one_suite_builds_what_it_tests(self):
        files = sources()
        if files is None:
            self.skipTest("not a git checkout, which the copy of the sources is made from")
        command = self.one_suite_command()
        self.assertIn("-R dialogue", command)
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
                    ["sh", "-c", command],
                    cwd=copy,
                    env=environment,
                    capture_output=True,
                    text=True,
                    timeout=900,
                )

            for change, passes in (("", True), (", changed", False), ("", True)):
                with self.subTest(change=change):
                    dialogue.write_text(original.replace(refusal, refusal + change))
                    result = run()
                    said = result.stdout + result.stderr
                    self.assertEqual(result.returncode == 0, passes, said[-3000:])
                    if passes:
                        self.assertIn("100% tests passed, 0 tests failed out of 1", said)
                    else:
                        self.assertIn("AssertionError: tests/expected.py: TOO_MUCH", said)


if __name__ == "__main__":
    unittest.main()
