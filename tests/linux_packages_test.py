#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Checks the release's packages for the other Linux families, the RPM package and the Arch Linux
package: installs each with its own family's tool into an empty scratch root, checks where its
files land, runs the end-to-end dialogue suite on the program installed there, renders its
manual page, and removes it again; reads the metadata a user sees, and runs rpmlint as Fedora
sets it. Builds the RPM package from the release's source as a distribution does, linked with
the system's libraries, and checks that too. The release is the one that the reproducible
workflow keeps in the build tree."""

import os
import subprocess
import tarfile
import tempfile
import unittest
from pathlib import Path

import targets
from presets import Presets
import notices as notices_format
from notice_checks import assert_names_its_license
from shipped_files import hardening, package_fields
import build_facts
from build_facts import SOURCE, VERSION
from running import MAN_ENVIRONMENT, output, play_dialogue_suite

# What either package installs: the same program, manual page and user's documents, and the
# license and notices where both families keep licenses.
FILES = {
    "usr/bin/bucket-puzzle",
    "usr/share/man/man6/bucket-puzzle.6.gz",
    "usr/share/doc/bucket-puzzle/README",
    "usr/share/doc/bucket-puzzle/changelog.gz",
    "usr/share/licenses/bucket-puzzle/LICENSE",
    "usr/share/licenses/bucket-puzzle/NOTICES",
}
# pacman changes a root only as root; fakeroot lets it believe so.
AS_ROOT = [] if os.geteuid() == 0 else ["fakeroot"]
# rpmlint set as Fedora's is, which Debian's is not.
RPMLINT = ["rpmlint", "--config", SOURCE / "packaging/rpm/fedora-rpmlint.toml"]


def setUpModule():
    # The release's facts and where its packages are, read as the tests begin.
    global PRESETS, RELEASE, RECIPES, RELEASED, RPM, STATIC_RPM_RELEASE, ARCH, DEBIAN
    PRESETS, RELEASE, RELEASED = Presets.read(), targets.Release.read(), build_facts.RELEASED
    # The release's RPM is linked statically, and its release says so.
    STATIC_RPM_RELEASE = f"{RELEASE.package_release}.static"
    # The shipped target whose build wrote the recipes, for the machine that they were built on.
    RECIPES = targets.recipes_target(PRESETS, RELEASE)
    RPM = RELEASED / RECIPES.file_name(RELEASE, "rpm")
    ARCH = RELEASED / RECIPES.file_name(RELEASE, "arch")
    # The Debian package for that machine, whose description the others share.
    DEBIAN = RELEASED / RECIPES.artifact(RELEASE)


def rpmlint_findings(checked):
    """What rpmlint, set as Fedora's is, finds in the package or recipe `checked`: its errors
    and its warnings, each as it says them."""
    report = subprocess.run([*RPMLINT, checked], capture_output=True, text=True, timeout=300)
    print(report.stdout, end="")
    lines = report.stdout.splitlines()
    return tuple(
        [line.split(f": {kind}: ", 1)[1] for line in lines if f": {kind}: " in line]
        for kind in "EW"
    )


def unexplained(warnings):
    """The warnings whose names REDISTRIBUTING.md does not explain."""
    explained = (SOURCE / "REDISTRIBUTING.md").read_text()
    return [warning for warning in warnings if f"`{warning.split()[0]}`" not in explained]


def archive_notices():
    """The notices of the static program in the release's archive for the same machine."""
    archive = next(
        target.artifact(RELEASE)
        for target in targets.shipped(PRESETS)
        if target.machine == RECIPES.machine and target.kind == "archive"
    )
    with tarfile.open(RELEASED / archive) as unpacked:
        top = archive.removesuffix(".tar.gz")
        return unpacked.extractfile(f"{top}/NOTICES").read().decode()


def debian_description():
    """The summary and the long description that the Debian package carries."""
    fields = output("dpkg-deb", "--field", DEBIAN, "Description")
    summary, *rest = fields.removeprefix("Description: ").rstrip("\n").split("\n")
    lines = ["" if line == " ." else line.removeprefix(" ") for line in rest]
    return summary, "\n".join(lines)


