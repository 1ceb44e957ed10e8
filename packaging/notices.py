#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Writes the notices of what a build of bucket-puzzle holds besides its own code: each library
that the link puts into the program (or, for the browser page, into its WebAssembly and
JavaScript), with the version and the package that this machine's package manager gives for it,
its license as an SPDX expression, and the license's text where the license asks for it to go
with the program.

Usage: notices.py OUTPUT --version VERSION --linked static|dynamic --compiler CXX [--copyright]
                                                                              [--crlf]
       notices.py OUTPUT --version VERSION --web EMSCRIPTEN_ROOT
With --copyright, OUTPUT is the copyright file that Debian's format asks for (machine-readable,
1.0), which says besides the program's own license how it is linked: a program linked
dynamically holds no library code to give notice of, one linked statically has its notices in a
file of their own beside it.

Each component is a paragraph of fields, Component, Version, License, Package (a package URL)
and Source, followed by lines indented by a space; the release's bill of materials reads them."""

import argparse
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path
from urllib.parse import quote

OURS = "bucket-puzzle"
# Where the licenses that the build machine holds keep their texts, on Debian first.
LGPL_TEXTS = (
    "/usr/share/common-licenses/LGPL-2.1",
    "/usr/share/licenses/glibc/COPYING.LIB",
    "/usr/share/licenses/spdx/LGPL-2.1-or-later.txt",
)
GCC_EXCEPTION = (
    "The GCC Runtime Library Exception lets a program compiled with GCC hold these parts of the"
    " library under terms of the program's own choice, with no condition on how it is passed on."
)
LLVM_EXCEPTION = (
    "The LLVM Exception lets a program hold portions of the library that its compilation embeds"
    " without the conditions of sections 4(a), 4(b) and 4(d) of the Apache License, so no copy of"
    " the license need go with it."
)


def run(*command):
    found = subprocess.run(command, capture_output=True, text=True)
    return found.stdout.strip() if found.returncode == 0 else None


def owner(path):
    """(package, version, architecture, source, source version, package URL) of the installed
    package that holds `path`, as dpkg, rpm or pacman tells it; None where none does."""
    path = os.path.realpath(path)
    if shutil.which("dpkg-query"):
        found = run("dpkg-query", "--search", path)
        if found:
            package = found.split(":")[0]
            fields = run(
                "dpkg-query",
                "--show",
                "--showformat=${Version}\t${Architecture}\t${source:Package}\t${source:Version}",
                package,
            ).split("\t")
            version, architecture = fields[0], fields[1]
            purl = f"pkg:deb/debian/{package}@{quote(version, safe='')}?arch={architecture}"
            return package, version, architecture, fields[2], fields[3], purl
    if shutil.which("rpm"):
        found = run(
            "rpm",
            "--query",
            "--file",
            "--queryformat=%{NAME}\t%{VERSION}-%{RELEASE}" "\t%{ARCH}\t%{SOURCERPM}",
            path,
        )
        if found:
            package, version, architecture, source = found.split("\t")
            purl = f"pkg:rpm/{package}@{quote(version, safe='')}?arch={architecture}"
            return package, version, architecture, source, version, purl
    if shutil.which("pacman"):
        found = run("pacman", "--query", "--owns", "--quiet", path)
        if found:
            package = found.split()[0]
            version = run("pacman", "--query", package).split()[1]
            purl = f"pkg:alpm/arch/{package}@{quote(version, safe='')}"
            return package, version, "", package, version, purl
    return None


def dep5_license(copyright_file, name):
    """The text of license `name` in a Debian copyright file, from the paragraph that gives it."""
    for paragraph in Path(copyright_file).read_text().split("\n\n"):
        lines = paragraph.split("\n")
        for index, line in enumerate(lines):
            if line.lower() == f"license: {name}".lower() and index + 1 < len(lines):
                body = []
                for text in lines[index + 1 :]:
                    if not text.startswith(" "):
                        break
                    body.append("" if text.strip() == "." else text[1:])
                if body:
                    return "\n".join(body)
    sys.exit(f"notices: {copyright_file} gives no text of the {name} license")


def dep5_copyright(copyright_file, files):
    """The Copyright field of the paragraph for `files` in a Debian copyright file."""
    for paragraph in Path(copyright_file).read_text().split("\n\n"):
        match = re.search(r"^Files:\s*(.*?)\nCopyright:(.*?)\n(?=\S)", paragraph, re.S | re.M)
        if match and match.group(1).split() and match.group(1).split()[0] == files:
            return " ".join(match.group(2).split())
    sys.exit(f"notices: {copyright_file} has no paragraph for {files}")


def first_text(paths):
    for path in paths:
        if Path(path).is_file():
            return Path(path).read_text()
    return None


