#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Writes the notices of what a build of bucket-puzzle holds besides its own code, and reads them
back for the bill of materials and the tests.

What a program holds is what the linker's map of its link says the link took in: every object
file and archive member that the build did not make itself. Each is traced to the installed
package that holds its file (dpkg, rpm or pacman), and that package's copyright file says which
notices go with it. Where the file is machine-readable (Debian's copyright format 1.0), the
part's source file, as its debugging information or, for the page, Emscripten's tree gives it,
is matched to the paragraphs whose Files name it, and the notices carry those paragraphs'
copyright lines and license texts; where it is not, they carry the whole file, as Debian does
beside every package. A part that cannot be traced to a paragraph stops the build with a message
that names it.

Subcommands (each says more with --help):
  static    the notices of a statically linked program, from GNU ld's map of its link
  page      the notices of the browser page, from wasm-ld's map of its link
  dynamic   the notices of a dynamically linked program, which holds nothing to give notice of
  copyright the program's copyright file in Debian's format, which says how it is linked

The notices are paragraphs: a heading paragraph, one paragraph of fields for each component
(Component, Version, License as an SPDX expression, Package as a package URL, Source) followed
by lines indented by a space, then the texts, each under a line "=== title ===". read() gives
the components back, and page_notices() takes the notices out of the page."""

import argparse
import functools
import os
import re
import shutil
import subprocess
import sys
import textwrap
from dataclasses import dataclass, field
from pathlib import Path
from urllib.parse import quote

OURS = "bucket-puzzle"
WIDTH = 78
TEXT_HEADING = re.compile(r"^=== (.*) ===$", re.M)

# Where the license texts that copyright files point to are kept, on Debian first.
LGPL_TEXTS = (
    "/usr/share/common-licenses/LGPL-2.1",
    "/usr/share/licenses/glibc/COPYING.LIB",
    "/usr/share/licenses/spdx/LGPL-2.1-or-later.txt",
)


@dataclass(frozen=True)
class Library:
    """What is known of a library whose copyright file is not machine-readable: its license as
    an SPDX expression, and the text of a license that must go with the program but that the
    copyright file only points to."""

    license: str
    text: tuple = ()  # (title, paths where the text may be)
    relink: bool = False  # whether a user may relink the program with a changed library


GCC = Library("GPL-3.0-or-later WITH GCC-exception-3.1")
# By the name of the package that holds the library, on Debian (cross builds too), Fedora and
# Arch Linux.
LIBRARIES = {
    r"libc6-dev(-\w+-cross)?|glibc(-static)?": Library(
        "LGPL-2.1-or-later",
        ("GNU Lesser General Public License, version 2.1", LGPL_TEXTS),
        relink=True,
    ),
    r"lib(stdc\+\+|gcc)-\d+-dev(-\w+-cross)?|libstdc\+\+-static|gcc(-libs)?": GCC,
    r"g(cc|\+\+)-mingw-w64-[\w-]+": GCC,
}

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

# The source files of Emscripten that its JavaScript in the page is written from.
EMSCRIPTEN_SCRIPTS = ("src/shell.js", "src/preamble.js", "src/postamble.js", "src/library.js")
SOURCE_SUFFIXES = (".c", ".cpp", ".cc", ".S", ".s")


class Untraceable(Exception):
    """A part of the link that no notice can be found for."""


def run(*command):
    """What `command` writes, or None where it fails or is missing."""
    try:
        done = subprocess.run(command, capture_output=True, text=True)
    except OSError:
        return None
    return done.stdout if done.returncode == 0 else None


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


# ---- Where each part came from ------------------------------------------------------------


@dataclass(frozen=True)
class Package:
    name: str
    version: str
    source: str
    source_version: str
    purl: str
    license_files: tuple  # the copyright file, or the license files, that the package installs

    @functools.cached_property
    def machine_readable(self):
        first = Path(self.license_files[0]).read_text(errors="replace")
        return len(self.license_files) == 1 and first.startswith("Format: ")


def _dpkg(path):
    found = run("dpkg-query", "--search", path)
    if not found:
        return None
    name = found.split(":")[0].split(",")[0].strip()
    fields = run(
        "dpkg-query",
        "--show",
        "--showformat=${Version}\t${Architecture}\t${source:Package}\t${source:Version}",
        name,
    )
    if fields is None:
        raise Untraceable(f"dpkg-query says {path} is in {name}, but cannot show {name}")
    version, architecture, source, source_version = fields.split("\t")
    purl = f"pkg:deb/debian/{name}@{quote(version, safe='')}?arch={architecture}"
    copyright_file = f"/usr/share/doc/{name}/copyright"
    return Package(name, version, source, source_version, purl, (copyright_file,))


def _rpm(path):
    found = run("rpm", "--query", "--file", "--queryformat=%{NAME}\t%{VERSION}-%{RELEASE}", path)
    if not found:
        return None
    name, version = found.strip().split("\t")
    licenses = tuple((run("rpm", "--query", "--licensefiles", name) or "").split())
    purl = f"pkg:rpm/{name}@{quote(version, safe='')}"
    return Package(name, version, name, version, purl, licenses)


def _pacman(path):
    found = run("pacman", "--query", "--owns", "--quiet", path)
    if not found:
        return None
    name = found.split()[0]
    version = run("pacman", "--query", name).split()[1]
    licenses = tuple(sorted(str(path) for path in Path("/usr/share/licenses", name).glob("*")))
    purl = f"pkg:alpm/arch/{name}@{quote(version, safe='')}"
    return Package(name, version, name, version, purl, licenses)


@functools.lru_cache(maxsize=None)
def owner(path):
    """The installed package that holds `path`, as this machine's package manager tells it."""
    for tool, ask in (("dpkg-query", _dpkg), ("rpm", _rpm), ("pacman", _pacman)):
        if shutil.which(tool):
            package = ask(path)
            if package:
                missing = [name for name in package.license_files if not Path(name).is_file()]
                if not package.license_files or missing:
                    raise Untraceable(
                        f"the package {package.name} installs no {missing or 'license'}"
                    )
                return package
    raise Untraceable(f"no package manager of this machine knows where {path} came from")


# ---- Which paragraphs of a copyright file name a part --------------------------------------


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


@functools.lru_cache(maxsize=None)
def copyright_paragraphs(path):
    return paragraphs(Path(path).read_text())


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


def naming(paragraph, source):
    """The patterns of a Files paragraph that name `source`; a source that is not known is named
    only by a pattern that names every file."""
    if source is None:
        return [files for files in paragraph.files if files == "*"]
    return [files for files in paragraph.files if pattern(files).fullmatch(source)]


def dwarf_sources(archive_or_object, objdump):
    """The source file of each object in an archive (or of one object file) by its member name,
    as its debugging information names it; None for a member without it. A member with no code of
    its own but an import of a Windows DLL has "import" instead."""
    dump = run(objdump, "--section-headers", "--dwarf=info", "--dwarf-depth=1", archive_or_object)
    if dump is None:
        raise Untraceable(f"{objdump} cannot read {archive_or_object}")
    sources = {}
    for member, body in re.findall(
        r"^(\S+?):\s+file format \S+\n(.*?)(?=^\S+?:\s+file format|\Z)", dump, re.M | re.S
    ):
        name = re.search(r"DW_AT_name\s*:(?:.*:)?\s*(\S+)\s*$", body, re.M)
        if name:
            sources[member] = re.sub(r"^(\./)+", "", name[1])
        elif ".idata$" in body:
            sources[member] = "import"
        else:
            sources[member] = None
    return sources


@functools.lru_cache(maxsize=None)
def emscripten_sources(root):
    """The source files of Emscripten's system libraries, by the names of their objects."""
    found = {}
    for path in sorted((Path(root) / "system" / "lib").rglob("*")):
        if path.suffix in SOURCE_SUFFIXES:
            found.setdefault(path.stem + ".o", []).append(str(path.relative_to(root)))
    return found


# ---- The notices --------------------------------------------------------------------------


@dataclass
class Component:
    """The parts that came from one package, and the notices they need."""

    package: Package
    parts: list = field(default_factory=list)
    # For a machine-readable copyright file: each paragraph that names a part, by its index,
    # with the patterns that named one.
    naming: dict = field(default_factory=dict)

    def library(self):
        for expression, library in LIBRARIES.items():
            if re.fullmatch(expression, self.package.name):
                return library
        return None

    def spdx(self):
        if not self.package.machine_readable:
            library = self.library()
            if not library:
                raise Untraceable(
                    f"{self.package.name}: its copyright file is not machine-readable, and"
                    " notices.py's LIBRARIES gives no license for it"
                )
            return library.license
        file_paragraphs = copyright_paragraphs(self.package.license_files[0])
        licenses = sorted({file_paragraphs[index].license for index in self.naming})
        return " AND ".join(
            f"({spdx})" if " OR " in spdx else spdx for spdx in map(debian_to_spdx, licenses)
        )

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


def trace(parts, build, source_of):
    """The components of the parts that the build did not make, by package. The linker names
    the build's own files by paths relative to where it runs, or inside the build tree.
    `source_of(part, package)` gives a part's source files: None for one that has no name of its
    own."""
    components = {}
    for part in sorted(parts, key=str):
        if not Path(part.path).is_absolute() or Path(part.path).is_relative_to(build):
            continue
        package = owner(part.path)
        component = components.setdefault(package.name, Component(package))
        component.parts.append(part)
        if not package.machine_readable:
            continue
        file_paragraphs = copyright_paragraphs(package.license_files[0])
        sources = source_of(part, package)
        for source in sources:
            traced = False
            for index, paragraph in enumerate(file_paragraphs):
                patterns = naming(paragraph, source)
                if "Files" in paragraph.fields and patterns:
                    component.naming.setdefault(index, set()).update(patterns)
                    traced = True
            if not traced:
                raise Untraceable(
                    f"{part}: no paragraph of {package.license_files[0]} names its source"
                    f" {source or '(a file of its package with no name of its own)'}"
                )
    return [components[name] for name in sorted(components)]


def wrap(text, indent=""):
    return textwrap.wrap(text, WIDTH, initial_indent=indent, subsequent_indent=indent)


def texts_of(components):
    """The notices that the components' licenses ask to go with the program, each (title, text):
    a copyright file that is not machine-readable whole, once for all the packages that share
    it; of one that is, the paragraphs that name a part, and the texts of their licenses."""
    found = []
    whole = {}
    for component in components:
        package = component.package
        if package.machine_readable:
            found.append(named_paragraphs(component))
            continue
        for license_file in package.license_files:
            whole.setdefault(os.path.realpath(license_file), []).append(package.name)
        library = component.library()
        if library and library.text:
            title, places = library.text
            text = next(
                (Path(place).read_text() for place in places if Path(place).is_file()), None
            )
            if text is None:
                raise Untraceable(f"{package.name}: this machine holds no text of the {title}")
            found.append((title, text))
    files = [
        (f"The copyright file of {' and '.join(names)}", Path(license_file).read_text())
        for license_file, names in whole.items()
    ]
    # Each text once, though several packages' licenses ask for it.
    return list(dict(files + found).items())


def named_paragraphs(component):
    """The paragraphs of a package's machine-readable copyright file that name the parts it
    gave, with the patterns that named them, and the texts of their licenses."""
    package = component.package
    file_paragraphs = copyright_paragraphs(package.license_files[0])
    lines = []
    needed = set()
    for index in sorted(component.naming):
        paragraph = file_paragraphs[index]
        lines += [f"Files: {' '.join(sorted(component.naming[index]))}"]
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
            _, *text = licenses[name].value("License")
            lines += [f"License: {name}", *(f" {line}" for line in text), ""]
    title = f"{package.name}: the paragraphs of its copyright file that name what it gave"
    return title, "\n".join(lines)


def write_notices(components, version, how, license_place, relinking):
    """The notices: `license_place` says where the program's own license stands."""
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
            f"License: {component.spdx()}",
            f"Package: {package.purl}",
            f"Source: {package.source} {package.source_version}",
        ]
        about = (
            f"From the package {package.name} {package.version}, built from the source package"
            f" {package.source} {package.source_version}, the build took in"
            f" {component.summary()}."
        )
        library = component.library()
        if library and library.relink:
            about += " " + relinking
        lines += wrap(about, " ")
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
    """The notices that the browser page carries, in the comment that opens it."""
    found = re.match(r"<!DOCTYPE html>\n<!--\n(.*?)\n-->", page, re.S)
    if not found:
        raise ValueError("the page opens with no comment of notices")
    return found[1]


