#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""What the scripts read off the presets, on a small set of presets of its own: the Debian
packages that a workflow needs (what a preset has from those it inherits, what a workflow without
tests or built untested leaves out, what a release and the test that makes one need), and the
shipped targets as their presets state them, where packaging/targets.py reads them and nowhere
else. Then that CMakePresets.json and packaging/release.json are read without fault, that the
build took its version from the release's facts, and that the everyday suite runs nothing
labelled slow."""

import contextlib
import io
import json
import re
import subprocess
import unittest

import presets
import targets
from build_facts import BUILD, SOURCE, VERSION
from presets import Presets


def vendor(builds=(), tests=(), **more):
    return {"vendor": {"bucket-puzzle": {"builds with": builds, "tests with": tests, **more}}}


def workflow(name, configure, test=None):
    steps = [{"type": "configure", "name": configure}, {"type": "build", "name": configure}]
    if test:
        steps.append({"type": "test", "name": test})
    return {"name": name, "steps": steps}


FILE = {
    "vendor": {"bucket-puzzle": {"release builds with": ["tar"]}},
    "configurePresets": [
        {"name": "base", "hidden": True},
        {"name": "shipped", "hidden": True, "inherits": "base", **vendor(tests=["gtest"])},
        {"name": "cross", "hidden": True, **vendor(["cross-g++"], ["emulator"])},
        {
            "name": "native",
            "inherits": "shipped",
            "cacheVariables": {"BUCKET_PUZZLE_PACKAGE": "archive", "BUCKET_PUZZLE_MACHINE": "m1"},
            **vendor(["dpkg"]),
        },
        {
            "name": "foreign",
            "inherits": ["cross", "shipped"],
            "cacheVariables": {
                "BUCKET_PUZZLE_PACKAGE": "deb",
                "BUCKET_PUZZLE_MACHINE": "m2",
                "BUCKET_PUZZLE_DEBIAN_ARCHITECTURE": "d2",
                "CMAKE_CROSSCOMPILING_EMULATOR": "qemu;-L;/usr/m2",
            },
        },
        {"name": "checks", "inherits": "base", **vendor(tests=["linter"])},
        {"name": "web", "inherits": "base", **vendor(["compiler"], ["browser"])},
        {"name": "page", "inherits": "web"},
    ],
    "testPresets": [
        {"name": "all", "hidden": True, **vendor(tests=["time"])},
        {"name": "native", "inherits": "all"},
        {"name": "foreign", "inherits": "all"},
        {"name": "web", "inherits": "all"},
        {"name": "checks", "inherits": "all"},
        {
            "name": "released",
            "inherits": "all",
            **vendor(tests=["differ"], **{"makes a release": True}),
        },
    ],
    "workflowPresets": [
        workflow("native", "native", "native"),
        workflow("foreign", "foreign", "foreign"),
        workflow("web", "web", "web"),
        workflow("page", "page"),
        workflow("checks", "checks", "checks"),
        workflow("released", "checks", "released"),
    ],
}


PRESETS = Presets(FILE)


class Needs(unittest.TestCase):
    def test_a_workflow_needs_what_its_presets_and_those_they_inherit_name(self):
        cases = [
            ("native", True, {"dpkg", "gtest", "time"}),
            ("native", False, {"dpkg"}),
            ("foreign", True, {"cross-g++", "emulator", "gtest", "time"}),
            ("foreign", False, {"cross-g++"}),
            # The page inherits the web's build, and has no test step to need its browser.
            ("page", True, {"compiler"}),
            ("web", True, {"compiler", "browser", "time"}),
        ]
        for name, tested, expected in cases:
            with self.subTest(name, tested=tested):
                self.assertEqual(set(PRESETS.debian_packages(name, tested)), expected)

    def test_a_release_needs_its_tools_and_every_shipped_and_page_workflow(self):
        self.assertEqual(PRESETS.shipped(), ["native", "foreign"])
        release = {"tar", "dpkg", "cross-g++", "emulator", "gtest", "time", "compiler", "browser"}
        self.assertEqual(set(PRESETS.debian_packages("release")), release)
        untested = {"tar", "dpkg", "cross-g++", "compiler"}
        self.assertEqual(set(PRESETS.debian_packages("release", tested=False)), untested)
        self.assertEqual(set(PRESETS.debian_packages("released")), release | {"linter", "differ"})

    def test_lists_each_package_once(self):
        printed = io.StringIO()
        with contextlib.redirect_stdout(printed):
            presets.main(["debian-packages", "native", "foreign", "released"], PRESETS)
        listed = printed.getvalue().split()
        self.assertEqual(len(listed), len(set(listed)), listed)

    def test_an_unknown_workflow_is_named_with_those_there_are(self):
        said = io.StringIO()
        with contextlib.redirect_stderr(said), self.assertRaises(SystemExit) as stopped:
            presets.main(["debian-packages", "native", "nowhere"], PRESETS)
        self.assertEqual(stopped.exception.code, 2)
        self.assertIn("no workflow nowhere; there are release native foreign", said.getvalue())


class Targets(unittest.TestCase):
    def test_are_what_their_presets_state(self):
        self.assertEqual(
            targets.shipped(PRESETS),
            [
                targets.Target("native", "archive", "m1", ""),
                targets.Target("foreign", "deb", "m2", "d2"),
            ],
        )

    def test_a_shipped_preset_that_states_nothing_is_named(self):
        unstated = {**FILE, "configurePresets": FILE["configurePresets"][:3]}
        unstated["configurePresets"].append({"name": "bare", "inherits": "shipped"})
        with self.assertRaisesRegex(targets.NotStated, "preset bare states no BUCKET_PUZZLE_"):
            targets.shipped(Presets(unstated))


class TheProjectsOwn(unittest.TestCase):
    def test_every_workflow_has_its_needs_and_every_release_file_its_name(self):
        presets, release = Presets.read(), targets.Release.read()
        for name in presets.workflows():
            with self.subTest(name):
                for package in presets.debian_packages(name):
                    self.assertRegex(package, r"^[a-z0-9][a-z0-9+.-]+(:[a-z0-9]+)?$")
        for name in targets.files(presets, release):
            self.assertRegex(name, rf"^bucket-puzzle[-_]{release.version}[-_.][\w.-]+$")

    def test_the_build_takes_its_version_from_the_release(self):
        self.assertEqual(targets.Release.read().version, VERSION)

    def test_the_everyday_suite_runs_none_of_this_builds_slow_tests(self):
        test_presets = json.loads((SOURCE / "CMakePresets.json").read_text())["testPresets"]
        everyday = next(preset for preset in test_presets if preset["name"] == "default")
        chosen = re.compile(everyday["filter"]["include"]["label"])
        listed = subprocess.run(
            ["ctest", "--test-dir", BUILD, "--show-only=json-v1"],
            capture_output=True,
            text=True,
            check=True,
        )
        labels = {
            test["name"]: next(
                (p["value"] for p in test.get("properties", ()) if p["name"] == "LABELS"), []
            )
            for test in json.loads(listed.stdout)["tests"]
        }
        slow = sorted(name for name, named in labels.items() if "slow" in named)
        everyday_slow = [name for name in slow if any(chosen.search(l) for l in labels[name])]
        self.assertEqual(everyday_slow, [])
        self.assertFalse(chosen.search("slow"))


if __name__ == "__main__":
    unittest.main()
