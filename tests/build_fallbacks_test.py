#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Builds the program as the README's run command does, with the program preset, once with this
machine's compiler and once as on systems without the static C and C++ libraries or gzip, with a
compiler that cannot link statically and gzip turned off: the first program must be linked
statically, the second dynamically, both must run, and the second installs its manual page
uncompressed. A plain configure, with neither Python nor GoogleTest to be found, must build the
program too, as a release, saying that it left the tests out, while a preset that asks for the
tests stops, naming the command that installs what they need. Where no package query knows the
libraries that the static program holds parts of, only notices asked for by name may stop the
build. An unpacked source, without git of its own, dates its manual page and recipes by its
files, even inside another checkout."""

import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from shipped_files import elf_headers
from build_facts import SOURCE
from running import assert_plays_target_3, output, skip_on_windows

skip_on_windows("it builds for the machine it runs on")

# Fails at the link, as g++ does where libc.a is missing, whenever it is asked to link statically.
WITHOUT_STATIC_LIBRARIES = """#!/bin/sh
for argument; do
    if [ "$argument" = -static ]; then
        echo "ld: undefined reference to \\`__libc_start_main'" >&2
        exit 1
    fi
done
exec {compiler} "$@"
"""


# A package query that knows nothing, as where the C and C++ libraries come from no package of
# the machine's (a compiler from /opt, conda or Nix).
class RunCommand(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def build(self, name, *options, preset=("--preset", "program")):
        """Configures and builds the program preset, or no preset, into a folder of the scratch
        space and returns what the configuration said and the program."""
        build = Path(self.scratch.name) / name
        configured = output("cmake", *preset, "-S", SOURCE, "-B", build, *options, cwd=SOURCE)
        subprocess.run(
            ["cmake", "--build", build], check=True, stdout=subprocess.DEVNULL, timeout=300
        )
        program = build / "bucket-puzzle"
        assert_plays_target_3(self, [program])
        return configured, elf_headers(program)

    def test_links_statically_where_the_toolchain_can_and_installs_its_notices(self):
        said, headers = self.build("static")
        self.assertIn("bucket-puzzle: linked statically\n", said)
        self.assertNotIn("INTERP", headers)
        # Installed from the source, it holds others' code: their notices go beside the license,
        # and the README says where.
        prefix = Path(self.scratch.name) / "installed-static"
        subprocess.run(
            ["cmake", "--install", Path(self.scratch.name) / "static", "--prefix", prefix],
            check=True,
            stdout=subprocess.DEVNULL,
        )
        documents = prefix / "share/doc/bucket-puzzle"
        self.assertIn("Component: glibc", (documents / "NOTICES").read_text())
        readme = (documents / "README").read_text()
        self.assertIn(f"\n    {documents}/copyright\n", readme)
        self.assertIn("NOTICES, beside the license, names them", " ".join(readme.split()))
        # Configured again without the static link, it is linked as the options now say, and
        # so are its notices, though the cache still holds that it could link statically.
        _, headers = self.build(
            "static", "-DBUCKET_PUZZLE_STATIC=OFF", "-DBUCKET_PUZZLE_NOTICES=ON"
        )
        self.assertIn("INTERP", headers)
        notices = " ".join((Path(self.scratch.name) / "static" / "NOTICES").read_text().split())
        said = "the notices of the program linked dynamically say otherwise"
        self.assertTrue("It is linked dynamically with" in notices, said)
        self.assertFalse("Component:" in notices, said)

    def test_a_plain_configure_needs_nothing_but_a_compiler_and_cmake(self):
        said, _ = self.build(
            "plain",
            "-DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON",
            "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON",
            preset=(),
        )
        left_out = (
            "-- bucket-puzzle: tests left out, since these were not found: Python, GoogleTest"
        )
        self.assertIn(left_out, said.splitlines())
        self.assertIn("-- bucket-puzzle: built as Release, since no build type was given", said)
        self.assertIn("-- bucket-puzzle: linked dynamically", said)

    def test_a_preset_whose_tests_lack_their_tools_stops_naming_what_installs_them(self):
        build = Path(self.scratch.name) / "lacking"
        configured = subprocess.run(
            ["cmake", "--preset", "default", "-B", build, "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON"],
            cwd=SOURCE,
            capture_output=True,
            text=True,
        )
        self.assertNotEqual(configured.returncode, 0)
        said = " ".join(configured.stderr.split())
        self.assertIn("need what was not found: GoogleTest", said)
        self.assertIn("`scripts/install-missing default` installs it", said)

    def test_a_library_that_the_toolchains_notices_lack_stops_only_notices_asked_for(self):
        # A library of no toolchain's, taken into the link whole.
        extra = Path(self.scratch.name) / "extra"
        extra.mkdir()
        (extra / "extra.c").write_text("int bucket_puzzle_extra_part = 7;\n")
        subprocess.run(["cc", "-c", "-fPIC", "extra.c"], cwd=extra, check=True)
        subprocess.run(["ar", "rcs", "libextra.a", "extra.o"], cwd=extra, check=True)
        archive = extra / "libextra.a"
        linked_whole = f"-DCMAKE_EXE_LINKER_FLAGS=-Wl,--whole-archive,{archive},--no-whole-archive"
        for asked, builds in (((), True), (("-DBUCKET_PUZZLE_NOTICES=ON",), False)):
            with self.subTest(asked=asked):
                build = Path(self.scratch.name) / f"uncovered{len(asked)}"
                steps = [
                    ["cmake", "--preset", "program", "-S", SOURCE, "-B", build, linked_whole]
                    + list(asked),
                    ["cmake", "--build", build],
                ]
                said = ""
                for step in steps:
                    done = subprocess.run(step, capture_output=True, text=True, timeout=300)
                    said += done.stdout + done.stderr
                self.assertEqual(done.returncode == 0, builds, said[-3000:])
                if builds:
                    # Of the build's own accord: a warning, and notices that say what they lack.
                    self.assertIn("notices: warning:", said)
                    notices = (build / "NOTICES").read_text()
                    self.assertIn(f"\nNot covered:\n {archive}\n", notices)
                    self.assertIn("/usr/share/doc/PACKAGE/copyright", " ".join(notices.split()))
                    assert_plays_target_3(self, [build / "bucket-puzzle"])
                else:
                    # Asked for by name: the build stops, naming the library and what to do.
                    self.assertIn(f"notices: the notices of gnu cover no {archive}.", said)
                    self.assertIn("-DBUCKET_PUZZLE_NOTICES=OFF", said)

    def test_builds_where_the_static_libraries_and_gzip_are_missing(self):
        wrapper = Path(self.scratch.name) / "c++-without-static-libraries"
        wrapper.write_text(WITHOUT_STATIC_LIBRARIES.format(compiler=shutil.which("c++")))
        wrapper.chmod(0o755)
        # A gzip found nowhere is the same to the build as one turned off.
        said, headers = self.build(
            "dynamic", f"-DCMAKE_CXX_COMPILER={wrapper}", "-DBUCKET_PUZZLE_GZIP=OFF"
        )
        lines = [line for line in said.splitlines() if line.startswith("-- bucket-puzzle: linked")]
        self.assertEqual(len(lines), 1, said)
        self.assertIn("linked dynamically", lines[0])
        self.assertIn("INTERP", headers)
        prefix = Path(self.scratch.name) / "installed"
        subprocess.run(
            ["cmake", "--install", Path(self.scratch.name) / "dynamic", "--prefix", prefix],
            check=True,
            stdout=subprocess.DEVNULL,
        )
        # Uncompressed: the page's text as it is, its title after the comments that open it.
        page = (prefix / "share/man/man6/bucket-puzzle.6").read_text()
        self.assertRegex(page, r"^(\.\\\".*\n)*\.TH BUCKET-PUZZLE 6 ")

    def test_an_unpacked_source_dates_its_documents_by_its_files_inside_another_checkout(self):
        # The source's files as a tarball holds them, unpacked into a folder of another git
        # checkout, whose one commit is of another day.
        checkout = Path(self.scratch.name) / "checkout"
        source = checkout / "bucket-puzzle-source"
        tracked = output("git", "ls-files", "-z", cwd=SOURCE).split("\0")
        for name in filter(None, tracked):
            (source / name).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(SOURCE / name, source / name)
        identity = ["-c", "user.name=Someone", "-c", "user.email=someone@example.invalid"]
        environment = {
            key: value for key, value in os.environ.items() if key != "SOURCE_DATE_EPOCH"
        }
        subprocess.run(["git", "init", "-q", checkout], check=True)
        subprocess.run(
            ["git", *identity, "commit", "-q", "--allow-empty", "-m", "another"],
            cwd=checkout,
            check=True,
            env=dict(environment, GIT_COMMITTER_DATE="2001-02-03T12:00:00Z"),
        )
        os.utime(source / "CMakeLists.txt", (1588766400, 1588766400))  # 2020-05-06 12:00 UTC
        build = Path(self.scratch.name) / "unpacked"
        output("cmake", "-S", source, "-B", build, "-DBUILD_TESTING=OFF", env=environment)
        page = (build / "man/bucket-puzzle.6").read_text()
        self.assertRegex(page, r"(?m)^\.TH BUCKET-PUZZLE 6 2020-05-06 ")
        recipe = (build / "packaging/bucket-puzzle.spec").read_text()
        self.assertRegex(recipe, r"(?m)^\* Wed May 06 2020 ")


if __name__ == "__main__":
    unittest.main()
