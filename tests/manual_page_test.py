#!/usr/bin/env python3
"""Renders the manual page that the build makes, with groff's warnings on, and checks that man
shows its sections and the program's version. The build tree is named by the
BUCKET_PUZZLE_BUILD variable."""

import gzip
import os
import subprocess
import unittest
from pathlib import Path

from expected import skip_on_windows

skip_on_windows("Windows has no manual pages; README.txt beside the program stands in for one")

PAGE = Path(os.environ["BUCKET_PUZZLE_BUILD"]) / "man" / "bucket-puzzle.6.gz"


class ManualPage(unittest.TestCase):
    def test_renders_without_warnings(self):
        checked = subprocess.run(
            ["groff", "-man", "-ww", "-z"],
            input=gzip.decompress(PAGE.read_bytes()),
            capture_output=True,
            timeout=60,
        )
        self.assertEqual(checked.stderr, b"")
        self.assertEqual(checked.returncode, 0)

    def test_man_shows_every_section_and_the_version(self):
        shown = subprocess.run(
            ["man", "-l", PAGE],
            capture_output=True,
            env={**os.environ, "MANWIDTH": "80", "LC_ALL": "C.UTF-8"},
            timeout=60,
        )
        self.assertEqual(shown.returncode, 0)
        text = shown.stdout.decode()
        headings = ("NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "DIAGNOSTICS", "EXAMPLES")
        for heading in headings:
            self.assertIn(f"\n{heading}\n", text)
        self.assertIn("bucket-puzzle - solve the two-bucket measuring puzzle", text)
        self.assertIn("bucket-puzzle 1.0.0", text)


if __name__ == "__main__":
    unittest.main()
