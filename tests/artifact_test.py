#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Makes the package of the build with cpack in a temporary folder, unpacks it as its users would,
checks where each file lands, and runs the program from there: a Debian package, in which
lintian finds no error and no warning; a tar.gz of one folder with a static program for any
Linux; or a zip for Windows. Each program must show the hardening that every shipped program has, as far as its
format and toolchain allow. What the build makes and for which machine its preset states; the
build checks it, and writes it down, where these tests read it."""

import json
import os
import stat
import subprocess
import tarfile
import tempfile
import unittest
import zipfile
from pathlib import Path

import notices as notices_format
from notice_checks import (
    assert_linked_dynamically,
    assert_names_its_license,
    assert_notices_cover_the_link,
)
from shipped_files import elf_headers, hardening
from build_facts import (
    BUILD,
    DEBIAN_ARCHITECTURE,
    FACTS,
    LINKED,
    LINK_MAP,
    MACHINE,
    ONE_FOLDER,
    SOURCE,
    UNAME,
    VERSION,
    WINDOWS,
)
from running import assert_plays_target_3, command, output

# What readelf calls the machine in an archive's name.
ELF_MACHINES = {"x86_64": "Advanced Micro Devices X86-64", "aarch64": "AArch64", "armhf": "ARM"}


def make_package(folder):
    """Runs cpack on the build and returns the package it made in `folder`, by the name that the
    build gave it."""
    subprocess.run(
        ["cpack", "--config", BUILD / "CPackConfig.cmake", "-B", folder],
        check=True,
        stdout=subprocess.DEVNULL,
    )
    made = Path(folder) / FACTS["artifact"]["name"]
    assert made.is_file(), sorted(Path(folder).iterdir())
    return made


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        folder = Path(cls.scratch.name)
        cls.package = make_package(folder / "made")
        cls.unpacked = folder / "unpacked"

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def assert_runs(self, program):
        assert_plays_target_3(self, command(program))

    def assert_hardened(self, program):
        """The program shows every measure that its format and toolchain have: on ELF, RELRO
        and the stack protectors, with immediate binding and a random address where the program
        is linked dynamically or as a static PIE (the 32-bit ARM toolchain has no static PIE),
        and control-flow protection on x86-64; on Windows, what its PE header can say and the
        stack protector. _FORTIFY_SOURCE leaves no mark in a program that calls no function it
        fortifies, as this one calls none: the build's compile commands must carry it."""
        if WINDOWS:
            expected = {"dynamic-base", "high-entropy-va", "nx-compat", "stack-protector"}
        else:
            expected = {"relro", "stack-protector", "stack-clash-protection"}
            if LINKED != "static":
                expected |= {"bind-now", "pie"}
            if MACHINE == "x86_64":
                expected.add("cf-protection")
        self.assertEqual(hardening(program), expected)
        for compiled in json.loads((BUILD / "compile_commands.json").read_text()):
            if Path(compiled["file"]).is_relative_to(SOURCE / "src"):
                self.assertIn("-D_FORTIFY_SOURCE=2", compiled["command"], compiled["file"])