class Component:
    """One library that the program holds parts of. `subpath`, where given, is where it stands
    inside the package that holds `library`, for the package URL."""

    def __init__(
        self, name, license_expression, library, about, text=None, subpath=None, version=None
    ):
        self.name = name
        self.license = license_expression
        self.found = owner(library)
        if self.found and subpath:
            self.found = (*self.found[:5], f"{self.found[5]}#{subpath}")
        self.version = version  # its own, where the package's version is another
        self.about = about
        self.text = text  # (title, text) of a license that must go with the program

    def paragraph(self):
        if self.found:
            package, version, architecture, source, source_version, purl = self.found
            fields = [
                ("Component", self.name),
                ("Version", self.version or version),
                ("License", self.license),
                ("Package", purl),
                ("Source", f"{source} {source_version}"),
            ]
            origin = f"From the package {package} {version}, built from the source package"
            origin += f" {source} {source_version}."
        else:
            fields = [
                ("Component", self.name),
                ("Version", self.version or "unknown"),
                ("License", self.license),
            ]
            origin = "No package manager of this machine knows where it came from."
        lines = [f"{name}: {value}" for name, value in fields]
        about = " ".join([origin, *self.about])
        lines += [" " + line for line in wrap(about)]
        return "\n".join(lines)


def wrap(text, width=78):
    lines, line = [], ""
    for word in text.split():
        if line and len(line) + 1 + len(word) > width:
            lines.append(line)
            line = word
        else:
            line = f"{line} {word}" if line else word
    return lines + [line] if line else lines


def library(compiler, name):
    return run(compiler, f"-print-file-name={name}") or name


def gnu_components(compiler, version):
    """What a program linked statically against the GNU C and C++ libraries holds."""
    if "mingw32" in (run(compiler, "-dumpmachine") or ""):
        return windows_components(compiler)
    libc = library(compiler, "libc.a")
    lgpl = first_text(LGPL_TEXTS)
    glibc = Component(
        "GNU C Library (glibc)",
        "LGPL-2.1-or-later",
        libc,
        [
            f"{OURS} uses the GNU C Library, which is linked into it statically. The GNU Lesser"
            " General Public License lets you change the library and relink the program with",
            f"it: the program's complete source is the release's {OURS}-{version}.tar.gz; build",
            "it as its README says, on a system whose static C library (libc.a) is your changed",
            "one, and the program is linked with that. The library's own source is the source",
            "package named here, which on Debian `apt-get source` fetches by that name and",
            "version. The license's text follows below."
            if lgpl
            else "This machine holds no text of the license: see"
            " https://www.gnu.org/licenses/old-licenses/lgpl-2.1.txt.",
        ],
        ("GNU Lesser General Public License, version 2.1", lgpl) if lgpl else None,
    )
    return [glibc, *gcc_runtime(compiler)]


def gcc_runtime(compiler):
    return [
        Component(
            "GNU C++ Library (libstdc++)",
            "GPL-3.0-or-later WITH GCC-exception-3.1",
            library(compiler, "libstdc++.a"),
            [GCC_EXCEPTION],
        ),
        Component(
            "GCC runtime library (libgcc)",
            "GPL-3.0-or-later WITH GCC-exception-3.1",
            library(compiler, "libgcc.a"),
            [GCC_EXCEPTION],
        ),
    ]


def windows_components(compiler):
    """What a program linked statically with MinGW-w64 holds: its runtime, its threads and the
    GCC runtime."""
    runtime = library(compiler, "libmingwex.a")
    found = owner(runtime)
    copyright_file = f"/usr/share/doc/{found[0]}/copyright" if found else None
    texts = {}
    if copyright_file and Path(copyright_file).is_file():
        texts["zpl"] = (
            f"Zope Public License 2.1, as MinGW-w64's runtime is given under it; Copyright"
            f" {dep5_copyright(copyright_file, '*')}",
            dep5_license(copyright_file, "ZPL-2.1"),
        )
        texts["mit"] = (
            "MIT License, as MinGW-w64's winpthreads is given under it; Copyright"
            f" {dep5_copyright(copyright_file, 'mingw-w64-libraries/winpthreads/*')}",
            dep5_license(copyright_file, "expat"),
        )
    return [
        Component(
            "MinGW-w64 runtime",
            "ZPL-2.1",
            runtime,
            [
                "Parts of it are in the public domain, and a few under other permissive licenses,",
                "as the package's copyright file lists. The license's text follows below.",
            ],
            texts.get("zpl"),
        ),
        Component(
            "MinGW-w64 winpthreads",
            "MIT",
            library(compiler, "libwinpthread.a"),
            ["The license's text follows below."],
            texts.get("mit"),
        ),
        *gcc_runtime(compiler),
    ]


