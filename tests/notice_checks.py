# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""The notices of what a program holds, checked against the linker's map of its link: each part
that the link took in traced to its package and its source, and the paragraphs of that package's
copyright file that the notices must carry for it."""

import fnmatch
import functools
import os
import re
import subprocess
import tempfile
from pathlib import Path

import notices as notices_format
from running import output
from shipped_files import debian_version


def link_parts(link_map):
    """The files that the linker's map says the link took in from outside the build, as (real
    path, archive member or ""): from GNU ld's list of archive members and loaded objects, or
    from where wasm-ld says each piece of its output comes from."""
    text = Path(link_map).read_text()
    if text.startswith("    Addr"):
        found = re.findall(r"\s(/\S+?)(?:\(([^()\s]+)\))?:\(", text)
    else:
        found = re.findall(r"^(/\S+\.a)\(([^()\s]+)\)$", text, re.M)
        found += [(path, "") for path in re.findall(r"^LOAD (/\S+\.o(?:bj)?)$", text, re.M)]
    return {(os.path.realpath(path), member) for path, member in found}


@functools.lru_cache(maxsize=None)
def package_of(path):
    return output("dpkg-query", "--search", path).split(":")[0]


def part_sources(path, member):
    """The source files that a part was compiled from: as its debugging information names it
    for an object of MinGW-w64, as Emscripten's tree holds it for one of Emscripten (by its
    name, which may stand more than once). An import of a Windows DLL has no file of its own
    and gives [None]."""
    with tempfile.NamedTemporaryFile() as copy:
        copy.write(
            subprocess.run(["ar", "p", path, member], check=True, capture_output=True).stdout
            if member
            else Path(path).read_bytes()
        )
        copy.flush()
        head = Path(copy.name).read_bytes()[:4]
        if head == b"\0asm":
            return emscripten_sources(Path(path).parents[4]).get(Path(member).stem, [])
        dump = output("x86_64-w64-mingw32-objdump", "-h", "--dwarf=info", copy.name)
    named = re.search(r"DW_AT_name\s*:(?:.*:)?\s*\./(\S+)\s*$", dump, re.M)
    if named:
        return [named[1]]
    assert ".idata$" in dump, f"{path}({member}) names no source and imports no DLL"
    return [None]


@functools.lru_cache(maxsize=None)
def emscripten_sources(root):
    """The C, C++ and assembly files of Emscripten's system libraries, by their names without
    the suffix, as Emscripten's tree under `root` holds them."""
    found = {}
    for path in (root / "system" / "lib").rglob("*"):
        if path.suffix in (".c", ".cpp", ".cc", ".s", ".S"):
            found.setdefault(path.stem, []).append(str(path.relative_to(root)))
    return found


def named_by(paragraph, source):
    """Whether a paragraph of a machine-readable copyright file names `source`: by a pattern,
    or, for a part with no file of its own, by the pattern of every file."""
    patterns = " ".join(paragraph.value("Files")).split()
    if source is None:
        return "*" in patterns
    return any(fnmatch.fnmatchcase(source, pattern) for pattern in patterns)


def carried(notices):
    """The paragraphs of copyright files that the notices carry, and the whole texts."""
    found = []
    for text in notices_format.texts(notices).values():
        found += notices_format.paragraphs(text)
    return found


def assert_notices_follow_the_link(test, notices, link_map):
    """The notices name each package that the link took parts of, with the version dpkg gives,
    and carry what each part needs: of a package whose copyright file is not machine-readable,
    the whole file; of one whose file is, each paragraph that names the part's source, with its
    copyright lines and its license. Returns the sources of the parts by package."""
    named = notices_format.read(notices)
    paragraphs = carried(notices)
    sources = {}
    for path, member in sorted(link_parts(link_map)):
        part = f"{path}({member})" if member else path
        package = package_of(path)
        test.assertIn(package, named, part)
        test.assertEqual(named[package]["Version"], debian_version(package), package)
        copyright_text = Path(f"/usr/share/doc/{package}/copyright").read_text()
        if not copyright_text.startswith("Format: "):
            test.assertIn(
                copyright_text.strip(), notices, f"{part}: the copyright file of {package}"
            )
            continue
        for source in part_sources(path, member):
            sources.setdefault(package, set()).add(source)
            needed = [
                paragraph
                for paragraph in notices_format.paragraphs(copyright_text)
                if "Files" in paragraph.fields and named_by(paragraph, source)
            ]
            test.assertTrue(needed, f"{part}: no paragraph names {source}")
            for paragraph in needed:
                copyright_lines = [line.strip() for line in paragraph.value("Copyright")]
                test.assertTrue(
                    any(
                        [line.strip() for line in found.value("Copyright")] == copyright_lines
                        and found.license == paragraph.license
                        and named_by(found, source)
                        for found in paragraphs
                    ),
                    f"{part}, from {source}: the notices lack the paragraph of"
                    f" {paragraph.license} with its copyright {copyright_lines}",
                )
    return sources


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
    for library in ("libc.so.6", "libstdc++.so.6"):
        test.assertIn(library, needed)
        test.assertIn(library, notices)
