#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""The browser page as a file: its head, which declares its encoding within its first 1024
bytes, describes it, and holds a policy that runs no script but the page's own, each by its hash;
and its notices against the linker's map of its WebAssembly: they name Emscripten, which covers
every file that the link took in, with its package's version, and carry our license and the
license texts of the paragraphs they give. Needs no browser."""

import base64
import hashlib
import html.parser
import unittest

import notices as notices_format
from notice_checks import assert_notices_cover_the_link
import build_facts
from build_facts import LINK_MAP

# The page and its notices, read when the suite starts.
PAGE = ""
NOTICES = ""


def setUpModule():
    global PAGE, NOTICES
    PAGE = build_facts.PROGRAM.read_text()
    NOTICES = notices_format.page_notices(PAGE)


class Scripts(html.parser.HTMLParser):
    """The text of each script that a page runs (a script of another type holds data), and the
    content of its meta elements by name."""

    def __init__(self, page):
        super().__init__(convert_charrefs=False)
        self.running = []
        self.meta = {}
        self.inside = None
        self.feed(page)

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        if tag == "script":
            self.inside = "" if attributes.get("type") in (None, "text/javascript") else None
        elif tag == "meta":
            self.meta[attributes.get("name") or attributes.get("http-equiv")] = attributes
            if "charset" in attributes:
                self.meta["charset"] = attributes

    def handle_data(self, data):
        if self.inside is not None:
            self.inside += data

    def handle_endtag(self, tag):
        if tag == "script" and self.inside is not None:
            self.running.append(self.inside)
        if tag == "script":
            self.inside = None


class Head(unittest.TestCase):
    def test_declares_its_encoding_first_and_describes_itself(self):
        declared = build_facts.PROGRAM.read_bytes().find(b'<meta charset="utf-8">')
        self.assertGreaterEqual(declared, 0)
        self.assertLess(declared + len('<meta charset="utf-8">'), 1024)
        self.assertTrue(Scripts(PAGE).meta["description"]["content"])

    def test_its_policy_runs_its_own_scripts_alone(self):
        page = Scripts(PAGE)
        policy = {
            directive.split()[0]: directive.split()[1:]
            for directive in page.meta["Content-Security-Policy"]["content"].split(";")
        }
        hashes = [
            "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"
            for text in page.running
        ]
        # The page's script, which holds the program's.
        self.assertEqual(len(hashes), 1)
        self.assertEqual(policy["script-src"], hashes + ["'unsafe-eval'"])
        for directive in ("base-uri", "form-action"):
            self.assertEqual(policy[directive], ["'none'"])


class Notices(unittest.TestCase):
    def test_name_emscripten_with_its_version_and_carry_the_texts_it_asks_for(self):
        named = assert_notices_cover_the_link(self, NOTICES, LINK_MAP, "emscripten")
        self.assertEqual(list(named), ["emscripten"])
        self.assertEqual(
            named["emscripten"]["License"],
            "Apache-2.0 WITH LLVM-exception AND MIT AND (MIT OR NCSA)",
        )
        # Ours, which stands above the notices, and the texts of Emscripten's MIT (Expat) and
        # NCSA licenses; the exception to Apache-2.0 waives a copy of that one.
        self.assertGreaterEqual(PAGE.count("Permission is hereby granted, free of charge"), 2)
        for license_name in ("Expat", "NCSA~Mozilla"):
            self.assertRegex(NOTICES, rf"\nLicense: {license_name}\n Permission is hereby granted")
        self.assertNotIn("Version 2.0, January 2004", NOTICES)


if __name__ == "__main__":
    unittest.main()