def web_components(root):
    """What the browser page holds of Emscripten: its JavaScript runtime and memory allocator,
    and the C and C++ libraries compiled into the WebAssembly."""
    emscripten = Path(root)
    compiler = emscripten / "emcc.py" if (emscripten / "emcc.py").exists() else emscripten / "emcc"
    found = owner(compiler)
    copyright_file = f"/usr/share/doc/{found[0]}/copyright" if found else None
    musl = emscripten / "system/lib/libc/musl"
    musl_text = (musl / "COPYRIGHT").read_text().split("-" * 70 + "\n")[1].strip()
    llvm = re.search(
        r"based on release (\S+?)\.?$",
        (emscripten / "system/lib/libcxx/readme.txt").read_text(),
        re.M,
    )
    llvm_release = llvm.group(1) if llvm else "unknown"
    emscripten_text = None
    if copyright_file and Path(copyright_file).is_file():
        emscripten_text = (
            f"MIT License, as Emscripten is given under it; Copyright"
            f" {dep5_copyright(copyright_file, '*')}",
            dep5_license(copyright_file, "Expat"),
        )
    version = (emscripten / "emscripten-version.txt").read_text().strip().strip('"')
    musl_version = (musl / "VERSION").read_text().strip()
    return [
        Component(
            "Emscripten runtime",
            "MIT OR NCSA",
            compiler,
            [
                f"Emscripten {version}: the page's JavaScript that loads and runs the program, and",
                "the memory allocator and system calls compiled into its WebAssembly. Of its two",
                "licenses this page takes the MIT license, whose text follows below.",
            ],
            emscripten_text,
            version=version,
        ),
        Component(
            "musl C library",
            "MIT",
            musl / "COPYRIGHT",
            [
                f"musl {musl_version}, as Emscripten {version} carries it.",
                "The license's text follows below.",
            ],
            ("MIT License, as musl is given under it", musl_text),
            subpath="system/lib/libc/musl",
            version=musl_version,
        ),
        Component(
            "LLVM libc++, libc++abi and compiler-rt",
            "Apache-2.0 WITH LLVM-exception",
            emscripten / "system/lib/libcxx/readme.txt",
            [f"LLVM {llvm_release}, as Emscripten {version} carries it.", LLVM_EXCEPTION],
            subpath="system/lib/libcxx",
            version=llvm_release,
        ),
    ]


def notices(version, components, how, license_place="see LICENSE"):
    parts = [
        f"{OURS} {version}: what it holds besides its own code",
        "",
        *wrap(
            f"{OURS} is the work of the {OURS} developers, given under the MIT license"
            f" ({license_place}). {how}"
            + (
                " Each component below names the package it came from on the machine that"
                " built it."
                if components
                else ""
            )
        ),
    ]
    for component in components:
        parts += ["", component.paragraph()]
    for component in components:
        if component.text:
            title, text = component.text
            parts += ["", "", *wrap(f"=== {title} ==="), "", text.strip()]
    return "\n".join(parts) + "\n"


DYNAMIC = (
    "is linked dynamically with the GNU C Library (libc.so.6) and the GNU C++ Library"
    " (libstdc++.so.6), which the system provides. It holds none of their code but their"
    " start-up files and the inline code of the C++ library's headers, which the GCC Runtime"
    " Library Exception and the C library's own exception for its start-up files leave free of"
    " any condition; so it has nothing to give notice of."
)


def debian_copyright(version, linked):
    """The copyright file of the program, in Debian's format: ours, with how the program is
    linked."""
    ours = Path(__file__).resolve().parent / "debian" / "copyright"
    if linked == "dynamic":
        how = f"{OURS} {version} {DYNAMIC}"
    else:
        how = (
            f"{OURS} {version} is linked statically, and so holds parts of the libraries that"
            " NOTICES, beside this file, names with their versions and licenses."
        )
    comment = "Comment: " + "\n ".join(wrap(how, 70)) + "\n"
    return ours.read_text().replace("\n\nFiles: *", "\n" + comment + "\nFiles: *", 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("output")
    parser.add_argument("--version", required=True)
    parser.add_argument("--linked", choices=("static", "dynamic"))
    parser.add_argument("--compiler")
    parser.add_argument("--web", metavar="EMSCRIPTEN_ROOT")
    parser.add_argument("--copyright", action="store_true")
    parser.add_argument(
        "--crlf", action="store_true", help="end the lines as Windows' editors expect them"
    )
    arguments = parser.parse_args()
    if arguments.copyright:
        text = debian_copyright(arguments.version, arguments.linked)
    elif arguments.web:
        text = notices(
            arguments.version,
            web_components(arguments.web),
            "This page holds, in its WebAssembly and JavaScript, parts of these.",
            license_place="its text stands above",
        )
    elif arguments.linked == "dynamic":
        text = notices(arguments.version, [], f"It {DYNAMIC}")
    else:
        text = notices(
            arguments.version,
            gnu_components(arguments.compiler, arguments.version),
            "It is linked statically, and so holds parts of these libraries.",
        )
    newline = "\r\n" if arguments.crlf else "\n"
    Path(arguments.output).write_text(text, encoding="utf-8", newline=newline)


if __name__ == "__main__":
    main()