def relinking(version):
    source = f"{OURS}-{version}.tar.gz"
    return (
        "The GNU Lesser General Public License lets you change the library and relink the"
        f" program with it. The program's complete source is {source}, released beside the"
        " program, whose SHA-256 the release's SHA256SUMS gives; whoever passes the program on"
        " must pass that source, or a written offer of it, on with it. Build it as its README"
        " says, on a system whose static C library (libc.a) is your changed one, and the"
        " program is linked with that. The library's own source is the source package named"
        " here, which on Debian `apt-get source` fetches by that name and version."
    )


DYNAMIC = (
    "is linked dynamically with the GNU C Library (libc.so.6) and the GNU C++ Library"
    " (libstdc++.so.6), which the system provides. It holds none of their code but their"
    " start-up files and the inline code of the C++ library's headers, which the GCC Runtime"
    " Library Exception and the C library's own exception for its start-up files leave free of"
    " any condition; so it has nothing to give notice of."
)


def static(arguments):
    parts = gnu_ld_parts(Path(arguments.map).read_text())
    archives = {}

    def source_of(part, package):
        if not part.member:
            return [dwarf_sources(part.path, arguments.objdump).get(Path(part.path).name)]
        if part.path not in archives:
            archives[part.path] = dwarf_sources(part.path, arguments.objdump)
        found = archives[part.path].get(part.member)
        if found == "import":
            # An import of a Windows DLL, which the package makes from its list of the DLL's
            # functions: that list has no name here, so only a paragraph of every file names it.
            return [None]
        if found is None:
            raise Untraceable(f"{part}: its debugging information names no source file")
        return [found]

    how = (
        "It is linked statically, and so holds parts of the libraries below, as the linker's"
        " map of its build names them. Each is given with the package it came from on the"
        " machine that built it, and the notices that its license asks to go with the program"
        " follow them."
    )
    return write_notices(
        trace(parts, arguments.build, source_of),
        arguments.version,
        how,
        f"is in {arguments.license_file}",
        relinking(arguments.version),
    )


