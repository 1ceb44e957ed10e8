#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Writes the notices of what a build of bucket-puzzle holds besides its own code, and its
copyright file in Debian's format; reads notices back for the bill of materials and the tests.

What a toolchain links into the program is small and known: packaging/notices/TOOLCHAIN.json
names its components, each with its SPDX license, the files of a link that it covers, the texts
that its license asks to go with the program, which packaging/notices/texts/ holds, and what
more its license lets a reader do, where it says so ("about"). The notices name each component
that the linker's map says the link took files of, with those files, and carry its texts. A
component's version and package URL are those of the Debian package that holds its first file,
where dpkg knows one. A file that no component covers stops the build with a message that names
it, where the notices were asked for; where the build writes them of its own accord, they name
it without a license, and the build warns.

The notices are paragraphs: a heading paragraph, one paragraph of fields for each component
(Component, Version, License, Package, Files) followed by lines indented by a space, then the
texts, each under a line "=== title ===".

Subcommands (each says more with --help):
  static    the notices of a statically linked program, from GNU ld's map of its link
  page      the notices of the browser page, from wasm-ld's map of its link
  dynamic   the notices of a dynamically linked program, which holds nothing to give notice of
  copyright the program's copyright file in Debian's format, which says how it is linked"""

import argparse
import fnmatch
import json
import os
import re
import subprocess
import sys
import textwrap
from pathlib import Path
from urllib.parse import quote

import targets

OURS = targets.NAME
WIDTH = 78
TEXT_HEADING = re.compile(r"^=== (.*) ===$", re.M)
HERE = Path(__file__).resolve().parent
TOOLCHAINS = HERE / "notices"
# What to do when a file of the link is not covered.
REMEDY = (
    "Build with the toolchain's own libraries, name the file's component in"
    " packaging/notices/, or, for a build that is not passed on, configure with"
    " -DBUCKET_PUZZLE_NOTICES=OFF."
)


class Uncovered(Exception):
    """Something the program holds that the toolchain's notices do not cover."""


def run(*command):
    """What `command` writes, or None where it fails or is missing."""
    try:
        done = subprocess.run(command, capture_output=True, text=True)
    except OSError:
        return None
    return done.stdout if done.returncode == 0 else None


# ---- What the link took in ----------------------------------------------------------------


def taken_in(map_text, build):
    """The files that a linker's map, GNU ld's or wasm-ld's, says the link took anything from,
    by their real paths, but those of the build itself: the linker names them by paths relative
    to where it runs, or inside the build tree."""
    named = re.findall(r"^(\S+\.a)\([^()\s]+\)$", map_text, re.M)  # GNU ld's archive members
    named += re.findall(r"^LOAD (\S+\.o(?:bj)?)$", map_text, re.M)  # GNU ld's object files
    named += re.findall(r"\s(/\S+?)(?:\([^()\s]+\))?:\(", map_text)  # wasm-ld's inputs
    return sorted(
        {
            os.path.realpath(path)
            for path in named
            if os.path.isabs(path) and not Path(os.path.realpath(path)).is_relative_to(build)
        }
    )


def windows_imports(program, objdump):
    """The DLLs that a Windows program imports, as its import table names them."""
    table = run(objdump, "--private-headers", str(program))
    if table is None:
        raise Uncovered(f"{objdump} cannot read the import table of {program}")
    return sorted(set(re.findall(r"DLL Name: (\S+)", table)))


# ---- The toolchain's notices --------------------------------------------------------------


def toolchain(name):
    """A toolchain's notices, as packaging/notices/ gives them."""
    return json.loads((TOOLCHAINS / f"{name}.json").read_text())


def covered(components, files):
    """The files of a link by the component that covers each, in the components' order, and
    the files that none covers."""
    by_component = {component["name"]: [] for component in components}
    left = []
    for path in files:
        covering = [
            component["name"]
            for component in components
            if any(fnmatch.fnmatchcase(Path(path).name, name) for name in component["files"])
        ]
        (by_component[covering[0]] if covering else left).append(path)
    return {name: paths for name, paths in by_component.items() if paths}, left


def package_of(path):
    """The version and package URL of the Debian package that holds `path`, or empty strings
    where dpkg is missing or knows no package of it."""
    found = run("dpkg-query", "--search", path)
    if not found:
        return "", ""
    name = found.split(":")[0].split(",")[0].strip()
    fields = run("dpkg-query", "--show", "--showformat=${Version}\t${Architecture}", name)
    if not fields:
        return "", ""
    version, architecture = fields.split("\t")
    return version, f"pkg:deb/debian/{name}@{quote(version, safe='')}?arch={architecture}"


def wrap(text, indent=""):
    return textwrap.wrap(text, WIDTH, initial_indent=indent, subsequent_indent=indent)