@unittest.skipIf(WINDOWS or ONE_FOLDER, "this build makes an archive")
class DebianPackage(Package):
    def dpkg_deb(self, *arguments):
        return output("dpkg-deb", *arguments, self.package)

    def test_is_named_for_its_version_and_architecture(self):
        self.assertEqual(self.package.name, f"bucket-puzzle_{VERSION}_{DEBIAN_ARCHITECTURE}.deb")

    def test_unpacks_into_debian_places_with_the_owners_and_modes_they_need(self):
        files = {}
        for line in self.dpkg_deb("--contents").splitlines():
            mode, owner, _size, _date, _time, path = line.split(maxsplit=5)
            self.assertEqual(owner, "root/root", line)
            if mode.startswith("d"):
                self.assertEqual(mode, "drwxr-xr-x", line)
            else:
                files[path.removeprefix(".")] = mode
        self.assertEqual(
            files,
            {
                "/usr/games/bucket-puzzle": "-rwxr-xr-x",
                "/usr/share/man/man6/bucket-puzzle.6.gz": "-rw-r--r--",
                "/usr/share/doc/bucket-puzzle/copyright": "-rw-r--r--",
                "/usr/share/doc/bucket-puzzle/changelog.gz": "-rw-r--r--",
                "/usr/share/doc/bucket-puzzle/NOTICES": "-rw-r--r--",
                "/usr/share/doc/bucket-puzzle/README": "-rw-r--r--",
            },
        )

    def test_its_copyright_file_and_notices_say_what_it_holds(self):
        subprocess.run(["dpkg-deb", "-x", self.package, self.unpacked], check=True)
        documents = self.unpacked / "usr/share/doc/bucket-puzzle"
        copyright_file = (documents / "copyright").read_text()
        notices = (documents / "NOTICES").read_text()
        assert_linked_dynamically(self, notices, self.unpacked / "usr/games/bucket-puzzle")
        assert_names_its_license(self, notices, documents / "copyright")
        self.assertTrue(copyright_file.startswith("Format: https://www.debian.org/doc/"))
        self.assertIn("\nComment: bucket-puzzle", copyright_file)
        self.assertIn("\nLicense: MIT\n Permission is hereby granted", copyright_file)

    def test_runs_from_where_it_lands(self):
        subprocess.run(["dpkg-deb", "-x", self.package, self.unpacked], check=True)
        program = self.unpacked / "usr/games/bucket-puzzle"
        self.assertTrue(os.stat(program).st_mode & stat.S_IXOTH)
        self.assert_runs(program)
        self.assert_hardened(program)
        sections = output("readelf", "--section-headers", "--wide", program)
        self.assertFalse(".symtab" in sections, "the program is not stripped")

    def test_says_what_it_is_and_what_it_needs(self):
        fields = self.dpkg_deb("--field")
        for field in (
            "Package: bucket-puzzle",
            f"Version: {VERSION}",
            f"Architecture: {DEBIAN_ARCHITECTURE}",
            "Section: games",
            "Priority: optional",
            "Description: Two-bucket measuring puzzle, solved step by step",
        ):
            self.assertIn(f"{field}\n", fields)
        depends = next(line for line in fields.splitlines() if line.startswith("Depends: "))
        for library in ("libc6", "libstdc++6"):
            self.assertIn(f" {library} (>= ", depends)
        self.assertIn("\n .\n", fields, "the long description has no paragraphs")

    def test_lintian_finds_no_error_and_no_warning(self):
        report = subprocess.run(
            ["lintian", "--display-info", "--tag-display-limit", "0", self.package],
            capture_output=True,
            text=True,
            timeout=300,
        )
        print(report.stdout, end="")
        found = [line for line in report.stdout.splitlines() if line.startswith(("E: ", "W: "))]
        self.assertEqual(found, [], report.stderr)


@unittest.skipIf(WINDOWS or not ONE_FOLDER, "this build makes no archive for Linux")
class LinuxArchive(Package):
    def test_holds_a_static_program_for_its_machine_its_page_readme_license_and_notices(self):
        top = f"bucket-puzzle-{VERSION}-{MACHINE}-linux"
        self.assertEqual(self.package.name, f"{top}.tar.gz")
        with tarfile.open(self.package) as archive:
            members = {member.name: member for member in archive}
            archive.extractall(self.unpacked, filter="tar")
        files = {f"{top}/{name}" for name in ("bucket-puzzle", "bucket-puzzle.6", "README")}
        self.assertEqual(set(members), files | {f"{top}/LICENSE", f"{top}/NOTICES"})
        self.assertEqual(members[f"{top}/bucket-puzzle"].mode, 0o755)
        self.assertEqual(members[f"{top}/README"].mode, 0o644)
        self.assertEqual(
            (self.unpacked / top / "LICENSE").read_bytes(), (SOURCE / "LICENSE").read_bytes()
        )
        # Which machines it is for, and how to tell one.
        readme = " ".join((self.unpacked / top / "README").read_text().split())
        self.assertIn(f"for Linux on {MACHINE} machines,", readme)
        self.assertIn(f"`uname -m` prints {UNAME}.", readme)
        program = self.unpacked / top / "bucket-puzzle"
        headers = elf_headers(program)
        self.assertRegex(headers, rf"Machine: +{ELF_MACHINES[MACHINE]}\n")
        self.assertNotIn("INTERP", headers, "the program needs a dynamic loader")
        self.assert_runs(program)
        self.assert_hardened(program)
        notices = (self.unpacked / top / "NOTICES").read_text()
        assert_names_its_license(self, notices, self.unpacked / top / "LICENSE")
        named = assert_notices_cover_the_link(self, notices, LINK_MAP, "gnu")
        self.assertEqual(named["glibc"]["License"], "LGPL-2.1-or-later")
        carried = notices_format.texts(notices)
        self.assertIn(
            "GNU LESSER GENERAL PUBLIC LICENSE",
            carried["GNU Lesser General Public License, version 2.1"],
        )
        self.assertIn(
            "GCC RUNTIME LIBRARY EXCEPTION", carried["GCC Runtime Library Exception, version 3.1"]
        )
        # Where the source that relinking needs is, and who must pass it on.
        said = " ".join(notices.split())
        self.assertIn("The program's complete source is the source that it was built from", said)
        self.assertIn(f"holds as bucket-puzzle-{VERSION}.tar.gz, its SHA-256 in", said)
        self.assertIn("must pass that source, or a written offer of it, on with it", said)