def files_under(root, leave_out):
    """The paths of the files and links under `root`, those under `leave_out` left out."""
    return {
        str(path.relative_to(root))
        for path in root.rglob("*")
        if (path.is_file() or path.is_symlink()) and not path.is_relative_to(root / leave_out)
    }


class Installed(unittest.TestCase):
    """Each package installed into a scratch root, checked there, and removed."""

    DATABASE = None  # where the package manager keeps its database, under the root

    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.root = Path(scratch.name)

    def assert_installed_plays_and_shows_its_page(self, files):
        """The package installed `files`, its documents are the user's, its notices say what
        the program holds, the program plays, and man shows its page."""
        self.assertEqual(files, FILES)
        program = self.root / "usr/bin/bucket-puzzle"
        licenses = self.root / "usr/share/licenses/bucket-puzzle"
        self.assertEqual((licenses / "LICENSE").read_bytes(), (SOURCE / "LICENSE").read_bytes())
        notices = (licenses / "NOTICES").read_text()
        assert_names_its_license(self, notices, licenses / "LICENSE")
        # The same program as the archive's for its machine, linked alike, holds the same parts.
        self.assertEqual(notices_format.read(notices), notices_format.read(archive_notices()))
        readme = (self.root / "usr/share/doc/bucket-puzzle/README").read_text()
        self.assertTrue(readme.startswith(f"bucket-puzzle {VERSION}\n"), readme[:40])
        self.assertIn("man bucket-puzzle", readme)
        suite = play_dialogue_suite(program)
        self.assertEqual(suite.returncode, 0, suite.stderr[-3000:])
        # Hardened as every shipped program is: linked as a static PIE here.
        self.assertEqual(
            hardening(program),
            {
                "relro",
                "bind-now",
                "pie",
                "stack-protector",
                "stack-clash-protection",
                "cf-protection",
            },
        )
        shown = subprocess.run(
            ["man", "-l", self.root / "usr/share/man/man6/bucket-puzzle.6.gz"],
            capture_output=True,
            env=MAN_ENVIRONMENT,
            timeout=60,
        )
        self.assertEqual(shown.returncode, 0, shown.stderr)
        self.assertIn(b"bucket-puzzle - solve the two-bucket measuring puzzle", shown.stdout)

    def assert_nothing_left(self):
        self.assertEqual(files_under(self.root, self.DATABASE), set())
        left = [str(path) for path in self.root.rglob("*bucket-puzzle*")]
        self.assertEqual(left, [])


class RpmPackage(Installed):
    DATABASE = "var/lib/rpm"

    def rpm(self, *arguments):
        return output("rpm", "--root", self.root, "--dbpath", f"/{self.DATABASE}", *arguments)

    def test_installs_where_fedora_looks_plays_and_leaves_nothing_behind(self):
        self.rpm("--initdb")
        self.rpm("--install", RPM)
        files = files_under(self.root, self.DATABASE)
        build_ids = {path for path in files if path.startswith("usr/lib/.build-id/")}
        self.assertEqual(len(build_ids), 1, files)
        self.assert_installed_plays_and_shows_its_page(files - build_ids)
        self.rpm("--erase", "bucket-puzzle")
        self.assert_nothing_left()

    def test_says_what_it_is(self):
        summary, description = debian_description()
        info = output("rpm", "-qpi", RPM)
        fields = package_fields(info)
        self.assertEqual(fields["Name"], "bucket-puzzle")
        self.assertEqual(fields["Version"], VERSION)
        self.assertEqual(fields["Release"], STATIC_RPM_RELEASE)
        self.assertEqual(fields["Architecture"], RECIPES.machine)
        self.assertEqual(fields["License"], "MIT")
        self.assertEqual(fields["Summary"], summary)
        self.assertNotIn("URL", fields)
        self.assertEqual(info.split("Description :\n", 1)[1].rstrip("\n"), description)
        # Statically linked, it needs nothing of the system but rpm itself.
        requires = output("rpm", "-qpR", RPM).split("\n")
        self.assertEqual([line for line in requires if line and not line.startswith("rpmlib(")], [])

    def test_rpmlint_finds_only_that_it_is_linked_statically_and_what_is_explained(self):
        # The one error, which REDISTRIBUTING.md explains, as it does each warning.
        errors, warnings = rpmlint_findings(RPM)
        self.assertEqual(errors, ["statically-linked-binary /usr/bin/bucket-puzzle"])
        self.assertEqual(unexplained(warnings), [])


