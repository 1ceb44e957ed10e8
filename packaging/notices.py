# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""The notices of what a build of bucket-puzzle holds besides its own code: what a linker's map
says the link took in, which paragraphs of a machine-readable copyright file name a part's
source, and the notices themselves, written and read back. Nothing here asks the machine
anything; write_notices.py traces the parts to the packages that hold them.

The notices are paragraphs: a heading paragraph, one paragraph of fields for each component
(Component, Version, License as an SPDX expression, Package as a package URL, Source) followed
by lines indented by a space, then the texts, each under a line "=== title ===". read() gives
the components back, texts() the texts, and page_notices() takes the notices out of the page.

Where several paragraphs of a machine-readable copyright file name one source, Debian's format
says that the last of them governs; the notices carry every one of them, with the patterns that
named the source, which holds the governing one and errs only towards saying more."""

import os
import re
import textwrap
from dataclasses import dataclass, field
from pathlib import Path

OURS = "bucket-puzzle"
WIDTH = 78
TEXT_HEADING = re.compile(r"^=== (.*) ===$", re.M)

# Debian's short names of licenses, as SPDX names them, where they differ or where SPDX has them.
SPDX = {
    "Expat": "MIT",
    "expat": "MIT",
    "MIT": "MIT",
    "ZPL-2.1": "ZPL-2.1",
    "ISC": "ISC",
    "Zlib": "Zlib",
    "Apache-2.0": "Apache-2.0",
    "BSD-2-clause": "BSD-2-Clause",
    "BSD-3-clause": "BSD-3-Clause",
    "NCSA~Mozilla": "NCSA",
    "NCSA~LLVM": "NCSA",
    "Apache-2.0 with LLVM exception": "Apache-2.0 WITH LLVM-exception",
}
# Licenses whose own exception lets a program hold what its compilation embeds without a copy of
# the license: their paragraphs go with the program, the text they are an exception to does not.
NO_COPY_NEEDED = {"Apache-2.0 with LLVM exception"}


class Untraceable(Exception):
    """A part of the link that no notice can be found for."""


# ---- What the link took in ----------------------------------------------------------------


@dataclass(frozen=True)
class Part:
    """An object file that the link took in, on its own or as a member of an archive."""

    path: str  # the object file, or the archive, as the map names it
    member: str = ""

    def __str__(self):
        return f"{self.path}({self.member})" if self.member else self.path


def part_of(path, member=""):
    """A part as a map names it: the build's own by a path relative to where the linker runs,
    any other by its real path, which one file has whatever way the linker came to it."""
    return Part(os.path.realpath(path) if os.path.isabs(path) else path, member)


def gnu_ld_parts(text):
    """The parts that GNU ld's map lists: the archive members it included, and the object files
    it loaded."""
    found = {part_of(*names) for names in re.findall(r"^(\S+\.a)\(([^()\s]+)\)$", text, re.M)}
    return found | {part_of(path) for path in re.findall(r"^LOAD (\S+\.o(?:bj)?)$", text, re.M)}


def wasm_ld_parts(text):
    """The parts that wasm-ld's map names as where each piece of the output comes from."""
    found = re.findall(r"\s(\S+?)(?:\(([^()\s]+)\))?:\(", text)
    return {part_of(path, member) for path, member in found if path != "<internal>"}


# ---- Copyright files --------------------------------------------------------------------


@dataclass
class Paragraph:
    """A paragraph of a machine-readable copyright file: its fields, each with its lines."""

    fields: dict

    def value(self, name):
        return self.fields.get(name, [""])

    @property
    def files(self):
        return " ".join(self.value("Files")).split()

    @property
    def license(self):
        return self.value("License")[0].strip()


def machine_readable(text):
    """Whether a copyright file is in Debian's machine-readable format."""
    return text.startswith("Format: ")


def paragraphs(text):
    """The paragraphs of a file in Debian's copyright format: for each, its fields, each as the
    lines of its value (the first line after the field's name, then the continuation lines
    without their leading space)."""
    found = []
    for block in re.split(r"\n[ \t]*\n", text.strip()):
        fields = {}
        name = None
        for line in block.split("\n"):
            if line.startswith("#"):
                continue
            if line[:1] in (" ", "\t") and name:
                fields[name].append(line[1:])
            else:
                name, _, value = line.partition(":")
                fields[name] = [value.strip()]
        found.append(Paragraph(fields))
    return found


