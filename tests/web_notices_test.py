#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""The notices at the top of the browser page against the linker's map of its WebAssembly: they
name Emscripten, the package of every part that the link took in, with its version, and carry
our license and the license texts of the paragraphs they give. Needs no browser."""

import unittest

import notices as notices_format
from notice_checks import assert_notices_follow_the_link
from build_facts import LINK_MAP, PROGRAM

PAGE = PROGRAM.read_text()
NOTICES = notices_format.page_notices(PAGE)


class Notices(unittest.TestCase):
    def test_name_emscripten_with_its_version_and_carry_the_texts_it_asks_for(self):
        packages = assert_notices_follow_the_link(self, NOTICES, LINK_MAP, whole=False)
        self.assertEqual(packages, {"emscripten"})
        emscripten = notices_format.read(NOTICES)["emscripten"]
        self.assertTrue(emscripten["Package"].startswith("pkg:deb/debian/emscripten@"))
        self.assertEqual(
            emscripten["License"], "Apache-2.0 WITH LLVM-exception AND MIT AND (MIT OR NCSA)"
        )
        # Ours, which stands above the notices, and the texts of Emscripten's MIT (Expat) and
        # NCSA licenses; the exception to Apache-2.0 waives a copy of that one.
        self.assertGreaterEqual(PAGE.count("Permission is hereby granted, free of charge"), 2)
        for license_name in ("Expat", "NCSA~Mozilla"):
            self.assertRegex(NOTICES, rf"\nLicense: {license_name}\n Permission is hereby granted")
        self.assertNotIn("Version 2.0, January 2004", NOTICES)


if __name__ == "__main__":
    unittest.main()
