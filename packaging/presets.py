#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""CMakePresets.json as the scripts read it: each preset with those it inherits, and the Debian
packages that a workflow needs beyond a C++ compiler, CMake and Python. A preset names those in
its vendor map, under "bucket-puzzle": "builds with", to configure and build it as it stands,
and "tests with", what its tests need besides; a preset has what those it inherits have. A
workflow needs what its configure preset builds with and, where it has a test step, what that
preset and its test preset test with. The test preset that "makes a release" needs what the
release needs: what the presets' own vendor map says the release builds with, and every shipped
workflow with its tests and the page's.

Run as a script: presets.py debian-packages [--untested] WORKFLOW ... prints those packages, one
a line; --untested leaves out what the tests need, as a release made untested builds; the name
`release` stands for what scripts/release needs."""

import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
_FILE = json.loads((ROOT / "CMakePresets.json").read_text())
VENDOR = "bucket-puzzle"
# The page's workflow, which a release builds after the shipped ones.
PAGE_WORKFLOW = "web"


def presets(kind="configurePresets"):
    """The presets of one kind by name, in the file's order."""
    return {preset["name"]: preset for preset in _FILE.get(kind, [])}


def lineage(name, kind="configurePresets"):
    """The preset `name` and those it inherits, nearest first, as CMake looks them up."""
    preset = presets(kind)[name]
    inherits = preset.get("inherits", [])
    found = [preset]
    for parent in [inherits] if isinstance(inherits, str) else inherits:
        found += lineage(parent, kind)
    return found


def shipped():
    """The names of the shipped targets' presets and workflows: the configure presets that
    inherit `shipped`, in the file's order."""
    return [
        name
        for name, preset in presets().items()
        if not preset.get("hidden") and "shipped" in [p["name"] for p in lineage(name)]
    ]


def _vendor(name, kind, key):
    found = []
    for preset in lineage(name, kind):
        found += preset.get("vendor", {}).get(VENDOR, {}).get(key, [])
    return found


def _makes_a_release(name):
    return any(
        preset.get("vendor", {}).get(VENDOR, {}).get("makes a release")
        for preset in lineage(name, "testPresets")
    )


def debian_packages(workflow, tested=True):
    """The Debian packages that `workflow` needs, as its presets name them."""
    if workflow == "release":
        needed = list(_FILE["vendor"][VENDOR]["release builds with"])
        for name in shipped() + [PAGE_WORKFLOW]:
            needed += debian_packages(name, tested)
        return list(dict.fromkeys(needed))
    steps = {step["type"]: step["name"] for step in presets("workflowPresets")[workflow]["steps"]}
    needed = _vendor(steps["configure"], "configurePresets", "builds with")
    if tested and "test" in steps:
        needed += _vendor(steps["configure"], "configurePresets", "tests with")
        needed += _vendor(steps["test"], "testPresets", "tests with")
        if _makes_a_release(steps["test"]):
            needed += debian_packages("release")
    return list(dict.fromkeys(needed))


def _usage(message):
    print(message, file=sys.stderr)
    sys.exit(2)


def main(arguments):
    if arguments[:1] != ["debian-packages"]:
        _usage(__doc__)
    arguments = arguments[1:]
    tested = arguments[:1] != ["--untested"]
    names = arguments if tested else arguments[1:]
    known = ["release", *presets("workflowPresets")]
    for name in names:
        if name not in known:
            _usage(f"presets: no workflow {name}; there are {' '.join(known)}")
    needed = []
    for name in names:
        needed += debian_packages(name, tested)
    print("\n".join(dict.fromkeys(needed)))


if __name__ == "__main__":
    main(sys.argv[1:])
