#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""CMakePresets.json as the scripts read it: each preset with those it inherits, the folder that
it builds in, and the Debian packages that a workflow needs beyond a C++ compiler, CMake and
Python. A preset names those in
its vendor map, under "bucket-puzzle": "builds with", to configure and build it as it stands,
and "tests with", what its tests need besides; a preset has what those it inherits have. A
workflow needs what its configure preset builds with and, where it has a test step, what that
preset and its test preset test with. The test preset that "makes a release" needs what the
release needs: what the presets' own vendor map says the release builds with, and every shipped
workflow with its tests and the page's."""

import argparse
import json
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
FILE = ROOT / "CMakePresets.json"
VENDOR = "bucket-puzzle"
# The page's workflow, which a release builds after the shipped ones.
PAGE_WORKFLOW = "web"
# The name that stands for what scripts/release needs.
RELEASE = "release"


class Presets:
    """The presets of a CMakePresets.json, given as its parsed JSON."""

    def __init__(self, data):
        self.data = data

    @classmethod
    def read(cls, path=FILE):
        return cls(json.loads(Path(path).read_text()))

    def of_kind(self, kind="configurePresets"):
        """The presets of one kind by name, in the file's order."""
        return {preset["name"]: preset for preset in self.data.get(kind, [])}

    def lineage(self, name, kind="configurePresets"):
        """The preset `name` and those it inherits, nearest first, as CMake looks them up."""
        preset = self.of_kind(kind)[name]
        inherits = preset.get("inherits", [])
        found = [preset]
        for parent in [inherits] if isinstance(inherits, str) else inherits:
            found += self.lineage(parent, kind)
        return found

    def cache_variables(self, name):
        """The cache variables that the configure preset `name` sets, with those it inherits."""
        variables = {}
        for preset in reversed(self.lineage(name)):
            variables.update(preset.get("cacheVariables", {}))
        return variables

    def binary_dir(self, name):
        """The folder that the configure preset `name` builds in, relative to the sources."""
        folder = next(preset["binaryDir"] for preset in self.lineage(name) if "binaryDir" in preset)
        folder = folder.replace("${presetName}", name).replace("${sourceDir}", str(ROOT))
        return Path(folder).relative_to(ROOT)

    def shipped(self):
        """The names of the shipped targets' presets and workflows: the configure presets that
        inherit `shipped`, in the file's order."""
        return [
            name
            for name, preset in self.of_kind().items()
            if not preset.get("hidden") and "shipped" in [p["name"] for p in self.lineage(name)]
        ]

    def _vendor(self, name, kind, key):
        found = []
        for preset in self.lineage(name, kind):
            found += preset.get("vendor", {}).get(VENDOR, {}).get(key, [])
        return found

    def _makes_a_release(self, name):
        return any(
            preset.get("vendor", {}).get(VENDOR, {}).get("makes a release")
            for preset in self.lineage(name, "testPresets")
        )

    def workflows(self):
        """The names that debian_packages knows: the workflows, and `release`."""
        return [RELEASE, *self.of_kind("workflowPresets")]

    def debian_packages(self, workflow, tested=True):
        """The Debian packages that `workflow` needs, as its presets name them."""
        if workflow == RELEASE:
            needed = list(self.data["vendor"][VENDOR]["release builds with"])
            for name in self.shipped() + [PAGE_WORKFLOW]:
                needed += self.debian_packages(name, tested)
            return list(dict.fromkeys(needed))
        steps = self.of_kind("workflowPresets")[workflow]["steps"]
        steps = {step["type"]: step["name"] for step in steps}
        needed = self._vendor(steps["configure"], "configurePresets", "builds with")
        if tested and "test" in steps:
            needed += self._vendor(steps["configure"], "configurePresets", "tests with")
            needed += self._vendor(steps["test"], "testPresets", "tests with")
            if self._makes_a_release(steps["test"]):
                needed += self.debian_packages(RELEASE)
        return list(dict.fromkeys(needed))


def main(arguments=None, presets=None):
    parser = argparse.ArgumentParser(description=__doc__)
    commands = parser.add_subparsers(dest="command", required=True)
    needs = commands.add_parser(
        "debian-packages",
        help="the Debian packages that workflows need, one a line",
        description="Prints the Debian packages that the workflows need, one a line, each once.",
    )
    needs.add_argument(
        "--untested",
        action="store_true",
        help="leave out what the tests need, as a release made untested builds",
    )
    needs.add_argument("workflows", nargs="+", metavar="WORKFLOW", help=f"a workflow, or {RELEASE}")
    folder = commands.add_parser(
        "binary-dir",
        help="the folder that a configure preset builds in",
        description="Prints the folder that the configure preset builds in, relative to the"
        " sources.",
    )
    folder.add_argument("preset", help="a configure preset")
    chosen = parser.parse_args(arguments)
    presets = presets or Presets.read()
    if chosen.command == "binary-dir":
        if chosen.preset not in presets.of_kind():
            folder.error(f"no configure preset {chosen.preset}")
        print(presets.binary_dir(chosen.preset))
        return
    known = presets.workflows()
    for name in chosen.workflows:
        if name not in known:
            needs.error(f"no workflow {name}; there are {' '.join(known)}")
    needed = []
    for name in chosen.workflows:
        needed += presets.debian_packages(name, not chosen.untested)
    print("\n".join(dict.fromkeys(needed)))


if __name__ == "__main__":
    main()
