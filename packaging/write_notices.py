#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Writes the notices of what a build of bucket-puzzle holds besides its own code, and its
copyright file in Debian's format.

What a program holds is what the linker's map of its link says the link took in: every object
file and archive member that the build did not make itself. Each is traced to the installed
package that holds its file (dpkg, rpm or pacman). A static program's notices carry the license
files of each such package whole, as Debian does beside every package. The browser page's carry,
of Emscripten's machine-readable copyright file, which is large, only the paragraphs that name
the source of a part, as Emscripten's tree gives it (see notices.py). A part that cannot be
traced stops the build with a message that names it and says what to do, where the notices were
asked for; where the build writes them of its own accord, a static program's notices say instead
which parts were not traced and where such licenses are usually found, and the build warns.

Subcommands (each says more with --help):
  static    the notices of a statically linked program, from GNU ld's map of its link
  page      the notices of the browser page, from wasm-ld's map of its link
  dynamic   the notices of a dynamically linked program, which holds nothing to give notice of
  copyright the program's copyright file in Debian's format, which says how it is linked"""

import argparse
import functools
import re
import shutil
import subprocess
import sys
import textwrap
from dataclasses import dataclass
from pathlib import Path
from urllib.parse import quote

import notices
import targets
from notices import OURS, Component, Package, Part, Untraceable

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

# The source files of Emscripten that its JavaScript in the page is written from.
EMSCRIPTEN_SCRIPTS = ("src/shell.js", "src/preamble.js", "src/postamble.js", "src/library.js")
SOURCE_SUFFIXES = (".c", ".cpp", ".cc", ".S", ".s")
# What to do when a part cannot be traced.
REMEDY = (
    "Build with the libraries of this system's own packages, or, for a build that is not passed"
    " on, configure with -DBUCKET_PUZZLE_NOTICES=OFF."
)


def run(*command):
    """What `command` writes, or None where it fails or is missing."""
    try:
        done = subprocess.run(command, capture_output=True, text=True)
    except OSError:
        return None
    return done.stdout if done.returncode == 0 else None


# ---- Where each part came from ------------------------------------------------------------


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


def _rpm(path, root=None):
    """The package that holds `path`, as rpm's database tells it: this machine's, or that of
    the system installed under `root`, which keeps it where Fedora's does."""
    rooted = ["--root", str(root), "--dbpath", "/var/lib/rpm"] if root else []
    found = run(
        "rpm", *rooted, "--query", "--file", "--queryformat=%{NAME}\t%{VERSION}-%{RELEASE}", path
    )
    if not found:
        return None
    name, version = found.strip().split("\t")
    licenses = tuple((run("rpm", *rooted, "--query", "--licensefiles", name) or "").split())
    purl = f"pkg:rpm/{name}@{quote(version, safe='')}"
    return Package(name, version, name, version, purl, licenses)


def _pacman(path, root=None):
    """The package that holds `path`, as pacman's database tells it: this machine's, or that of
    the system installed under `root`, where pacman names files by their paths under it."""
    top = Path(root or "/")
    rooted = ["--root", str(top), "--dbpath", str(top / "var/lib/pacman")] if root else []
    found = run("pacman", *rooted, "--query", "--owns", "--quiet", str(top / path.lstrip("/")))
    if not found:
        return None
    name = found.split()[0]
    installed = (run("pacman", *rooted, "--query", name) or "").split()
    if len(installed) != 2:
        raise Untraceable(f"pacman says {path} is in {name}, but cannot show {name}'s version")
    version = installed[1]
    licenses = tuple(
        sorted(
            f"/{license.relative_to(top)}"
            for license in (top / "usr/share/licenses" / name).glob("*")
        )
    )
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
    raise Untraceable(f"no package manager of this machine knows where {path} came from. {REMEDY}")


def trace(parts, build, owner_of=owner, untraced=None):
    """The components of the parts that the build did not make, by package. The linker names
    the build's own files by paths relative to where it runs, or inside the build tree. With a
    list for `untraced`, a part that cannot be traced goes there, with why, instead of stopping."""
    components = {}
    for part in sorted(parts, key=str):
        if not Path(part.path).is_absolute() or Path(part.path).is_relative_to(build):
            continue
        try:
            package = owner_of(part.path)
        except Untraceable as problem:
            if untraced is None:
                raise
            untraced.append((part, str(problem)))
            continue
        components.setdefault(package.name, Component(package)).parts.append(part)
    return [components[name] for name in sorted(components)]


def library_of(package):
    for expression, library in LIBRARIES.items():
        if re.fullmatch(expression, package.name):
            return library
    return None


