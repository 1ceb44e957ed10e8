#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Makes the release twice with scripts/release, from two clones of the repository's last commit:
in different folders (on another file system where there is one), one after the other, with
different umasks, time zones, locales and file times, the first with every build's tests and the
second without them. Every artifact must come out byte for byte the same; where one does not,
the test names the artifact and shows, with diffoscope, where inside it they part. It then checks what the
release holds."""

import hashlib
import io
import json
import os
import re
import shutil
import subprocess
import tarfile
import tempfile
import unittest
import zipfile
from datetime import datetime, timezone
from pathlib import Path

import targets
from presets import Presets
from shipped_files import debian_version
from build_facts import RELEASED, SOURCE, VERSION
from running import assert_plays_target_3, output

PRESETS, RELEASE = Presets.read(), targets.Release.read()
SHIPPED = targets.shipped(PRESETS)
RECIPES = targets.recipes_target(PRESETS, RELEASE)
BILL = RELEASE.file_name("bill of materials")
ARTIFACTS = targets.files(PRESETS, RELEASE)
# What no source should hold: what the builds and the tests leave behind.
BUILD_OUTPUT = re.compile(
    r"(^|/)(build[^/]*|dist|Testing|node_modules|__pycache__|CMakeFiles)/"
    r"|(^|/)(CMakeCache\.txt|LastTest\.log|CTestCostData\.txt)$|\.pyc$"
)

# File times from 2001, so that a file's own time reaching an artifact shows.
OLD_FILE_TIME = 1_000_000_000
# Another file system, where there is one here: it lists a folder's files in another order and
# gives folders other sizes.
OTHER_FILE_SYSTEM = "/dev/shm" if os.access("/dev/shm", os.W_OK) else None


def release(checkout, umask, time_zone, locale, *options):
    """Runs scripts/release in `checkout` with `options` and returns its dist/ folder."""
    log = checkout.parent / "release.log"
    with open(log, "wb") as output:
        finished = subprocess.run(
            ["scripts/release", *options],
            cwd=checkout,
            env={**os.environ, "TZ": time_zone, "LC_ALL": locale, "LANG": locale},
            stdin=subprocess.DEVNULL,
            stdout=output,
            stderr=subprocess.STDOUT,
            preexec_fn=lambda: os.umask(umask),
            timeout=3000,
        )
    if finished.returncode != 0:
        tail = log.read_bytes()[-20000:].decode(errors="replace")
        raise AssertionError(f"scripts/release failed in {checkout}:\n{tail}")
    return checkout / "dist"


def entries(name, data):
    """Yields (path, description, content) for each member of the archive `name` holding `data`,
    and, depth first, for the members of the archives inside it; a file that is no archive has
    none."""
    if name.endswith(".deb"):
        members = ar_members(data)
    elif name.endswith((".tar.gz", ".tar.xz", ".tar")):
        members = tar_members(data)
    elif name.endswith(".tar.zst"):
        members = tar_members(
            subprocess.run(["zstd", "-dc"], input=data, capture_output=True, check=True).stdout
        )
    elif name.endswith(".rpm"):
        members = rpm_members(data)
    elif name.endswith(".zip"):
        members = zip_members(data)
    else:
        return
    for path, description, content in members:
        yield path, description, content
        for inner in entries(path, content):
            yield (f"{path}/{inner[0]}", *inner[1:])


def ar_members(data):
    assert data.startswith(b"!<arch>\n"), "not an ar archive"
    position = 8
    while position < len(data):
        header = data[position : position + 60]
        size = int(header[48:58])
        content = data[position + 60 : position + 60 + size]
        # The name, then the time, owner, group, mode and size.
        yield header[:16].decode().strip().rstrip("/"), header[16:58].decode(), content
        position += 60 + size + size % 2


def tar_members(data):
    with tarfile.open(fileobj=io.BytesIO(data)) as archive:
        for member in archive:
            content = archive.extractfile(member).read() if member.isfile() else b""
            description = (
                f"type {member.type!r}, mode {member.mode:o}, owner {member.uid}/{member.gid}"
                f" {member.uname}/{member.gname}, time {member.mtime}, link {member.linkname!r}"
            )
            yield member.name, description, content


def rpm_members(data):
    """The files of an RPM package as rpm lists them, with their time, owner and checksum; their
    contents are in the checksum."""
    with tempfile.NamedTemporaryFile(suffix=".rpm") as package:
        package.write(data)
        package.flush()
        listing = output("rpm", "-qp", "--dump", package.name)
    for line in listing.splitlines():
        path, size, mtime, digest, mode, owner, group, *_ = line.split()
        description = f"size {size}, mode {mode}, owner {owner}/{group}, time {mtime},"
        yield path.lstrip("/"), description, digest.encode()


def zip_members(data):
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        for member in archive.infolist():
            description = (
                f"time {member.date_time}, attributes {member.external_attr:o},"
                f" extra {member.extra.hex()}, comment {member.comment!r}"
            )
            yield member.filename, description, archive.read(member)


class Release(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.elsewhere = tempfile.TemporaryDirectory(dir=OTHER_FILE_SYSTEM)
        first = RELEASED.parent
        shutil.rmtree(first, ignore_errors=True)
        second = Path(cls.elsewhere.name) / "second" / "somewhere" / "else"
        for checkout in (first, second):
            subprocess.run(["git", "clone", "--quiet", SOURCE, checkout], check=True)
        for path in second.rglob("*"):
            os.utime(path, (OLD_FILE_TIME, OLD_FILE_TIME), follow_symlinks=False)
        cls.commit_time = int(output("git", "log", "-1", "--format=%ct", cwd=first))
        cls.tracked = set(output("git", "ls-files", cwd=first).splitlines())
        cls.dist = release(first, 0o022, "UTC", "C")
        cls.again = release(second, 0o077, "Pacific/Chatham", "C.UTF-8", "--untested")

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()
        cls.elsewhere.cleanup()

    def artifact(self, name):
        return (self.dist / name).read_bytes()

    def test_holds_every_artifact_and_their_checksums(self):
        self.assertEqual({path.name for path in self.dist.iterdir()}, ARTIFACTS | {"SHA256SUMS"})
        listed = [line.split()[1] for line in (self.dist / "SHA256SUMS").read_text().splitlines()]
        self.assertEqual(sorted(listed), sorted(ARTIFACTS))
        checked = subprocess.run(
            ["sha256sum", "--check", "--strict", "SHA256SUMS"], cwd=self.dist, capture_output=True
        )
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)

    def test_a_second_release_elsewhere_gives_the_same_bytes(self):
        for name in sorted(ARTIFACTS | {"SHA256SUMS"}):
            with self.subTest(name):
                first, second = self.dist / name, self.again / name
                if first.read_bytes() != second.read_bytes():
                    # diffoscope says where, to the byte, however deep inside the archives.
                    report = subprocess.run(
                        ["diffoscope", "--text", "-", first, second],
                        capture_output=True,
                        text=True,
                        timeout=900,
                    )
                    self.fail(f"{name} differs:\n{report.stdout[-20000:]}{report.stderr[-2000:]}")

    def test_every_time_inside_is_the_last_commits_and_every_owner_root(self):
        # A zip keeps local time, to two seconds, and the release's time zone is UTC.
        zip_time = datetime.fromtimestamp(self.commit_time & ~1, timezone.utc).timetuple()[:6]
        for name in sorted(ARTIFACTS):
            for path, description, _ in entries(name, self.artifact(name)):
                with self.subTest(name=name, member=path):
                    if name.endswith(".zip"):
                        self.assertIn(f"time {zip_time}", description)
                    elif name.endswith(".deb") and "/" not in path:
                        # The parts of a Debian package: ar's time and owners.
                        self.assertEqual(description.split()[:3], [str(self.commit_time), "0", "0"])
                    elif name.endswith(".rpm"):
                        self.assertIn(f"time {self.commit_time},", description)
                        self.assertIn("owner root/root,", description)
                    else:
                        self.assertIn(f"time {self.commit_time},", description)
                        self.assertIn("owner 0/0 root/root,", description)

    def test_the_source_is_the_last_commit_and_builds_without_git(self):
        top = f"bucket-puzzle-{VERSION}/"
        with tarfile.open(self.dist / RELEASE.file_name("source")) as archive:
            files = {member.name.removeprefix(top) for member in archive if member.isfile()}
            self.assertEqual(files, self.tracked)
            output = [name for name in files if BUILD_OUTPUT.search(name)]
            self.assertEqual(output, [], "the source holds what a build or a test left")
            unpacked = Path(self.scratch.name) / "source"
            archive.extractall(unpacked, filter="tar")
        tree = unpacked / top
        self.assertFalse((tree / ".git").exists())
        # As the README says, with no repository anywhere above the tree.
        subprocess.run(
            ["cmake", "--workflow", "--preset", "program"],
            cwd=tree,
            env={**os.environ, "GIT_CEILING_DIRECTORIES": str(unpacked)},
            check=True,
            stdout=subprocess.DEVNULL,
        )
        assert_plays_target_3(self, [tree / "build-program" / "bucket-puzzle"])

    def test_the_source_is_what_redistributing_makes_and_the_arch_recipe_holds_its_sum(self):
        # The command that REDISTRIBUTING.md gives packagers, run in the release's own checkout.
        guide = (SOURCE / "REDISTRIBUTING.md").read_text()
        found = re.search(r"^## Packaging\n.*?^```sh\n(.*?)\n^```$", guide, re.M | re.S)
        self.assertIsNotNone(found, "REDISTRIBUTING.md: no command under Packaging")
        checkout = self.dist.parent
        source = RELEASE.file_name("source")
        released = self.artifact(source)
        # It writes where the release keeps its own, which stays whatever it does.
        self.addCleanup((self.dist / source).write_bytes, released)
        (self.dist / source).unlink()
        ran = subprocess.run(
            ["bash", "-e", "-c", found[1]], cwd=checkout, check=True, capture_output=True, text=True
        )
        made = Path(ran.stdout.splitlines()[-1])
        self.assertEqual(made, self.dist / source)
        self.assertEqual(made.read_bytes(), released)
        # The checkout stays as clean as a packager found it, and the lint passes there.
        linted = subprocess.run(["scripts/lint"], cwd=checkout, capture_output=True, text=True)
        self.assertEqual(linted.returncode, 0, linted.stdout[-2000:] + linted.stderr[-2000:])
        self.assertEqual(output("git", "-C", checkout, "status", "--porcelain"), "")
        digest = hashlib.sha256(self.artifact(source)).hexdigest()
        recipe = self.artifact(RELEASE.file_name("arch recipe")).decode()
        self.assertIn(f"\nsha256sums=('{digest}')\n", recipe)

    def validated(self, bill):
        return subprocess.run(
            ["node", SOURCE / "tests" / "validate_bom.mjs", bill], capture_output=True, text=True
        )

    def test_the_bill_of_materials_is_valid_and_lists_what_each_artifact_holds(self):
        checked = self.validated(self.dist / BILL)
        self.assertEqual(checked.returncode, 0, checked.stderr)
        bill = json.loads(self.artifact(BILL))
        self.assertEqual(bill["metadata"]["component"]["version"], VERSION)
        listed = {entry["name"]: entry for entry in bill["components"]}
        self.assertEqual(set(listed), ARTIFACTS - {BILL})
        for name, entry in listed.items():
            digest = hashlib.sha256(self.artifact(name)).hexdigest()
            self.assertEqual(entry["hashes"], [{"alg": "SHA-256", "content": digest}], name)
        held = {
            name: {part["name"]: part for part in entry.get("components", [])}
            for name, entry in listed.items()
        }
        # Each statically linked Linux program holds the C library of its machine's package.
        archives = {
            target.machine: target.artifact(RELEASE)
            for target in SHIPPED
            if target.kind == "archive"
        }
        for name, package in (
            (archives[RECIPES.machine], "libc6-dev"),
            (archives["aarch64"], "libc6-dev-arm64-cross"),
            (RECIPES.file_name(RELEASE, "rpm"), "libc6-dev"),
            (RECIPES.file_name(RELEASE, "arch"), "libc6-dev"),
        ):
            glibc = held[name]["glibc"]
            self.assertEqual(glibc["version"], debian_version(package), name)
            self.assertEqual(glibc["licenses"], [{"license": {"id": "LGPL-2.1-or-later"}}])
            self.assertTrue(glibc["purl"].startswith(f"pkg:deb/debian/{package}@"), name)
        windows = next(target for target in SHIPPED if target.kind == "zip")
        mingw = held[windows.artifact(RELEASE)]["mingw-w64-crt"]
        self.assertIn("LicenseRef-Lucent", mingw["licenses"][0]["expression"])
        self.assertIn("emscripten", held[RELEASE.file_name("page")])
        debian = next(target for target in SHIPPED if target.kind == "deb")
        ours = (RELEASE.file_name("source"), RELEASE.file_name("arch recipe"))
        for name in (*ours, debian.artifact(RELEASE)):
            self.assertEqual(held[name], {}, name)

    def test_a_license_that_spdx_does_not_know_fails_the_validation(self):
        bill = json.loads(self.artifact(BILL))
        holder = next(entry for entry in bill["components"] if "components" in entry)
        holder["components"][0]["licenses"] = [{"license": {"id": "LGPL-2.1-or-whatever"}}]
        planted = Path(self.scratch.name) / "planted.cdx.json"
        planted.write_text(json.dumps(bill))
        self.assertEqual(self.validated(planted).returncode, 1)


if __name__ == "__main__":
    unittest.main()
