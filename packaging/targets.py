#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""The targets that a release ships and the files it holds. A shipped target is a configure
preset of CMakePresets.json that inherits `shipped`, and a workflow of the same name; what it is
for comes from the cache variables and the toolchain file that it inherits: the system it is
built for (the toolchain's CMAKE_SYSTEM_NAME, else this machine's); the kind of package that the
build makes of it, as packaging/packaging.cmake decides it: a zip for Windows, an archive of one
folder (BUCKET_PUZZLE_ONE_FOLDER), or a Debian package; the machine as the archives
(BUCKET_PUZZLE_MACHINE) and Debian (BUCKET_PUZZLE_DEBIAN_ARCHITECTURE) name it, this machine's
where the preset names none; and the emulator that runs its programs here
(CMAKE_CROSSCOMPILING_EMULATOR, or Wine for Windows). Each build writes down what it decided, and
its tests check that this reading of its preset agrees. The name of each file of a release, for
the build and for this, is in packaging/release-files.json.

Run as a script, it prints the names of the shipped workflows, one a line; given a kind of file
and a version, the name of that file in a release: targets.py page 1.0.0"""

import json
import platform
import re
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path

import presets

ROOT = presets.ROOT
NAME = "bucket-puzzle"
_FILE_NAMES = json.loads((ROOT / "packaging" / "release-files.json").read_text())
# The kinds of package that cpack makes of a shipped target's build; the release's other files
# are made once for all.
PACKAGE_KINDS = ("deb", "archive", "zip")


def file_name(kind, version, **variables):
    """The name that a release gives its file of `kind`, filled in as the build fills it in."""
    variables.update(PROJECT_NAME=NAME, PROJECT_VERSION=version)
    return re.sub(r"@(\w+)@", lambda found: variables[found[1]], _FILE_NAMES[kind])


@dataclass(frozen=True)
class Target:
    name: str  # of its presets and its workflow
    system: str  # as CMake names it
    kind: str  # "deb", "archive" or "zip"
    machine: str
    debian_architecture: str
    emulator: tuple  # the command that runs its programs on this machine; () for none

    def artifact(self, version):
        """The name of the file that its workflow makes, and the release holds."""
        return file_name(
            self.kind,
            version,
            BUCKET_PUZZLE_SYSTEM=self.system.lower(),
            BUCKET_PUZZLE_MACHINE=self.machine,
            BUCKET_PUZZLE_DEBIAN_ARCHITECTURE=self.debian_architecture,
        )


def _this_machine():
    architecture = subprocess.run(
        ["dpkg", "--print-architecture"], capture_output=True, text=True
    ).stdout.strip()
    return platform.machine(), architecture


def _system(toolchain):
    """The system that a toolchain file builds for, or, without one, this machine's."""
    if not toolchain:
        return platform.system()
    path = Path(toolchain.replace("${sourceDir}", str(ROOT)))
    return re.search(r"^set\(CMAKE_SYSTEM_NAME (\w+)\)", path.read_text(), re.M)[1]


def shipped():
    """The shipped targets, in the order of the presets."""
    targets = []
    for name in presets.shipped():
        lineage = presets.lineage(name)
        toolchain = next((p["toolchainFile"] for p in lineage if "toolchainFile" in p), "")
        variables = {}
        for preset in reversed(lineage):
            variables.update(preset.get("cacheVariables", {}))
        system = _system(toolchain)
        if system == "Windows":
            kind, emulator = "zip", ("wine",)
        else:
            kind = "archive" if variables.get("BUCKET_PUZZLE_ONE_FOLDER") == "ON" else "deb"
            emulator = variables.get("CMAKE_CROSSCOMPILING_EMULATOR", "")
            emulator = tuple(part for part in emulator.split(";") if part)
        machine = variables.get("BUCKET_PUZZLE_MACHINE")
        architecture = variables.get("BUCKET_PUZZLE_DEBIAN_ARCHITECTURE")
        if not machine:
            machine, architecture = _this_machine()
        targets.append(Target(name, system, kind, machine, architecture, emulator))
    return targets


def release(version):
    """The name of every file that a release holds besides SHA256SUMS."""
    packages = {target.artifact(version) for target in shipped()}
    others = (kind for kind in _FILE_NAMES if kind not in PACKAGE_KINDS)
    return packages | {file_name(kind, version) for kind in others}


if __name__ == "__main__":
    if len(sys.argv) == 3:
        print(file_name(*sys.argv[1:]))
    elif len(sys.argv) == 1:
        for target in shipped():
            print(target.name)
    else:
        sys.exit(__doc__)
