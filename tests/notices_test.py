#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""The notices' core on small files of tests/notices/: what a map of each linker's kind says the
link took in, which paragraphs of a machine-readable copyright file are carried for a source
(every one that names it), the notices written and read back, and what stops the notices with a
message instead of leaving a part out. Needs no build and no package manager."""

import tempfile
import unittest
from pathlib import Path
from unittest import mock

import notices
import write_notices
from notices import Component, Package, Part, Untraceable

FIXTURES = Path(__file__).with_name("notices")
COPYRIGHT = FIXTURES / "copyright"
PLAIN = FIXTURES / "copyright-plain"


def package(name, *license_files):
    return Package(
        name, "1.0-1", f"{name}-source", "1.0-1", f"pkg:deb/debian/{name}@1.0-1", license_files
    )


class LinkMaps(unittest.TestCase):
    def test_gnu_ld_takes_the_archive_members_and_the_objects_it_loaded(self):
        parts = notices.gnu_ld_parts((FIXTURES / "gnu-ld.map").read_text())
        self.assertEqual(
            parts,
            {
                Part("/opt/toolchain/lib/libc.a", "printf.o"),
                Part("/opt/toolchain/lib/libc.a", "vfprintf.o"),
                Part("libbucket_puzzle_core.a", "dialogue.cpp.o"),
                Part("/opt/toolchain/lib/rcrt1.o"),
                Part("CMakeFiles/bucket-puzzle.dir/src/main.cpp.o"),
                Part("/opt/mingw/lib/crt2.obj"),
            },
        )

    def test_wasm_ld_takes_where_each_piece_comes_from_but_its_own(self):
        parts = notices.wasm_ld_parts((FIXTURES / "wasm-ld.map").read_text())
        self.assertEqual(
            parts,
            {
                Part("CMakeFiles/bucket-puzzle.dir/src/web_main.cpp.o"),
                Part("libbucket_puzzle_core.a", "dialogue.cpp.o"),
                Part("/opt/emscripten/sysroot/lib/libc.a", "strlen.o"),
                Part("/opt/emscripten/sysroot/lib/libc++-noexcept.a", "ios.o"),
                Part("/opt/emscripten/sysroot/lib/crt1.o"),
            },
        )

    def test_the_builds_own_parts_are_left_out_and_the_others_traced(self):
        parts = notices.gnu_ld_parts((FIXTURES / "gnu-ld.map").read_text())
        owners = {
            "/opt/toolchain/lib/libc.a": package("libc-dev", str(PLAIN)),
            "/opt/toolchain/lib/rcrt1.o": package("libc-dev", str(PLAIN)),
            "/opt/mingw/lib/crt2.obj": package("mingw-dev", str(COPYRIGHT)),
        }
        components = write_notices.trace(parts, Path("/work/build"), owners.__getitem__)
        self.assertEqual(
            {component.package.name: sorted(map(str, component.parts)) for component in components},
            {
                "libc-dev": [
                    "/opt/toolchain/lib/libc.a(printf.o)",
                    "/opt/toolchain/lib/libc.a(vfprintf.o)",
                    "/opt/toolchain/lib/rcrt1.o",
                ],
                "mingw-dev": ["/opt/mingw/lib/crt2.obj"],
            },
        )


class Paragraphs(unittest.TestCase):
    FILE = notices.paragraphs(COPYRIGHT.read_text())

    def test_every_paragraph_that_names_a_source_is_carried_with_its_patterns(self):
        # The source, and the Files paragraphs that name it, by their place in the file (the
        # header is paragraph 0), with the patterns that do.
        cases = [
            ("src/gdtoa/dmisc.c", {1: {"src/*"}, 2: {"src/gdtoa/*"}}),
            ("src/crt/crtexe.c", {1: {"src/*"}}),
            ("include/stdio.h", {1: {"include/*.h"}}),
            ("lib/a.c", {3: {"lib/?.c"}}),
            ("lib/ab.c", {}),
            ("doc/README", {}),
        ]
        for source, expected in cases:
            with self.subTest(source=source):
                self.assertEqual(notices.naming(self.FILE, source), expected)

    def test_the_carried_paragraphs_keep_their_lines_and_bring_their_licenses_texts(self):
        text = notices.named_paragraphs(COPYRIGHT.read_text(), {2: {"src/gdtoa/*"}, 3: {"lib/?.c"}})
        self.assertEqual(
            text,
            "Files: src/gdtoa/*\n"
            "Copyright: 1991 Lucent Technologies\n"
            " 1998 David M. Gay\n"
            "License: Lucent\n"
            "\n"
            "Files: lib/?.c\n"
            "Copyright: 2010 Another Author\n"
            "License: Expat or Runtime\n"
            "\n"
            "License: Expat\n"
            " Permission is hereby granted, free of charge.\n"
            "\n"
            "License: Lucent\n"
            " Permission to use, copy, modify, and distribute this software is granted.\n"
            "\n"
            "License: Runtime\n"
            " The runtime may be used for anything.\n",
        )

    def test_licenses_are_named_as_spdx_names_them(self):
        cases = [
            (["Expat"], "MIT"),
            (["Expat or NCSA~Mozilla"], "(MIT OR NCSA)"),
            (["Lucent", "Expat", "Lucent"], "MIT AND LicenseRef-Lucent"),
            (["Apache-2.0 with LLVM exception"], "Apache-2.0 WITH LLVM-exception"),
        ]
        for licenses, expected in cases:
            with self.subTest(licenses=licenses):
                self.assertEqual(notices.spdx_of(licenses), expected)


class WrittenAndRead(unittest.TestCase):
    def test_components_written_are_read_back_and_a_shared_file_goes_once(self):
        chosen = Component(package("runtime", str(COPYRIGHT)), [Part("/opt/r.a", "x.o")])
        chosen.named = {2: {"src/gdtoa/*"}}
        chosen.license = "LicenseRef-Lucent"
        whole = [
            Component(package(name, str(PLAIN)), [Part(f"/opt/{name}.a", "y.o")], license="LGPL")
            for name in ("libc-dev", "libm-dev")
        ]
        whole[0].pointed_to = [("A license", "Its text.")]
        written = notices.write(
            [chosen, *whole], "9.9", "It is linked statically.", "is in LICENSE"
        )
        self.assertTrue(written.startswith("bucket-puzzle 9.9: what it holds"))
        read = notices.read(written)
        self.assertEqual(sorted(read), ["libc-dev", "libm-dev", "runtime"])
        self.assertEqual(read["runtime"]["License"], "LicenseRef-Lucent")
        self.assertEqual(read["libc-dev"]["Package"], "pkg:deb/debian/libc-dev@1.0-1")
        carried = notices.texts(written)
        self.assertEqual(
            list(carried),
            [
                "The copyright file of libc-dev and libm-dev",
                "runtime: the paragraphs of its copyright file that name what it gave",
                "A license",
            ],
        )
        self.assertEqual(
            carried["The copyright file of libc-dev and libm-dev"], PLAIN.read_text().strip()
        )
        head = '<!DOCTYPE html>\n<html>\n<head>\n<meta charset="utf-8">\n'
        page = f"{head}<!--\n{written}\n-->\n"
        self.assertEqual(notices.read(notices.page_notices(page)), read)


class WhatStopsTheNotices(unittest.TestCase):
    def test_a_source_that_no_paragraph_names_names_its_part(self):
        component = Component(package("runtime", str(COPYRIGHT)), [Part("/opt/r.a", "readme.o")])
        with self.assertRaisesRegex(
            Untraceable, r"/opt/r.a\(readme.o\): no paragraph .* doc/README"
        ):
            write_notices.carried_by_paragraph(component, lambda part: ["doc/README"])

    def test_a_plain_copyright_file_that_nothing_says_the_license_of(self):
        component = Component(package("libunknown-dev", str(PLAIN)), [Part("/opt/u.a", "u.o")])
        with self.assertRaisesRegex(Untraceable, "libunknown-dev: .* LIBRARIES"):
            write_notices.carried_whole(component, "")

    def test_pacman_that_cannot_show_a_version_is_said_so(self):
        answers = {("pacman", "--query", "--owns", "--quiet", "/usr/lib/libc.a"): "glibc\n"}
        with mock.patch.object(write_notices, "run", lambda *command: answers.get(command)):
            with self.assertRaisesRegex(Untraceable, "cannot show glibc's version"):
                write_notices._pacman("/usr/lib/libc.a")

    def test_a_copyright_template_with_no_place_for_the_comment(self):
        self.assertEqual(
            write_notices.commented("Format: x\n\nFiles: *\nLicense: MIT\n", "Linked so."),
            "Format: x\nComment: Linked so.\n\nFiles: *\nLicense: MIT\n",
        )
        with self.assertRaisesRegex(Untraceable, "packaging/debian/copyright has no paragraph"):
            write_notices.commented("Format: x\n\nFiles: src/*\n", "Linked so.")


if __name__ == "__main__":
    unittest.main()
