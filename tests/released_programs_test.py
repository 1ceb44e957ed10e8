#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Runs the end-to-end dialogue suite, with the same expected conversations as for the build
tree's program, on every program that the release holds: the static program in each Linux
archive, the program in each Debian package, and the Windows program in the zip, under qemu-user
and Wine where this machine cannot run them itself. The release is the one that the reproducible
workflow keeps in the build tree; the RPM and Arch packages are played where they are installed,
by linux_packages_test.py."""

import os
import subprocess
import tarfile
import tempfile
import unittest
import zipfile
from pathlib import Path

from harness import RELEASED, VERSION, play_dialogue_suite, start_wine, stop_wine

# How this machine runs the programs of each other one; the Debian packages' programs load the
# shared libraries of their machine, which the cross toolchains keep under /usr/<triplet>.
QEMU = {
    "aarch64": ["qemu-aarch64", "-L", "/usr/aarch64-linux-gnu"],
    "armhf": ["qemu-arm", "-L", "/usr/arm-linux-gnueabihf"],
}
DEBIAN_MACHINES = {"amd64": None, "arm64": "aarch64", "armhf": "armhf"}


class ReleasedPrograms(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.scratch = Path(scratch.name)

    def assert_plays(self, program, *arguments, **options):
        result = play_dialogue_suite(program, *arguments, **options)
        self.assertEqual(result.returncode, 0, result.stderr[-4000:])

    def test_each_linux_archives_program(self):
        for machine in ("x86_64", "aarch64", "armhf"):
            with self.subTest(machine):
                top = f"bucket-puzzle-{VERSION}-{machine}-linux"
                with tarfile.open(RELEASED / f"{top}.tar.gz") as archive:
                    archive.extractall(self.scratch, filter="tar")
                self.assert_plays(self.scratch / top / "bucket-puzzle", QEMU.get(machine, []))

    def test_each_debian_packages_program(self):
        for architecture, machine in DEBIAN_MACHINES.items():
            with self.subTest(architecture):
                unpacked = self.scratch / architecture
                package = RELEASED / f"bucket-puzzle_{VERSION}_{architecture}.deb"
                subprocess.run(["dpkg-deb", "-x", package, unpacked], check=True)
                self.assert_plays(unpacked / "usr/games/bucket-puzzle", QEMU.get(machine, []))

    def test_the_windows_zips_program(self):
        top = f"bucket-puzzle-{VERSION}-win64"
        with zipfile.ZipFile(RELEASED / f"{top}.zip") as archive:
            archive.extractall(self.scratch)
        wine = {"WINEPREFIX": str(self.scratch / "wine-prefix"), "WINEDEBUG": "-all"}
        start_wine({**os.environ, **wine})
        self.addCleanup(stop_wine, {**os.environ, **wine})
        self.assert_plays(
            self.scratch / top / "bucket-puzzle.exe",
            ["wine"],
            system="Windows",
            environment=wine,
        )


if __name__ == "__main__":
    unittest.main()
