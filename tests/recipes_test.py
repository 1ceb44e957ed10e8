#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""The recipes that the build writes for the other Linux families, as their reviewers read them:
each names the source tarball and its folder in its own family's way, which comes to the name
that packaging/release.json gives it; each RPM recipe has no retired tag and runs the tests in its
%check; each PKGBUILD runs them in its check() and asks for nothing that base-devel holds."""

import re
import unittest

import targets
from build_facts import BUILD

# The source tarball's name, as the release's facts give it, read when the suite starts.
SOURCE_FILE = ""
RPM_RECIPES = (
    BUILD / "packaging" / "bucket-puzzle.spec",
    BUILD / "packaging" / "release" / "bucket-puzzle.spec",
)
PKGBUILDS = (BUILD / "packaging" / "PKGBUILD", BUILD / "packaging" / "release" / "PKGBUILD")
# What every Arch build root has, as the group base-devel.
BASE_DEVEL = {
    "archlinux-keyring", "autoconf", "automake", "binutils", "bison", "debugedit", "fakeroot",
    "file", "findutils", "flex", "gawk", "gcc", "gettext", "grep", "groff", "gzip", "libtool",
    "m4", "make", "pacman", "patch", "pkgconf", "sed", "sudo", "texinfo", "which",
}  # fmt: skip


# What the recipes' check needs besides the compiler and CMake, as REDISTRIBUTING.md says:
# GoogleTest, man, groff, time and Python, by the names of each family's packages. (An Arch build
# root has groff already, in base-devel.)
CHECK_NEEDS = {
    "rpm": {"gtest-devel", "man-db", "groff-base", "time", "python3"},
    "arch": {"gtest", "man-db", "groff", "time", "python"},
}


def setUpModule():
    global SOURCE_FILE
    SOURCE_FILE = targets.Release.read().file_name("source")


def fields(text, pattern):
    """The values of the lines of `text` that `pattern` matches, by their first group."""
    return {found[1]: found[2] for found in re.finditer(pattern, text, re.MULTILINE)}


class RpmRecipes(unittest.TestCase):
    def recipes(self):
        """The text of each RPM recipe, each in a subtest of its own."""
        for recipe in RPM_RECIPES:
            with self.subTest(recipe.relative_to(BUILD)):
                yield recipe.read_text()

    def test_name_the_source_as_rpm_does_which_is_the_releases_name(self):
        for text in self.recipes():
            tags = fields(text, r"^(\w+):\s+(.*)$")
            self.assertEqual(tags["Source0"], "%{name}-%{version}.tar.gz")
            named = tags["Source0"].replace("%{name}", tags["Name"])
            self.assertEqual(named.replace("%{version}", tags["Version"]), SOURCE_FILE)
            # %autosetup unpacks into %{name}-%{version}, the tarball's own folder.
            self.assertIn("\n%autosetup\n", text)

    def test_have_no_retired_tag_and_check_what_they_built(self):
        for text in self.recipes():
            self.assertNotRegex(text, r"(?m)^Group:")
            check = re.search(r"^%check\n(.*?)\n\n", text, re.MULTILINE | re.DOTALL)
            self.assertIsNotNone(check, "no %check")
            self.assertIn("ctest --preset", check[1])
            self.assertIn("BuildRequires:  gtest-devel\n", text)

    def test_require_what_their_check_needs(self):
        for text in self.recipes():
            required = set(re.findall(r"(?m)^BuildRequires:\s+(\S+)", text))
            self.assertEqual(CHECK_NEEDS["rpm"] - required, set())


class Pkgbuilds(unittest.TestCase):
    def test_name_the_source_as_makepkg_does_which_is_the_releases_name(self):
        for recipe in PKGBUILDS:
            with self.subTest(recipe.relative_to(BUILD)):
                text = recipe.read_text()
                variables = fields(text, r"^(\w+)=(.*)$")
                self.assertEqual(variables["source"], '("$pkgname-$pkgver.tar.gz")')
                named = f"{variables['pkgname']}-{variables['pkgver']}.tar.gz"
                self.assertEqual(named, SOURCE_FILE)
                self.assertIn('cd "$pkgname-$pkgver"', text)

    def test_check_what_they_built_and_ask_for_nothing_that_base_devel_holds(self):
        for recipe in PKGBUILDS:
            with self.subTest(recipe.relative_to(BUILD)):
                text = recipe.read_text()
                self.assertRegex(text, r"(?m)^check\(\) \{\n(?:.*\n)*?\s+ctest --preset ")
                asked = set()
                for kind in ("depends", "makedepends", "checkdepends"):
                    listed = fields(text, rf"^({kind})=\((.*)\)$").get(kind, "")
                    asked |= set(re.findall(r"'([^']+)'", listed))
                self.assertEqual(asked & BASE_DEVEL, set())

    def test_ask_for_what_their_check_needs(self):
        for recipe in PKGBUILDS:
            with self.subTest(recipe.relative_to(BUILD)):
                text = recipe.read_text()
                asked = set()
                for kind in ("makedepends", "checkdepends"):
                    listed = fields(text, rf"^({kind})=\((.*)\)$").get(kind, "")
                    asked |= set(re.findall(r"'([^']+)'", listed))
                self.assertEqual(CHECK_NEEDS["arch"] - asked - BASE_DEVEL, set())


if __name__ == "__main__":
    unittest.main()
