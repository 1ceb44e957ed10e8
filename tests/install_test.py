#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Installs the build into a temporary prefix and checks that every file lands where the platform
looks for it, that the installed program runs, and that what the README says takes it away
again leaves nothing of it."""

import gzip
import os
import re
import subprocess
import tempfile
import unittest
from pathlib import Path

from build_facts import (
    BUILD,
    INSTALLED,
    LICENSE_LAYOUT,
    LINKED,
    ONE_FOLDER,
    SOURCE,
    VERSION,
    WINDOWS,
)
from running import assert_plays_target_3, command


class Install(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Where the install puts the program, under its prefix, as the build wrote it down.
        cls.program_file = Path(INSTALLED["program"])
        cls.scratch = tempfile.TemporaryDirectory()
        cls.prefix = Path(cls.scratch.name)
        subprocess.run(
            ["cmake", "--install", BUILD, "--prefix", cls.prefix],
            check=True,
            stdout=subprocess.DEVNULL,
        )

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_every_file_lands_where_the_platform_looks_for_it(self):
        installed = {path.relative_to(self.prefix) for path in self.prefix.rglob("*")}
        files = {path for path in installed if (self.prefix / path).is_file()}
        if WINDOWS:
            # Beside the program, as Windows programs are unpacked.
            expected = {self.program_file, *map(Path, ("README.txt", "LICENSE.txt", "NOTICES.txt"))}
        elif ONE_FOLDER:
            expected = {
                self.program_file,
                *map(Path, ("bucket-puzzle.6", "README", "LICENSE", "NOTICES")),
            }
        else:
            # The license and the notices where the build's layout keeps them: among the
            # documents, the license as Debian's copyright file, or where Fedora and Arch keep
            # licenses.
            documents = Path("share/doc/bucket-puzzle")
            expected = {
                self.program_file,
                Path("share/man/man6/bucket-puzzle.6.gz"),
                *(documents / name for name in ("changelog.gz", "README")),
                Path(INSTALLED["license"]),
                Path(INSTALLED["notices"]),
            }
            layouts = {"debian": documents / "copyright", "licenses": Path("share/licenses")}
            self.assertTrue(Path(INSTALLED["license"]).is_relative_to(layouts[LICENSE_LAYOUT]))
        self.assertEqual(files, expected)

    def test_the_installed_program_runs(self):
        program = self.prefix / self.program_file
        if not WINDOWS:
            self.assertTrue(os.access(program, os.X_OK))
        assert_plays_target_3(self, command(program))

    @unittest.skipUnless(WINDOWS, "only Windows builds carry it")
    def test_the_text_beside_the_program_reads_well_in_windows_editors(self):
        text = (self.prefix / self.program_file.with_name("README.txt")).read_bytes()
        self.assertTrue(text.startswith(f"bucket-puzzle {VERSION}\r\n".encode()), text[:40])
        self.assertEqual(text.count(b"\n"), text.count(b"\r\n"))
        self.assertIn(b".\\bucket-puzzle", text)

    @unittest.skipIf(WINDOWS or ONE_FOLDER, "only builds for the usual tree install it")
    def test_the_readme_names_where_the_install_put_things_and_what_the_program_holds(self):
        readme = (self.prefix / "share/doc/bucket-puzzle/README").read_text()
        self.assertIn(f"\n    {self.prefix / self.program_file}\n", readme)
        self.assertIn(f"\n    {self.prefix / INSTALLED['license']}\n", readme)
        said = " ".join(readme.split())
        if LINKED == "dynamic":
            self.assertIn("linked dynamically with the system's C and C++ libraries", said)
        else:
            self.assertIn("NOTICES, beside the license, names them", said)

    @unittest.skipIf(
        WINDOWS or ONE_FOLDER or LICENSE_LAYOUT != "debian",
        "the README takes away what its own build installs, into the usual tree, with the license"
        " among the documents",
    )
    def test_what_the_readme_says_takes_it_away_again_leaves_nothing(self):
        # Into an empty prefix, where every folder is the install's: what is left is what any
        # /usr/local has, as the Filesystem Hierarchy Standard lays it out.
        readme = " ".join((SOURCE / "README.md").read_text().split())
        removal = re.search(r"`sudo (rmdir [^`]*/usr/local/[^`]*)`", readme)
        self.assertIsNotNone(removal, "README.md: no rmdir after the install from the source")
        with tempfile.TemporaryDirectory() as prefix:
            subprocess.run(
                ["cmake", "--install", BUILD, "--prefix", prefix],
                check=True,
                stdout=subprocess.DEVNULL,
            )
            for installed in (BUILD / "install_manifest.txt").read_text().split():
                os.remove(installed)
            # As a shell runs it, which expands its braces.
            subprocess.run(["bash", "-c", removal[1].replace("/usr/local", prefix)], check=True)
            left = {str(path.relative_to(prefix)) for path in Path(prefix).rglob("*")}
            self.assertLessEqual(left, {"bin", "games", "share", "share/man"})

    @unittest.skipIf(WINDOWS or ONE_FOLDER, "only builds for the usual tree install it")
    def test_the_changelog_is_compressed_and_names_this_version(self):
        changelog = self.prefix / "share/doc/bucket-puzzle/changelog.gz"
        first_line = gzip.decompress(changelog.read_bytes()).split(b"\n")[0]
        self.assertTrue(first_line.startswith(f"bucket-puzzle ({VERSION}) ".encode()), first_line)


if __name__ == "__main__":
    unittest.main()
