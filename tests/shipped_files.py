# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""What the tests read off a shipped file: the headers of a program, the fields of a package,
and the version of an installed Debian package."""

import re

from running import output


def elf_headers(program):
    """What readelf says of an ELF program's file header and program headers: its "Machine:",
    and an INTERP header when it needs the dynamic loader."""
    return output("readelf", "--file-header", "--program-headers", "--wide", program)


def package_fields(info):
    """The fields of what `rpm -qpi` or `pacman -Qip` says of a package, as "Name : value" lines
    give them."""
    return dict(re.findall(r"^(\w[\w ]*?) *: (.*)$", info, re.MULTILINE))


def debian_version(package):
    """The version of an installed Debian package, as dpkg-query gives it."""
    return output("dpkg-query", "--show", "--showformat=${Version}", package)
