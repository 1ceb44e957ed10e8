#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""REDISTRIBUTING.md's steps for a packager on Debian, run as they are written, in a clone of the
repository with a home of their own: the source tarball and the recipes, the RPM built and
checked by rpmlint set as Fedora's is, and the Arch package (as nobody, as the text says, where
the suite runs as root; otherwise by the line that the text gives other users). Each block must
succeed, make what it says, and print nothing that the text does not explain; the time of each is
printed."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

from build_facts import SOURCE
from running import SKIPPED

GUIDE = SOURCE / "REDISTRIBUTING.md"
# Where the text has the Arch package made as root; the suite makes it in a folder of its own.
ARCH_FOLDER = "/tmp/bucket-puzzle-arch"
TOOLS = ("git", "rpmbuild", "rpmlint", "makepkg", "fakeroot", "zstd")


def setUpModule():
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print(f"skipped: {', '.join(missing)} not installed (scripts/install-missing slow)")
        sys.exit(SKIPPED)


def packaging_blocks():
    """The shell blocks of the Packaging part, in order."""
    part = re.search(r"^## Packaging\n(.*?)(?=^## |\Z)", GUIDE.read_text(), re.M | re.S)[1]
    return re.findall(r"^```sh\n(.*?)\n^```$", part, re.M | re.S)


class Packager(unittest.TestCase):
    def setUp(self):
        folder = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        self.home = folder / "home"
        self.home.mkdir()
        self.checkout = folder / "checkout"
        subprocess.run(["git", "clone", "--quiet", SOURCE, self.checkout], check=True)
        # Where nobody, who makes the Arch package as root, can reach it.
        folder.chmod(0o755)
        self.arch = folder / "arch"

    def run_block(self, block, where=None):
        """`block` run by bash as the text gives it, in the checkout, with this test's home: what
        it printed, both streams together."""
        started = time.monotonic()
        ran = subprocess.run(
            ["bash", "-e", "-c", block],
            cwd=where or self.checkout,
            env=dict(os.environ, HOME=str(self.home)),
            stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT,
            text=True,
            timeout=1200,
        )
        said = ran.stdout
        self.assertEqual(ran.returncode, 0, f"{block}\n{said[-3000:]}")
        print(f"{time.monotonic() - started:.0f} s: {block.splitlines()[0]}", file=sys.stderr)
        return said

    def test_the_steps_make_the_packages_as_the_text_says(self):
        tarball, rpm, arch = packaging_blocks()[1:4]
        self.run_block(tarball)
        said = self.run_block(rpm)
        self.assertEqual(re.findall(r".*Illegal option.*", said), [])
        self.assertRegex(said[-2000:], r"\b0 errors\b")
        # The warnings are each explained in the text.
        guide = GUIDE.read_text()
        for warning in set(re.findall(r": W: ([\w-]+)", said)):
            self.assertIn(f"`{warning}`", guide)
        self.assertTrue(list(self.home.glob("rpmbuild/RPMS/*/bucket-puzzle-*.rpm")))
        if os.geteuid() == 0:
            self.assertIn(ARCH_FOLDER, arch)
            self.run_block(arch.replace(ARCH_FOLDER, str(self.arch)))
            made = self.arch
        else:
            other = re.search(r"the last line is `([^`]+)`", guide)[1]
            made = self.home / "arch"
            made.mkdir()
            shutil.copy(self.checkout / "build-packager/packaging/PKGBUILD", made)
            for tarball in self.home.glob("rpmbuild/SOURCES/bucket-puzzle-*.tar.gz"):
                shutil.copy(tarball, made)
            self.run_block(other, where=made)
        self.assertTrue(list(made.glob("bucket-puzzle-*.pkg.tar.zst")))


if __name__ == "__main__":
    unittest.main()
