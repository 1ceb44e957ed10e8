#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""The notices on small files of tests/notices/ and on the toolchains' own notices: what a map of
each linker's kind says the link took in, which component covers each file, the notices written
and read back, and a file that no component covers, which stops notices asked for and is named in
the others. Needs no build; dpkg's answers are given."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path
from unittest import mock

import notices

FIXTURES = Path(__file__).with_name("notices")
SCRIPT = notices.HERE / "notices.py"
GNU = notices.toolchain("gnu")
# What dpkg says of the toolchain's files in the tests below.
DPKG = {
    ("dpkg-query", "--search", "/usr/lib/libc.a"): "libc6-dev:amd64: /usr/lib/libc.a\n",
    ("dpkg-query", "--search", "/usr/lib/gcc/libgcc.a"): "libgcc-12-dev:amd64: /usr/lib/gcc\n",
    ("dpkg-query", "--show", "--showformat=${Version}\t${Architecture}", "libc6-dev"): (
        "2.36-9+deb12u1\tamd64"
    ),
    ("dpkg-query", "--show", "--showformat=${Version}\t${Architecture}", "libgcc-12-dev"): (
        "12.2.0-14\tamd64"
    ),
}


class LinkMaps(unittest.TestCase):
    def test_each_linkers_map_gives_the_files_from_outside_the_build(self):
        cases = [
            (
                "gnu-ld.map",
                [
                    "/opt/mingw/lib/crt2.obj",
                    "/opt/toolchain/lib/libc.a",
                    "/opt/toolchain/lib/rcrt1.o",
                ],
            ),
            (
                "wasm-ld.map",
                [
                    "/opt/emscripten/sysroot/lib/crt1.o",
                    "/opt/emscripten/sysroot/lib/libc++-noexcept.a",
                    "/opt/emscripten/sysroot/lib/libc.a",
                ],
            ),
        ]
        for name, expected in cases:
            with self.subTest(name):
                text = (FIXTURES / name).read_text()
                self.assertEqual(notices.taken_in(text, Path("/work/build")), expected)


class Covered(unittest.TestCase):
    def test_each_file_goes_to_the_first_component_that_names_it(self):
        components = [
            {"name": "libc", "files": ["libc.a", "crt?.o"]},
            {"name": "gcc", "files": ["libgcc*.a", "libc.a"]},
        ]
        files = ["/a/libc.a", "/b/crt1.o", "/c/libgcc_eh.a", "/d/libz.a", "/e/crt12.o"]
        self.assertEqual(
            notices.covered(components, files),
            (
                {"libc": ["/a/libc.a", "/b/crt1.o"], "gcc": ["/c/libgcc_eh.a"]},
                ["/d/libz.a", "/e/crt12.o"],
            ),
        )

    def test_every_toolchain_names_texts_that_are_there_for_each_component(self):
        for json_file in sorted(notices.TOOLCHAINS.glob("*.json")):
            chain = notices.toolchain(json_file.stem)
            for component in chain["components"]:
                with self.subTest(json_file.stem, component=component["name"]):
                    self.assertTrue(component["files"] and component["license"])
                    for text in component["texts"]:
                        self.assertIn(text, chain["texts"])
                        self.assertTrue((notices.TOOLCHAINS / "texts" / text).is_file())
                    # What a component says more names only what the script fills in.
                    component.get("about", "").format(ours="", version="", source="")