def write(chain, files, version, how, license_place, windows=()):
    """The notices of a program whose link took in `files`, by the toolchain `chain`: `how` says
    how the program holds what follows, `license_place` where its own license stands; `windows`
    names the DLLs of Windows that it imports. Gives the notices and the files that no component
    covers, which they name without a license."""
    by_component, left = covered(chain["components"], files)
    left += [dll for dll in windows if dll not in chain.get("windows", ())]
    lines = [f"{OURS} {version}: what it holds besides its own code", ""]
    lines += wrap(
        f"{OURS} is the work of the {OURS} developers, given under the MIT license, whose text"
        f" {license_place}. {how}"
    )
    if windows:
        lines += [""] + wrap(
            "Besides, it uses these libraries of Windows, which it does not hold:"
            f" {', '.join(windows)}."
        )
    texts = []
    for component in chain["components"]:
        paths = by_component.get(component["name"])
        if not paths:
            continue
        package_version, purl = package_of(paths[0])
        lines += ["", f"Component: {component['name']}"]
        lines += [f"Version: {package_version}"] if package_version else []
        lines += [f"License: {component['license']}"]
        lines += [f"Package: {purl}"] if purl else []
        lines += [f"Files: {' '.join(sorted({Path(path).name for path in paths}))}"]
        if "about" in component:
            source = targets.Release.read().file_name("source")
            lines += wrap(component["about"].format(ours=OURS, version=version, source=source), " ")
        texts += [name for name in component["texts"] if name not in texts]
    if left:
        lines += ["", "Not covered:", *(f" {path}" for path in left)]
        lines += wrap(
            "The program holds parts of these files too, or uses these libraries, which the"
            " notices of the toolchain that built it do not name; so their licenses are not"
            " here. Such a file's license is usually found with the package that installed it:"
            " on Debian and Ubuntu in /usr/share/doc/PACKAGE/copyright, on Fedora and Arch Linux"
            " in /usr/share/licenses/PACKAGE.",
            " ",
        )
    for name in texts:
        text = (TOOLCHAINS / "texts" / name).read_text()
        lines += ["", "", f"=== {chain['texts'][name]} ===", "", text.strip()]
    return "\n".join(lines) + "\n", left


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


def needed_libraries(program):
    """The shared libraries that a program names as needed, as readelf tells."""
    dynamic_section = run("readelf", "--dynamic", program)
    if dynamic_section is None:
        raise Uncovered(f"readelf cannot read {program}")
    return re.findall(r"\(NEEDED\).*\[(.*)\]", dynamic_section)


# ---- Notices read back --------------------------------------------------------------------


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


# ---- The subcommands ----------------------------------------------------------------------


def held(arguments, how, license_place, windows=()):
    """The notices of a link by its map; a file that no component covers stops them where
    `--uncovered stop` says so, and is otherwise named in them, with a warning."""
    files = taken_in(Path(arguments.map).read_text(), arguments.build)
    chain = toolchain(arguments.toolchain)
    text, left = write(chain, files, arguments.program_version, how, license_place, windows)
    if left and arguments.uncovered == "stop":
        raise Uncovered(f"the notices of {arguments.toolchain} cover no {left[0]}. {REMEDY}")
    if left:
        print(
            f"notices: warning: the program holds parts of files that the notices of"
            f" {arguments.toolchain} do not cover, which they name without licenses:"
            f" {', '.join(left)}",
            file=sys.stderr,
        )
    return text


def static(arguments):
    how = (
        "It is linked statically, and so holds parts of the libraries below, each with the files"
        " of its link that the linker's map of its build names; the texts that their licenses"
        " ask to go with it follow."
    )
    windows = ()
    if arguments.objdump:
        windows = windows_imports(arguments.program, arguments.objdump)
    return held(arguments, how, f"is in {arguments.license_file}", windows)


def page(arguments):
    how = (
        "This page holds, in its WebAssembly and its JavaScript, parts of Emscripten's runtime"
        " and libraries, whose files of its link the linker's map of its build names; the"
        " notices that their licenses ask to go with the page follow."
    )
    return held(arguments, how, "stands above")


def dynamic(arguments):
    how = f"It {dynamically(needed_libraries(arguments.program))}"
    return write(
        {"components": []}, [], arguments.program_version, how, f"is in {arguments.license_file}"
    )[0]


def commented(template, comment):
    """A copyright file in Debian's format with a Comment before its first Files paragraph."""
    anchor = "\n\nFiles: *"
    if anchor not in template:
        raise Uncovered(
            "packaging/debian/copyright has no paragraph `Files: *`, before which the build"
            " says how the program is linked: give it one"
        )
    text = "Comment: " + "\n ".join(textwrap.wrap(comment, 70)) + "\n"
    return template.replace(anchor, "\n" + text + anchor[1:], 1)


def copyright(arguments):
    """The program's copyright file in Debian's format, with how the program is linked."""
    template = (HERE / "debian" / "copyright").read_text()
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
            sub.add_argument("--toolchain", required=True, help="its notices in packaging/notices/")
            sub.add_argument(
                "--uncovered",
                choices=("stop", "note"),
                default="stop",
                help="stop at a file that the toolchain's notices do not cover (the default,"
                " where the notices were asked for), or name it in them, and warn",
            )
        if name in ("dynamic", "copyright"):
            sub.add_argument("program", help="the program, as the build made it")
        sub.add_argument("output")
        sub.add_argument("--program-version", required=True, help="bucket-puzzle's version")
        return sub

    sub = command("static", static, "the notices of a statically linked program")
    sub.add_argument("--license-file", required=True, help="the name of the license beside it")
    sub.add_argument("--crlf", action="store_true", help="end the lines as Windows expects")
    sub.add_argument("--program", help="the program, for a Windows one's import table")
    sub.add_argument("--objdump", help="the objdump that reads a Windows program's imports")
    command("page", page, "the notices of the browser page")
    sub = command("dynamic", dynamic, "the notices of a dynamically linked program")
    sub.add_argument("--license-file", required=True, help="the name of the license beside it")
    sub = command("copyright", copyright, "the program's copyright file in Debian's format")
    sub.add_argument("--linked", required=True, choices=("static", "static-pie", "dynamic"))
    arguments = parser.parse_args()
    try:
        text = arguments.function(arguments)
    except Uncovered as problem:
        sys.exit(f"notices: {problem}")
    newline = "\r\n" if getattr(arguments, "crlf", False) else "\n"
    Path(arguments.output).write_text(text, encoding="utf-8", newline=newline)


if __name__ == "__main__":
    main()
