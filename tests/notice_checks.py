# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""What the notices of a shipped file must come to: every file that the linker's map says the
link took in outside the build is covered by a component of the toolchain's notices, and named
under it in the shipped notices, with the version that dpkg gives the package that holds it; a
Windows program imports nothing but what those notices list as Windows' own; and the license
file is named as it is named beside them."""

import re
from pathlib import Path

import notices as notices_format
from build_facts import BUILD
from running import output
from shipped_files import debian_version


def assert_notices_cover_the_link(test, notices, link_map, toolchain, imports=()):
    """Each file of the link and each DLL imported, named by its toolchain's notices and by the
    shipped ones. Gives the components that the shipped notices name."""
    chain = notices_format.toolchain(toolchain)
    named = notices_format.read(notices)
    files = notices_format.taken_in(Path(link_map).read_text(), BUILD)
    test.assertTrue(files, "the link took in nothing of the toolchain")
    by_component, left = notices_format.covered(chain["components"], files)
    test.assertEqual(left, [], f"files of the link that packaging/notices/{toolchain}.json lacks")
    test.assertEqual(set(named), set(by_component), "the components that the notices name")
    for name, paths in by_component.items():
        fields = named[name]
        for path in paths:
            test.assertIn(Path(path).name, fields["Files"].split(), name)
        package = output("dpkg-query", "--search", paths[0]).split(":")[0]
        test.assertEqual(fields["Version"], debian_version(package), name)
        test.assertTrue(fields["Package"].startswith(f"pkg:deb/debian/{package}@"), name)
    for dll in imports:
        test.assertIn(dll, chain["windows"], "a DLL imported that is not of Windows itself")
        test.assertIn(dll, " ".join(notices.split()), "a DLL imported that the notices omit")
    return named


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
