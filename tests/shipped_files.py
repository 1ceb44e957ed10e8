# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""What the tests read off a shipped file: the headers of a program and how it is hardened, the
fields of a package, and the version of an installed Debian package."""

import re
import subprocess
from pathlib import Path

from running import output

# The compiler switches of hardening that an ELF program records, by the names the tests use.
SWITCHES = {
    "stack-protector": "-fstack-protector-strong",
    "stack-clash-protection": "-fstack-clash-protection",
    "cf-protection": "-fcf-protection",
}
# The hardening of a Windows program that its PE header says, by the names the tests use.
PE_CHARACTERISTICS = {
    "dynamic-base": "DYNAMIC_BASE",
    "high-entropy-va": "HIGH_ENTROPY_VA",
    "nx-compat": "NX_COMPAT",
}
# What the stack protector's handler says, which a Windows program holds when its code is
# protected: its run-time support is linked in only then.
STACK_SMASHING = b"stack smashing detected"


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


def hardening(program):
    """The hardening that a program shows: of an ELF program, RELRO, immediate binding and
    position independence from its headers, and the switches its compiler recorded in it; of a
    Windows program, what its PE header says and whether it holds the stack protector's handler."""
    found = set()
    if Path(program).read_bytes()[:4] == b"\x7fELF":
        headers = output(
            "readelf", "--file-header", "--program-headers", "--dynamic", "--wide", program
        )
        switches = subprocess.run(
            ["readelf", "--string-dump=.GCC.command.line", program], capture_output=True, text=True
        ).stdout
        if "GNU_RELRO" in headers:
            found.add("relro")
        if re.search(r"\(FLAGS\)\s+BIND_NOW|\(FLAGS_1\)\s+Flags:.*\bNOW\b", headers):
            found.add("bind-now")
        if re.search(r"^\s*Type:\s+DYN\b", headers, re.M):
            found.add("pie")
        found |= {name for name, switch in SWITCHES.items() if switch in switches}
    else:
        header = output("x86_64-w64-mingw32-objdump", "--private-headers", program)
        found |= {name for name, flag in PE_CHARACTERISTICS.items() if flag in header}
        if STACK_SMASHING in Path(program).read_bytes():
            found.add("stack-protector")
    return found
