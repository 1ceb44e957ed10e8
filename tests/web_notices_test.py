#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""The notices at the top of the browser page against the linker's map of its WebAssembly: each
part of Emscripten that the link took in has the paragraphs of Emscripten's copyright file that
name its source, and the page carries no paragraph that none of its parts needs. Needs no
browser."""

import unittest
from pathlib import Path

import notices as notices_format
from notice_checks import assert_notices_follow_the_link, carried, named_by
from shipped_files import debian_version
from build_facts import LINK_MAP, PROGRAM
from running import output

NOTICES = notices_format.page_notices(PROGRAM.read_text())


class Notices(unittest.TestCase):
    def test_carry_what_each_part_of_the_link_needs_and_nothing_more(self):
        sources = assert_notices_follow_the_link(self, NOTICES, LINK_MAP)
        # The page's JavaScript is written from Emscripten's scripts.
        root = Path(output("em-config", "EMSCRIPTEN_ROOT").strip())
        scripts = {str(path.relative_to(root)) for path in (root / "src").rglob("*.js")}
        needed = sources.pop("emscripten") | scripts
        self.assertEqual(sources, {}, "parts from elsewhere than Emscripten")
        for paragraph in carried(NOTICES):
            if "Files" in paragraph.fields:
                self.assertTrue(
                    any(named_by(paragraph, source) for source in needed),
                    f"no part of the page needs the paragraph of {paragraph.files}",
                )

    def test_name_emscripten_with_its_version_and_carry_the_mit_license(self):
        emscripten = notices_format.read(NOTICES)["emscripten"]
        self.assertEqual(emscripten["Version"], debian_version("emscripten"))
        self.assertTrue(emscripten["Package"].startswith("pkg:deb/debian/emscripten@"))
        # Ours, which stands above the notices, and Emscripten's.
        page = PROGRAM.read_text()
        self.assertGreaterEqual(page.count("Permission is hereby granted, free of charge"), 2)


if __name__ == "__main__":
    unittest.main()