@unittest.skipUnless(WINDOWS, "this build is for Linux")
class WindowsZip(Package):
    def test_holds_the_program_how_to_run_it_its_license_and_notices(self):
        self.assertEqual(self.package.name, f"bucket-puzzle-{VERSION}-win64.zip")
        texts = ("README.txt", "LICENSE.txt", "NOTICES.txt")
        with zipfile.ZipFile(self.package) as archive:
            # At the top, so that Extract All, which makes a folder of the zip's name, puts
            # them at the top of that folder.
            self.assertEqual(set(archive.namelist()), {"bucket-puzzle.exe", *texts})
            archive.extractall(self.unpacked)
        # Text files that Windows' editors open, with the line ends they show.
        for text in texts:
            content = (self.unpacked / text).read_bytes()
            self.assertEqual(content.count(b"\n"), content.count(b"\r\n"), text)
        self.assert_hardened(self.unpacked / "bucket-puzzle.exe")
        license_text = (self.unpacked / "LICENSE.txt").read_bytes().replace(b"\r\n", b"\n")
        self.assertEqual(license_text, (SOURCE / "LICENSE").read_bytes())
        program = self.unpacked / "bucket-puzzle.exe"
        notices = (self.unpacked / "NOTICES.txt").read_bytes().replace(b"\r\n", b"\n").decode()
        assert_names_its_license(self, notices, self.unpacked / "LICENSE.txt")
        imports = notices_format.windows_imports(program, "x86_64-w64-mingw32-objdump")
        self.assertIn("KERNEL32.dll", imports)
        named = assert_notices_cover_the_link(self, notices, LINK_MAP, "mingw-w64", imports)
        self.assertIn("crt2.o", named["mingw-w64-crt"]["Files"].split())
        # What the zip itself says sends nobody to a file that Windows has not.
        readme = (self.unpacked / "README.txt").read_text()
        own_words = notices_format.TEXT_HEADING.split(notices)[0] + readme
        for debian in ("/usr/", "copyright file"):
            self.assertNotIn(debian, own_words)
        self.assert_runs(program)
        image = program.read_bytes()
        # Linked statically: none of the MinGW runtime's DLLs is imported.
        for runtime in (b"libstdc++-6.dll", b"libgcc_s_seh-1.dll", b"libwinpthread-1.dll"):
            self.assertNotIn(runtime, image)
        # Stripped: the COFF header counts no symbols.
        header = int.from_bytes(image[0x3C:0x40], "little")
        self.assertEqual(image[header : header + 4], b"PE\0\0")
        self.assertEqual(int.from_bytes(image[header + 16 : header + 20], "little"), 0)
        # No link time in the header either, so that the same sources give the same bytes.
        self.assertEqual(int.from_bytes(image[header + 8 : header + 12], "little"), 0)


if __name__ == "__main__":
    unittest.main()
