#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Runs the end-to-end dialogue suite, with the same expected conversations as for the build
tree's program, on the program of every shipped target in the release: the program in each
Debian package, the static program in each Linux archive, and the Windows program in the zip,
under the emulator that the target's own build ran its tests under where this machine cannot run
them itself, as that build wrote it down. The release is the one that the reproducible workflow
keeps in the build tree, with the builds it was made by; the RPM and Arch packages are played
where they are installed, by linux_packages_test.py."""

import json
import os
import subprocess
import tarfile
import tempfile
import unittest
import zipfile

import targets
import wine
from presets import Presets
import build_facts
from running import play_dialogue_suite


class ReleasedPrograms(unittest.TestCase):
    def test_each_shipped_targets_program(self):
        release, presets, released = targets.Release.read(), Presets.read(), build_facts.RELEASED
        for target in targets.shipped(presets):
            with self.subTest(target.name), tempfile.TemporaryDirectory() as scratch:
                artifact = released / target.artifact(release)
                built = released.parent / presets.binary_dir(target.name)
                emulator = json.loads((built / "bucket-puzzle-build.json").read_text())["emulator"]
                options = {}
                if target.kind == "deb":
                    subprocess.run(["dpkg-deb", "-x", artifact, scratch], check=True)
                    program = "usr/games/bucket-puzzle"
                elif target.kind == "archive":
                    with tarfile.open(artifact) as archive:
                        archive.extractall(scratch, filter="tar")
                    program = f"{artifact.name.removesuffix('.tar.gz')}/bucket-puzzle"
                else:
                    with zipfile.ZipFile(artifact) as archive:
                        archive.extractall(scratch)
                    program = "bucket-puzzle.exe"
                    environment = wine.environment_of(emulator)
                    options = {"system": "Windows", "environment": environment}
                    wine.start({**os.environ, **environment})
                try:
                    result = play_dialogue_suite(f"{scratch}/{program}", emulator, **options)
                finally:
                    if target.kind == "zip":
                        wine.stop({**os.environ, **environment})
                self.assertEqual(result.returncode, 0, result.stderr[-4000:])


if __name__ == "__main__":
    unittest.main()