def carried_whole(component, relinking):
    """The component with its license files carried whole: a machine-readable copyright file
    under every license its paragraphs name, another under what LIBRARIES knows of it."""
    package = component.package
    first = Path(package.license_files[0]).read_text(errors="replace")
    if len(package.license_files) == 1 and notices.machine_readable(first):
        named = notices.paragraphs(first)
        component.license = notices.spdx_of(p.license for p in named if "Files" in p.fields)
        return component
    library = library_of(package)
    if not library:
        raise Untraceable(
            f"{package.name}: its copyright file is not machine-readable, and LIBRARIES in"
            " packaging/write_notices.py gives no license for it: add the package there, with"
            " its license"
        )
    component.license = library.license
    if library.text:
        title, places = library.text
        text = next((Path(place).read_text() for place in places if Path(place).is_file()), None)
        if text is None:
            raise Untraceable(f"{package.name}: this machine holds no text of the {title}")
        component.pointed_to = [(title, text)]
    if library.relink:
        component.about = relinking
    return component


def carried_by_paragraph(component, sources_of):
    """The component with the paragraphs of its machine-readable copyright file that name the
    source of each of its parts; `sources_of(part)` gives a part's source files."""
    package = component.package
    text = Path(package.license_files[0]).read_text(errors="replace")
    if len(package.license_files) != 1 or not notices.machine_readable(text):
        raise Untraceable(f"{package.name}: its copyright file is not machine-readable")
    file_paragraphs = notices.paragraphs(text)
    for part in component.parts:
        for source in sources_of(part):
            named = notices.naming(file_paragraphs, source)
            if not named:
                raise Untraceable(
                    f"{part}: no paragraph of {package.license_files[0]} names its source"
                    f" {source}. {REMEDY}"
                )
            for index, patterns in named.items():
                component.named.setdefault(index, set()).update(patterns)
    component.license = notices.spdx_of(file_paragraphs[i].license for i in component.named)
    return component


def relinking(version):
    source = targets.Release.read().file_name("source")
    return (
        "The GNU Lesser General Public License lets you change the library and relink the"
        " program with it. The program's complete source is the source that it was built from:"
        f" that of {OURS} {version}, which a release of {OURS} holds as {source}, its SHA-256 in"
        " the release's SHA256SUMS, or a changed copy of it. Whoever passes the program on"
        " must pass that source, or a written offer of it, on with it. Build it as its README"
        " says, on a system whose static C library (libc.a) is your changed one, and the"
        " program is linked with that. The library's own source is the source package named"
        " here, which on Debian `apt-get source` fetches by that name and version."
    )


def dynamically(libraries):
    """How a program linked dynamically with `libraries` holds nothing to give notice of."""
    named = (
        ", ".join(libraries[:-1]) + " and " + libraries[-1] if len(libraries) > 1 else libraries[0]
    )
    return (
        f"is linked dynamically with {named}, which the system provides. It holds"
        " none of their code but the C library's start-up files and the inline code of the C++"
        " library's headers, which those libraries' licenses leave free of any condition (the"
        " GCC Runtime Library Exception, the LLVM exception, and the C library's own exception"
        " for its start-up files); so it has nothing to give notice of."
    )


# ---- The subcommands ----------------------------------------------------------------------


def carried_or_untraced(components, carry, untraced):
    """The components carried by `carry`; with a list for `untraced`, the parts of a component
    that cannot be carried go there instead of stopping, and a warning names their files, which
    the notices then name too. Gives the components carried and those files."""
    carried = []
    for component in components:
        try:
            carried.append(carry(component))
        except Untraceable as problem:
            if untraced is None:
                raise
            untraced += [(part, str(problem)) for part in component.parts]
    libraries = sorted({part.path for part, _ in untraced or ()})
    if libraries:
        print(
            f"write_notices: warning: the program holds parts of libraries that the build could"
            f" not trace to a package, whose notices name them without their licenses:"
            f" {', '.join(libraries)} ({untraced[0][1]})",
            file=sys.stderr,
        )
    return carried, libraries


def untraced_list(arguments):
    """Where parts that cannot be traced go: nowhere, to stop, or a list, to name them."""
    return None if arguments.untraced == "stop" else []


def static(arguments):
    parts = notices.gnu_ld_parts(Path(arguments.map).read_text())
    untraced = untraced_list(arguments)
    components = trace(parts, arguments.build, untraced=untraced)
    version = arguments.program_version
    how = (
        "It is linked statically, and so holds parts of the libraries below, as the linker's"
        " map of its build names them. Each is given with the package it came from on the"
        " machine that built it, and the license files of that package follow, whole."
    )
    carried, libraries = carried_or_untraced(
        components, lambda component: carried_whole(component, relinking(version)), untraced
    )
    return notices.write(carried, version, how, f"is in {arguments.license_file}", libraries)


def emscripten_sources(root):
    """The source files of Emscripten's system libraries, by the names of their objects."""
    found = {}
    for path in sorted((Path(root) / "system" / "lib").rglob("*")):
        if path.suffix in SOURCE_SUFFIXES:
            found.setdefault(path.stem + ".o", []).append(str(path.relative_to(root)))
    return found