def page(arguments):
    root = Path(arguments.emscripten)
    parts = wasm_ld_parts(Path(arguments.map).read_text())
    # The page's JavaScript is Emscripten's too, written from its scripts.
    parts |= {Part(str(root / script)) for script in EMSCRIPTEN_SCRIPTS}

    def source_of(part, package):
        if not part.member:
            return [str(Path(part.path).relative_to(root))]
        found = emscripten_sources(root).get(part.member)
        if not found:
            raise Untraceable(f"{part}: Emscripten's tree holds no source of that name")
        return found

    how = (
        "This page holds, in its WebAssembly and its JavaScript, parts of Emscripten's runtime"
        " and libraries, as the linker's map of its build names them; the notices that their"
        " licenses ask to go with the page follow."
    )
    return write_notices(
        trace(parts, arguments.build, source_of), arguments.version, how, "stands above", ""
    )


def dynamic(arguments):
    license_place = f"is in {arguments.license_file}"
    return write_notices([], arguments.version, f"It {DYNAMIC}", license_place, "")


def copyright(arguments):
    """The program's copyright file in Debian's format, with how the program is linked."""
    ours = Path(__file__).resolve().parent / "debian" / "copyright"
    if arguments.linked == "dynamic":
        how = f"{OURS} {arguments.version} {DYNAMIC}"
    else:
        how = (
            f"{OURS} {arguments.version} is linked statically, and so holds parts of the"
            " libraries that NOTICES, beside this file, names with their versions and licenses."
        )
    comment = "Comment: " + "\n ".join(textwrap.wrap(how, 70)) + "\n"
    return ours.read_text().replace("\n\nFiles: *", "\n" + comment + "\nFiles: *", 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)

    def command(name, function, what):
        sub = commands.add_parser(name, help=what, description=what)
        sub.set_defaults(function=function)
        if name in ("static", "page"):
            sub.add_argument("map", help="the linker's map of the link")
            sub.add_argument("--build", required=True, help="the build tree, which is ours")
        sub.add_argument("output")
        sub.add_argument("--version", required=True, help="bucket-puzzle's version")
        return sub

    sub = command("static", static, "the notices of a statically linked program")
    sub.add_argument("--objdump", required=True, help="the objdump of the program's toolchain")
    sub.add_argument("--license-file", required=True, help="the name of the license beside it")
    sub.add_argument("--crlf", action="store_true", help="end the lines as Windows expects")
    sub = command("page", page, "the notices of the browser page")
    sub.add_argument("--emscripten", required=True, help="Emscripten's root folder")
    sub = command("dynamic", dynamic, "the notices of a dynamically linked program")
    sub.add_argument("--license-file", required=True, help="the name of the license beside it")
    sub = command("copyright", copyright, "the program's copyright file in Debian's format")
    sub.add_argument("--linked", required=True, choices=("static", "dynamic"))
    arguments = parser.parse_args()
    try:
        text = arguments.function(arguments)
    except Untraceable as problem:
        sys.exit(f"notices: {problem}")
    newline = "\r\n" if getattr(arguments, "crlf", False) else "\n"
    Path(arguments.output).write_text(text, encoding="utf-8", newline=newline)


if __name__ == "__main__":
    main()