class DistributionsRpm(unittest.TestCase):
    """The RPM package as a distribution builds it from the release's source, by the recipe as
    it stands: linked with the system's libraries."""

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        top = Path(cls.scratch.name)
        cls.recipe = recipe = (
            RELEASED.parent / PRESETS.binary_dir(RECIPES.name) / "packaging/bucket-puzzle.spec"
        )
        subprocess.run(
            [
                "rpmbuild",
                "-bb",
                "--nodeps",
                "--nocheck",
                "--quiet",
                "--define",
                f"_topdir {top}",
                "--define",
                f"_sourcedir {RELEASED}",
                "--define",
                "__brp_compress bash %{_rpmconfigdir}/brp-compress %{?_prefix}",
                recipe,
            ],
            check=True,
            capture_output=True,
            timeout=900,
        )
        (cls.rpm,) = (top / "RPMS").rglob("*.rpm")
        cls.files = top / "files"
        cls.files.mkdir()
        unpacked = subprocess.run(["rpm2cpio", cls.rpm], capture_output=True, check=True).stdout
        subprocess.run(["cpio", "-idm", "--quiet"], input=unpacked, cwd=cls.files, check=True)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_is_named_apart_from_the_releases_static_package(self):
        machine = RECIPES.machine
        self.assertEqual(
            self.rpm.name, f"bucket-puzzle-{VERSION}-{RELEASE.package_release}.{machine}.rpm"
        )
        self.assertEqual(RPM.name, f"bucket-puzzle-{VERSION}-{STATIC_RPM_RELEASE}.{machine}.rpm")

    def test_is_linked_with_the_systems_libraries_and_says_it_holds_none_of_them(self):
        needed = output("readelf", "--dynamic", self.files / "usr/bin/bucket-puzzle")
        self.assertIn("Shared library: [libc.so.6]", needed)
        notices = (self.files / "usr/share/licenses/bucket-puzzle/NOTICES").read_text()
        self.assertIn("It is linked dynamically with", " ".join(notices.split()))
        self.assertIn("It holds none of their code", " ".join(notices.split()))
        requires = output("rpm", "-qpR", self.rpm)
        self.assertIn("libc.so.6()(64bit)", requires)

    def test_rpmlint_finds_no_error_and_only_what_is_explained(self):
        for checked in (self.rpm, self.recipe):
            with self.subTest(checked.name):
                errors, warnings = rpmlint_findings(checked)
                self.assertEqual(errors, [])
                self.assertEqual(unexplained(warnings), [])


class ArchPackage(Installed):
    DATABASE = "var/lib/pacman"

    def pacman(self, *arguments):
        return output(
            *AS_ROOT,
            "pacman",
            "--root",
            self.root,
            "--dbpath",
            self.root / self.DATABASE,
            "--noconfirm",
            *arguments,
        )

    def test_installs_where_arch_looks_plays_and_leaves_nothing_behind(self):
        (self.root / self.DATABASE).mkdir(parents=True)
        self.pacman("--upgrade", ARCH)
        self.assert_installed_plays_and_shows_its_page(files_under(self.root, self.DATABASE))
        self.pacman("--remove", "bucket-puzzle")
        self.assert_nothing_left()

    def test_says_what_it_is(self):
        summary, _ = debian_description()
        (self.root / self.DATABASE).mkdir(parents=True)
        info = self.pacman("--query", "--info", "--file", ARCH)
        fields = package_fields(info)
        self.assertEqual(fields["Name"], "bucket-puzzle")
        self.assertEqual(fields["Version"], f"{VERSION}-{RELEASE.package_release}")
        self.assertEqual(fields["Architecture"], RECIPES.machine)
        self.assertEqual(fields["Licenses"], "MIT")
        self.assertEqual(fields["Description"], summary)
        self.assertEqual(fields["URL"], "None")
        self.assertEqual(fields["Depends On"], "None")


if __name__ == "__main__":
    unittest.main()