def pattern(files_pattern):
    """A Files pattern as a regular expression: * for any text, ? for one character."""
    parts = (".*" if c == "*" else "." if c == "?" else re.escape(c) for c in files_pattern)
    return re.compile("".join(parts))


def naming(file_paragraphs, source):
    """Each Files paragraph that names `source`, by its index, with the patterns that name it:
    every one, not only the last (see above)."""
    found = {}
    for index, paragraph in enumerate(file_paragraphs):
        named = [files for files in paragraph.files if pattern(files).fullmatch(source)]
        if "Files" in paragraph.fields and named:
            found[index] = set(named)
    return found


def debian_to_spdx(expression):
    """A license expression of Debian's copyright format as an SPDX expression: a name that SPDX
    does not have becomes a LicenseRef."""

    def one(name):
        if name in SPDX:
            return SPDX[name]
        return "LicenseRef-" + re.sub(r"[^A-Za-z0-9.-]+", "-", name).strip("-")

    if expression in SPDX:
        return SPDX[expression]
    words = re.split(r"\s+(or|and)\s+", expression, flags=re.I)
    return " ".join(word.upper() if word.lower() in ("or", "and") else one(word) for word in words)


def spdx_of(licenses):
    """Debian's names of the licenses that a component is under, as one SPDX expression."""
    expressions = map(debian_to_spdx, sorted(set(licenses)))
    return " AND ".join(f"({spdx})" if " OR " in spdx else spdx for spdx in expressions)


def named_paragraphs(text, named):
    """The paragraphs of a machine-readable copyright file `text` that `named` gives, by index
    with the patterns that named a part's source, and the texts of their licenses."""
    file_paragraphs = paragraphs(text)
    lines = []
    needed = set()
    for index in sorted(named):
        paragraph = file_paragraphs[index]
        lines += [f"Files: {' '.join(sorted(named[index]))}"]
        for name in ("Copyright", "License"):
            first, *rest = paragraph.value(name)
            lines += [f"{name}: {first}".rstrip(), *(f" {line}" for line in rest)]
        lines += [""]
        for name in re.split(r"\s+(?:or|and)\s+", paragraph.license, flags=re.I):
            if name not in NO_COPY_NEEDED:
                # The text of a license with an exception is that of the license.
                needed |= {name, re.sub(r"\s+with\s+.*\s+exception$", "", name, flags=re.I)}
    licenses = {
        paragraph.license: paragraph
        for paragraph in file_paragraphs
        if "Files" not in paragraph.fields and "License" in paragraph.fields
    }
    for name in sorted(needed):
        if name in licenses and len(licenses[name].value("License")) > 1:
            _, *license_text = licenses[name].value("License")
            lines += [f"License: {name}", *(f" {line}" for line in license_text), ""]
    return "\n".join(lines)


# ---- The notices --------------------------------------------------------------------------


@dataclass(frozen=True)
class Package:
    name: str
    version: str
    source: str
    source_version: str
    purl: str
    license_files: tuple  # the copyright file, or the license files, that the package installs


@dataclass
class Component:
    """The parts that came from one package, and the notices they need: the paragraphs of its
    machine-readable copyright file that name them (`named`), or, where none are chosen, its
    license files whole, under `license` (an SPDX expression), with the texts (title, text) that
    those files only point to."""

    package: Package
    parts: list = field(default_factory=list)
    named: dict = field(default_factory=dict)
    license: str = ""
    pointed_to: list = field(default_factory=list)
    about: str = ""  # what more a reader of the notices may do with the component

    def summary(self):
        """What the link took in from the package, in words."""
        objects = sorted(Path(part.path).name for part in self.parts if not part.member)
        members = {}
        for part in self.parts:
            if part.member:
                members.setdefault(Path(part.path).name, set()).add(part.member)
        pieces = objects + [
            f"{len(names)} member{'s' if len(names) > 1 else ''} of {archive}"
            for archive, names in sorted(members.items())
        ]
        return ", ".join(pieces[:-1]) + " and " + pieces[-1] if len(pieces) > 1 else pieces[0]


