#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""The targets that a release ships and the files it holds. A shipped target is a configure
preset of CMakePresets.json that inherits `shipped`, and a workflow of the same name. Each states
outright, in the cache variables that it sets or inherits, what its build makes: the kind of
package (BUCKET_PUZZLE_PACKAGE: deb, archive or zip), the machine it is for, as the archives name
it (BUCKET_PUZZLE_MACHINE) and, for a Debian package, as Debian does
(BUCKET_PUZZLE_DEBIAN_ARCHITECTURE). This reads those statements and nothing else;
packaging/packaging.cmake checks each build against them. The release's own facts (its version,
the package release of its RPM and Arch packages, the shipped preset whose build writes the
recipes they are built by, and the name of each of its files) stand in packaging/release.json,
which the build reads too."""

import argparse
import json
import re
import sys
from dataclasses import dataclass
from pathlib import Path

from presets import ROOT, Presets

NAME = "bucket-puzzle"
FILE = ROOT / "packaging" / "release.json"
# The kinds of package that cpack makes of a shipped target's build; the release's other files
# are made once for all.
PACKAGE_KINDS = ("deb", "archive", "zip")


class NotStated(Exception):
    pass


@dataclass(frozen=True)
class Release:
    version: str
    package_release: str
    recipes_from: str  # the shipped preset whose build writes the RPM and Arch recipes
    files: dict  # the name of each kind of file, with the build's @VARIABLES@ in it

    @classmethod
    def read(cls, path=FILE):
        facts = json.loads(Path(path).read_text())
        return cls(
            facts["version"], facts["package release"], facts["recipes from"], facts["files"]
        )

    def file_name(self, kind, **variables):
        """The name that the release gives its file of `kind`, filled in as the build fills it
        in."""
        variables.update(
            PROJECT_NAME=NAME,
            PROJECT_VERSION=self.version,
            BUCKET_PUZZLE_PACKAGE_RELEASE=self.package_release,
        )
        return re.sub(r"@(\w+)@", lambda found: variables[found[1]], self.files[kind])


@dataclass(frozen=True)
class Target:
    name: str  # of its presets and its workflow
    kind: str  # "deb", "archive" or "zip"
    machine: str
    debian_architecture: str  # as Debian names the machine; stated at least for a Debian package

    def file_name(self, release, kind):
        """The name that the release gives its file of `kind`, for this target's machine."""
        return release.file_name(
            kind,
            BUCKET_PUZZLE_MACHINE=self.machine,
            BUCKET_PUZZLE_DEBIAN_ARCHITECTURE=self.debian_architecture,
        )

    def artifact(self, release):
        """The name of the file that its workflow makes, and the release holds."""
        return self.file_name(release, self.kind)


def shipped(presets):
    """The shipped targets, in the order of the presets, as each states them."""
    targets = []
    for name in presets.shipped():
        variables = presets.cache_variables(name)
        stated = {
            key: variables.get(f"BUCKET_PUZZLE_{key.upper()}", "")
            for key in ("package", "machine", "debian_architecture")
        }
        needed = ["package", "machine"] + (
            ["debian_architecture"] if stated["package"] == "deb" else []
        )
        missing = [f"BUCKET_PUZZLE_{key.upper()}" for key in needed if not stated[key]]
        if missing or stated["package"] not in PACKAGE_KINDS:
            raise NotStated(
                f"the shipped preset {name} states no {' or '.join(missing) or 'kind of package'}"
                f" ({', '.join(PACKAGE_KINDS)}) in its cache variables"
            )
        targets.append(
            Target(name, stated["package"], stated["machine"], stated["debian_architecture"])
        )
    return targets


def recipes_target(presets, release):
    """The shipped target whose build writes the recipes of the RPM and Arch packages, for the
    machine that the release builds those on."""
    for target in shipped(presets):
        if target.name == release.recipes_from:
            return target
    raise NotStated(f"packaging/release.json: no shipped preset {release.recipes_from}")


def files(presets, release):
    """The name of every file that a release holds besides SHA256SUMS."""
    names = {target.artifact(release) for target in shipped(presets)}
    recipes = recipes_target(presets, release)
    return names | {recipes.file_name(release, kind) for kind in other_kinds(release)}


def other_kinds(release):
    """The kinds of file that a release makes once for all, not one a shipped target."""
    return [kind for kind in release.files if kind not in PACKAGE_KINDS]


def main(arguments=None):
    parser = argparse.ArgumentParser(description=__doc__)
    commands = parser.add_subparsers(dest="command", required=True)
    commands.add_parser("shipped", help="the shipped targets' workflows, one a line")
    commands.add_parser("version", help="the version of the release")
    commands.add_parser("recipes-from", help="the preset whose build writes the recipes")
    named = commands.add_parser("file", help="the name of a file of the release")
    named.add_argument("kind", help="the kind of file, as packaging/release.json names it")
    chosen = parser.parse_args(arguments)
    presets, release = Presets.read(), Release.read()
    try:
        if chosen.command == "shipped":
            print("\n".join(target.name for target in shipped(presets)))
        elif chosen.command == "version":
            print(release.version)
        elif chosen.command == "recipes-from":
            print(release.recipes_from)
        elif chosen.kind in other_kinds(release):
            print(recipes_target(presets, release).file_name(release, chosen.kind))
        else:
            named.error(f"no file {chosen.kind}; there are {', '.join(other_kinds(release))}")
    except NotStated as problem:
        sys.exit(f"targets: {problem}")


if __name__ == "__main__":
    main()
