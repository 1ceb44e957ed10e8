#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Writes the bill of materials of a release, in CycloneDX 1.6 JSON: every artifact in the
release's folder with its SHA-256, and for each the components it holds, as the notices inside
the artifact itself name them, with their versions, SPDX licenses and package URLs. Nothing in it
depends on when or where it is made: its serial number comes from the commit it describes. It
goes into the folder, under the name that packaging/release.json gives it."""

import argparse
import hashlib
import json
import re
import subprocess
import sys
import uuid
from pathlib import Path, PurePosixPath

import notices
import targets

NAME = targets.NAME
# What the build calls the notices that it installs beside the license: Windows' name has the
# extension that its editors open.
NOTICES_NAMES = ("NOTICES", "NOTICES.txt")


def notices_of(artifact, release):
    """The text of the notices that `artifact` carries, wherever its package installs them, or
    None for the source and the Arch recipe, which hold nothing but the program's own."""
    name = artifact.name
    if name in (release.file_name("source"), release.file_name("arch recipe")):
        return None
    if name.endswith(".html"):
        return notices.page_notices(artifact.read_text())
    # bsdtar reads every other kind of package but the Debian one, whose files are a tar inside.
    if name.endswith(".deb"):
        tree = subprocess.run(
            ["dpkg-deb", "--fsys-tarfile", artifact], check=True, capture_output=True
        ).stdout
    else:
        tree = artifact.read_bytes()

    def bsdtar(mode, *members):
        return subprocess.run(
            ["bsdtar", mode, "-f", "-", *members], input=tree, check=True, capture_output=True
        ).stdout.decode()

    found = [
        path for path in bsdtar("-t").splitlines() if PurePosixPath(path).name in NOTICES_NAMES
    ]
    if len(found) != 1:
        sys.exit(f"bom: {name} should hold one file of notices, and holds {found or 'none'}")
    return bsdtar("-xO", found[0]).replace("\r\n", "\n")


def licenses(expression):
    """CycloneDX's form of an SPDX expression: one license by its id (or, for one that SPDX does
    not name, by its name), or the expression."""
    if re.fullmatch(r"[A-Za-z0-9.+-]+", expression):
        if expression.startswith("LicenseRef-"):
            return [{"license": {"name": expression.removeprefix("LicenseRef-")}}]
        return [{"license": {"id": expression}}]
    return [{"expression": expression}]


def artifact_entry(artifact, release):
    entry = {
        "type": "file",
        "bom-ref": artifact.name,
        "name": artifact.name,
        "hashes": [
            {"alg": "SHA-256", "content": hashlib.sha256(artifact.read_bytes()).hexdigest()}
        ],
    }
    held = []
    for fields in notices.read(notices_of(artifact, release) or "").values():
        component = {
            "type": "library",
            "bom-ref": f"{artifact.name}/{fields['Component']}",
            "name": fields["Component"],
            "licenses": licenses(fields["License"]),
        }
        # Where no package holds a component, nothing says its version.
        if "Version" in fields:
            component["version"] = fields["Version"]
        if "Package" in fields:
            component["purl"] = fields["Package"]
        held.append(component)
    if held:
        entry["components"] = held
    return entry


def bill(folder, release, commit):
    """The bill of materials of the release in `folder`, as JSON text, and its file's name."""
    name = release.file_name("bill of materials")
    artifacts = sorted(
        path
        for path in folder.iterdir()
        if path.is_file() and path.name not in ("SHA256SUMS", name)
    )
    bom = {
        "bomFormat": "CycloneDX",
        "specVersion": "1.6",
        "serialNumber": uuid.uuid5(uuid.NAMESPACE_URL, f"{NAME}@{commit}").urn,
        "version": 1,
        "metadata": {
            "component": {
                "type": "application",
                "bom-ref": NAME,
                "name": NAME,
                "version": release.version,
                "licenses": licenses("MIT"),
            }
        },
        "components": [artifact_entry(artifact, release) for artifact in artifacts],
    }
    return json.dumps(bom, indent=2, ensure_ascii=False) + "\n", name


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path, help="the release's folder, dist/")
    parser.add_argument("commit", help="the commit that the release is made from")
    arguments = parser.parse_args()
    text, name = bill(arguments.folder, targets.Release.read(), arguments.commit)
    (arguments.folder / name).write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