def wrap(text, indent=""):
    return textwrap.wrap(text, WIDTH, initial_indent=indent, subsequent_indent=indent)


def texts_of(components):
    """The texts that the components' licenses ask to go with the program, each (title, text):
    license files carried whole once for all the packages that share them, the paragraphs that
    name a part, and the texts that license files only point to."""
    found = []
    whole = {}
    for component in components:
        package = component.package
        if component.named:
            text = Path(package.license_files[0]).read_text()
            title = f"{package.name}: the paragraphs of its copyright file that name what it gave"
            found.append((title, named_paragraphs(text, component.named)))
            continue
        for license_file in package.license_files:
            whole.setdefault(os.path.realpath(license_file), []).append(package.name)
        found += component.pointed_to
    files = [
        (f"The copyright file of {' and '.join(names)}", Path(license_file).read_text())
        for license_file, names in whole.items()
    ]
    # Each text once, though several packages' licenses ask for it.
    return list(dict(files + found).items())


# Where the licenses of libraries that could not be traced to a package are usually found.
UNTRACED_LICENSES = (
    "Their licenses are usually found with the packages of the compiler and the C library that"
    " the build took them from: on Debian and Ubuntu in /usr/share/doc/PACKAGE/copyright, on"
    " Fedora and Arch Linux in /usr/share/licenses/PACKAGE, and in the COPYING files of their"
    " sources. GCC's libraries (libstdc++, libgcc) are under the GPL 3.0 with the GCC Runtime"
    " Library Exception; the GNU C Library is under the LGPL 2.1, which asks whoever passes the"
    " program on to pass its source on with it, or a written offer of it."
)


def write(components, version, how, license_place, untraced=()):
    """The notices: `how` says how the program holds what follows, `license_place` where its own
    license stands; `untraced` names the files of libraries that it holds parts of and that
    could not be traced to a package, which the notices name, and say where such licenses are."""
    lines = [f"{OURS} {version}: what it holds besides its own code", ""]
    lines += wrap(
        f"{OURS} is the work of the {OURS} developers, given under the MIT license, whose text"
        f" {license_place}. {how}"
    )
    for component in components:
        package = component.package
        lines += [
            "",
            f"Component: {package.name}",
            f"Version: {package.version}",
            f"License: {component.license}",
            f"Package: {package.purl}",
            f"Source: {package.source} {package.source_version}",
        ]
        about = (
            f"From the package {package.name} {package.version}, built from the source package"
            f" {package.source} {package.source_version}, the build took in"
            f" {component.summary()}."
        )
        lines += wrap(" ".join(filter(None, (about, component.about))), " ")
    if untraced:
        lines += ["", "Not traced:", *(f" {path}" for path in untraced)]
        lines += wrap(
            "The program holds parts of these libraries too, which the build could not trace to"
            " a package of the machine that built it, or whose package gives no license that it"
            f" could read; so their notices are not here. {UNTRACED_LICENSES}",
            " ",
        )
    for title, text in texts_of(components):
        lines += ["", "", f"=== {title} ===", "", text.strip()]
    return "\n".join(lines) + "\n"


def read(notices):
    """The components that notices name, by name, each with its fields (Version, License...)."""
    head = TEXT_HEADING.split(notices, 1)[0]
    found = {}
    for block in head.split("\n\n"):
        fields = dict(re.findall(r"^([A-Z][a-z]+): (.*)$", block, re.M))
        if "Component" in fields:
            found[fields["Component"]] = fields
    return found


def texts(notices):
    """The texts that the notices carry, by their titles."""
    pieces = TEXT_HEADING.split(notices)[1:]
    return {title: text.strip() for title, text in zip(pieces[::2], pieces[1::2])}


def page_notices(page):
    """The notices that the browser page carries, in the comment right after its encoding, which
    opens its head."""
    found = re.search(r'<head>\n<meta charset="utf-8">\n<!--\n(.*?)\n-->', page, re.S)
    if not found:
        raise ValueError("the page has no comment of notices after its encoding")
    return found[1]
