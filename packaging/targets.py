#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""The targets that a release ships and the files it holds. A shipped target is a configure
preset of CMakePresets.json that inherits `shipped`, and a workflow of the same name; what it is
for comes from the cache variables and the toolchain file that it inherits: a Debian package, an
archive of one folder for Linux (BUCKET_PUZZLE_ONE_FOLDER), or a zip for Windows (the MinGW-w64
toolchain); the machine as the archives (BUCKET_PUZZLE_MACHINE) and Debian
(BUCKET_PUZZLE_DEBIAN_ARCHITECTURE) name it, this machine's where the preset names none; and the
emulator that runs its programs here (CMAKE_CROSSCOMPILING_EMULATOR, or Wine for Windows).

Run as a script, it prints the names of the shipped workflows, one a line."""

import json
import platform
import subprocess
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
NAME = "bucket-puzzle"


@dataclass(frozen=True)
class Target:
    name: str  # of its presets and its workflow
    kind: str  # "deb", "archive" or "zip"
    machine: str
    debian_architecture: str
    emulator: tuple  # the command that runs its programs on this machine; () for none

    def artifact(self, version):
        """The name of the file that its workflow makes, and the release holds."""
        if self.kind == "deb":
            return f"{NAME}_{version}_{self.debian_architecture}.deb"
        if self.kind == "zip":
            # cpack's name for 64-bit Windows.
            return f"{NAME}-{version}-win64.zip"
        return f"{NAME}-{version}-{self.machine}-linux.tar.gz"


def _presets():
    presets = json.loads((ROOT / "CMakePresets.json").read_text())["configurePresets"]
    return {preset["name"]: preset for preset in presets}


def _lineage(presets, name):
    """The preset `name` and those it inherits, nearest first, as CMake looks them up."""
    preset = presets[name]
    inherits = preset.get("inherits", [])
    found = [preset]
    for parent in [inherits] if isinstance(inherits, str) else inherits:
        found += _lineage(presets, parent)
    return found


def _this_machine():
    architecture = subprocess.run(
        ["dpkg", "--print-architecture"], capture_output=True, text=True
    ).stdout.strip()
    return platform.machine(), architecture


def shipped():
    """The shipped targets, in the order of the presets."""
    presets = _presets()
    targets = []
    for name in presets:
        lineage = _lineage(presets, name)
        if presets[name].get("hidden") or "shipped" not in [preset["name"] for preset in lineage]:
            continue
        toolchain = next((p["toolchainFile"] for p in lineage if "toolchainFile" in p), "")
        variables = {}
        for preset in reversed(lineage):
            variables.update(preset.get("cacheVariables", {}))
        if "mingw" in toolchain:
            kind, emulator = "zip", ("wine",)
        else:
            kind = "archive" if variables.get("BUCKET_PUZZLE_ONE_FOLDER") == "ON" else "deb"
            emulator = variables.get("CMAKE_CROSSCOMPILING_EMULATOR", "")
            emulator = tuple(part for part in emulator.split(";") if part)
        machine = variables.get("BUCKET_PUZZLE_MACHINE")
        architecture = variables.get("BUCKET_PUZZLE_DEBIAN_ARCHITECTURE")
        if not machine:
            machine, architecture = _this_machine()
        targets.append(Target(name, kind, machine, architecture, emulator))
    return targets


def source(version):
    return f"{NAME}-{version}.tar.gz"


def page(version):
    return f"{NAME}-{version}-web.html"


def bill_of_materials(version):
    return f"{NAME}-{version}.cdx.json"


def rpm_package(version):
    return f"{NAME}-{version}-1.x86_64.rpm"


def arch_package(version):
    return f"{NAME}-{version}-1-x86_64.pkg.tar.zst"


def release(version):
    """The name of every file that a release holds besides SHA256SUMS."""
    return {
        source(version),
        *(target.artifact(version) for target in shipped()),
        rpm_package(version),
        arch_package(version),
        page(version),
        bill_of_materials(version),
    }


if __name__ == "__main__":
    for target in shipped():
        print(target.name)