class WrittenAndRead(unittest.TestCase):
    def written(self, files, windows=()):
        with mock.patch.object(notices, "run", lambda *command: DPKG.get(command)):
            return notices.write(
                GNU, files, "9.9", "It is linked statically.", "is in LICENSE", windows
            )

    def test_components_are_named_with_their_files_packages_and_texts_once(self):
        text, left = self.written(["/usr/lib/libc.a", "/usr/lib/crti.o", "/usr/lib/gcc/libgcc.a"])
        self.assertEqual(left, [])
        self.assertTrue(text.startswith("bucket-puzzle 9.9: what it holds"))
        read = notices.read(text)
        self.assertEqual(list(read), ["glibc", "libgcc"])
        self.assertEqual(read["glibc"]["Files"], "crti.o libc.a")
        self.assertEqual(read["glibc"]["Version"], "2.36-9+deb12u1")
        self.assertEqual(
            read["glibc"]["Package"], "pkg:deb/debian/libc6-dev@2.36-9%2Bdeb12u1?arch=amd64"
        )
        self.assertEqual(read["libgcc"]["License"], "GPL-3.0-or-later WITH GCC-exception-3.1")
        # The C library's paragraph says how to relink the program; GCC's does not need to.
        head = notices.TEXT_HEADING.split(text, 1)[0]
        glibc, libgcc = head.split("\n\nComponent: ")[1:3]
        self.assertIn("relink", glibc)
        self.assertNotIn("relink", libgcc)
        carried = notices.texts(text)
        self.assertEqual(
            list(carried),
            [GNU["texts"][name] for name in ("glibc", "LGPL-2.1", "GCC-exception-3.1")],
        )
        self.assertEqual(
            carried[GNU["texts"]["LGPL-2.1"]],
            (notices.TOOLCHAINS / "texts/LGPL-2.1").read_text().strip(),
        )
        head = '<!DOCTYPE html>\n<html>\n<head>\n<meta charset="utf-8">\n'
        self.assertEqual(notices.read(notices.page_notices(f"{head}<!--\n{text}\n-->\n")), read)

    def test_a_file_that_no_package_holds_has_no_version(self):
        text, _ = self.written(["/opt/sdk/libstdc++.a"])
        self.assertEqual(
            notices.read(text),
            {
                "libstdc++": {
                    "Component": "libstdc++",
                    "License": "GPL-3.0-or-later WITH GCC-exception-3.1",
                    "Files": "libstdc++.a",
                }
            },
        )

    def test_what_no_component_covers_is_named_without_a_license(self):
        text, left = self.written(["/usr/lib/libc.a", "/opt/extra/libextra.a"], ["ZLIB1.dll"])
        self.assertEqual(left, ["/opt/extra/libextra.a", "ZLIB1.dll"])
        self.assertIn("\nNot covered:\n /opt/extra/libextra.a\n ZLIB1.dll\n", text)
        self.assertEqual(list(notices.read(text)), ["glibc"])


class AnUncoveredLibraryInTheLink(unittest.TestCase):
    """The script on a map whose link took in a library that the toolchain's notices lack."""

    MAP = (
        "/usr/lib/libc.a(printf.o)\n                  main.o (printf)\n"
        "/opt/extra/libextra.a(extra.o)\n                  main.o (extra)\n"
    )

    def run_script(self, uncovered):
        with tempfile.TemporaryDirectory() as scratch:
            link_map = Path(scratch) / "bucket-puzzle.map"
            link_map.write_text(self.MAP)
            output = Path(scratch) / "NOTICES"
            done = subprocess.run(
                [sys.executable, SCRIPT, "static", link_map, output, "--build", scratch]
                + ["--toolchain", "gnu", "--uncovered", uncovered]
                + ["--program-version", "9.9", "--license-file", "LICENSE"],
                capture_output=True,
                text=True,
            )
            return done, output.read_text() if output.exists() else None

    def test_stops_notices_asked_for_naming_it_and_what_to_do(self):
        done, written = self.run_script("stop")
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("notices: the notices of gnu cover no /opt/extra/libextra.a.", done.stderr)
        self.assertIn("-DBUCKET_PUZZLE_NOTICES=OFF", done.stderr)
        self.assertIsNone(written)

    def test_otherwise_warns_and_names_it(self):
        done, written = self.run_script("note")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("notices: warning:", done.stderr)
        self.assertIn("/opt/extra/libextra.a", done.stderr)
        self.assertIn("\nNot covered:\n /opt/extra/libextra.a\n", written)
        self.assertIn("Component: glibc", written)


class CopyrightFile(unittest.TestCase):
    def test_says_how_the_program_is_linked_before_its_files(self):
        self.assertEqual(
            notices.commented("Format: x\n\nFiles: *\nLicense: MIT\n", "Linked so."),
            "Format: x\nComment: Linked so.\n\nFiles: *\nLicense: MIT\n",
        )
        with self.assertRaisesRegex(
            notices.Uncovered, "packaging/debian/copyright has no paragraph"
        ):
            notices.commented("Format: x\n\nFiles: src/*\n", "Linked so.")


if __name__ == "__main__":
    unittest.main()
