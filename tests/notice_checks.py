# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""What the notices of a shipped file must come to: each package that the link took parts of
named with the version that dpkg gives, what its license asks carried, and the license file named
as it is named beside them. Which paragraphs a copyright file gives for a source is checked on
small files of its own, by notices_test.py; here the outcome is."""

import functools
import os
import re
from pathlib import Path

import notices as notices_format
from build_facts import BUILD
from running import output
from shipped_files import debian_version


@functools.lru_cache(maxsize=None)
def package_of(path):
    return output("dpkg-query", "--search", path).split(":")[0]


def link_packages(link_map):
    """The packages that hold what the linker's map says the link took in from outside the
    build, as dpkg tells."""
    text = Path(link_map).read_text()
    parts = notices_format.wasm_ld_parts(text) | notices_format.gnu_ld_parts(text)
    return {
        package_of(part.path)
        for part in parts
        if os.path.isabs(part.path) and not Path(part.path).is_relative_to(BUILD)
    }


def assert_notices_follow_the_link(test, notices, link_map, whole=True):
    """The notices name each package that the link took parts of, and no other, each with the
    version dpkg gives; with `whole`, each package's copyright file stands in them whole."""
    named = notices_format.read(notices)
    packages = link_packages(link_map)
    test.assertEqual(set(named), packages, "the packages that the notices name")
    for package in sorted(packages):
        test.assertEqual(named[package]["Version"], debian_version(package), package)
        if whole:
            copyright_text = Path(f"/usr/share/doc/{package}/copyright").read_text()
            test.assertIn(copyright_text.strip(), notices, f"the copyright file of {package}")
    return packages


def assert_names_its_license(test, notices, license_file):
    """The notices send the reader to the license under the name it has beside them, which is
    there."""
    test.assertIn(f"whose text is in {license_file.name}.", " ".join(notices.split()))
    test.assertTrue(license_file.is_file(), license_file)


def assert_linked_dynamically(test, notices, program):
    """The notices of a program that holds no library's code say so, and name the libraries
    that it is linked with."""
    needed = re.findall(r"\(NEEDED\).*\[(.*)\]", output("readelf", "--dynamic", program))
    test.assertIn("linked dynamically", notices)
    test.assertEqual(notices_format.read(notices), {})
    test.assertTrue(needed)
    for library in needed:
        test.assertIn(library, notices)