def page(arguments):
    root = Path(arguments.emscripten)
    parts = notices.wasm_ld_parts(Path(arguments.map).read_text())
    # The page's JavaScript is Emscripten's too, written from its scripts.
    parts |= {Part(str(root / script)) for script in EMSCRIPTEN_SCRIPTS}
    objects = emscripten_sources(root)

    def sources_of(part):
        """A part's sources, as paths in Emscripten's tree: an archive member's by its name, a
        plain file's its own."""
        if part.member:
            found = objects.get(part.member)
        elif Path(part.path).is_relative_to(root):
            found = [str(Path(part.path).relative_to(root))]
        else:
            found = None
        if not found:
            raise Untraceable(f"{part}: Emscripten's tree holds no source of it. {REMEDY}")
        return found

    untraced = untraced_list(arguments)
    components = trace(parts, arguments.build, untraced=untraced)
    how = (
        "This page holds, in its WebAssembly and its JavaScript, parts of Emscripten's runtime"
        " and libraries, as the linker's map of its build names them; the notices that their"
        " licenses ask to go with the page follow."
    )
    carried, libraries = carried_or_untraced(
        components, lambda component: carried_by_paragraph(component, sources_of), untraced
    )
    return notices.write(carried, arguments.program_version, how, "stands above", libraries)


def needed_libraries(program):
    """The shared libraries that a program names as needed, as readelf tells."""
    dynamic_section = run("readelf", "--dynamic", program)
    if dynamic_section is None:
        raise Untraceable(f"readelf cannot read {program}")
    return re.findall(r"\(NEEDED\).*\[(.*)\]", dynamic_section)


def dynamic(arguments):
    how = f"It {dynamically(needed_libraries(arguments.program))}"
    return notices.write([], arguments.program_version, how, f"is in {arguments.license_file}")


def commented(template, comment):
    """A copyright file in Debian's format with a Comment before its first Files paragraph."""
    anchor = "\n\nFiles: *"
    if anchor not in template:
        raise Untraceable(
            "packaging/debian/copyright has no paragraph `Files: *`, before which the build"
            " says how the program is linked: give it one"
        )
    text = "Comment: " + "\n ".join(textwrap.wrap(comment, 70)) + "\n"
    return template.replace(anchor, "\n" + text + anchor[1:], 1)


def copyright(arguments):
    """The program's copyright file in Debian's format, with how the program is linked."""
    template = (Path(__file__).resolve().parent / "debian" / "copyright").read_text()
    ours = f"{OURS} {arguments.program_version}"
    if arguments.linked == "dynamic":
        how = f"{ours} {dynamically(needed_libraries(arguments.program))}"
    else:
        how = (
            f"{ours} is linked statically, and so holds parts of the libraries that NOTICES,"
            " beside this file, names with their versions and licenses."
        )
    return commented(template, how)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)

    def command(name, function, what):
        sub = commands.add_parser(name, help=what, description=what)
        sub.set_defaults(function=function)
        if name in ("static", "page"):
            sub.add_argument("map", help="the linker's map of the link")
            sub.add_argument("--build", required=True, help="the build tree, which is ours")
        if name in ("dynamic", "copyright"):
            sub.add_argument("program", help="the program, as the build made it")
        sub.add_argument("output")
        sub.add_argument("--program-version", required=True, help="bucket-puzzle's version")
        return sub

    untraced_help = (
        "stop at a library that cannot be traced to a package (the default, where the notices"
        " were asked for), or name it in the notices with where its license usually is, and warn"
    )
    sub = command("static", static, "the notices of a statically linked program")
    sub.add_argument("--license-file", required=True, help="the name of the license beside it")
    sub.add_argument("--crlf", action="store_true", help="end the lines as Windows expects")
    sub.add_argument("--untraced", choices=("stop", "note"), default="stop", help=untraced_help)
    sub = command("page", page, "the notices of the browser page")
    sub.add_argument("--emscripten", required=True, help="Emscripten's root folder")
    sub.add_argument("--untraced", choices=("stop", "note"), default="stop", help=untraced_help)
    sub = command("dynamic", dynamic, "the notices of a dynamically linked program")
    sub.add_argument("--license-file", required=True, help="the name of the license beside it")
    sub = command("copyright", copyright, "the program's copyright file in Debian's format")
    sub.add_argument("--linked", required=True, choices=("static", "static-pie", "dynamic"))
    arguments = parser.parse_args()
    try:
        text = arguments.function(arguments)
    except Untraceable as problem:
        sys.exit(f"write_notices: {problem}")
    newline = "\r\n" if getattr(arguments, "crlf", False) else "\n"
    Path(arguments.output).write_text(text, encoding="utf-8", newline=newline)


if __name__ == "__main__":
    main()
