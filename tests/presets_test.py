#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""The Debian packages that a workflow needs, as packaging/presets.py reads them off the presets:
on a small set of presets of its own, what a preset has from those it inherits, what a workflow
without tests or built untested leaves out, and what a release and the test that makes one
need; then that every workflow of CMakePresets.json has its needs read without fault. Needs no
build."""

import contextlib
import io
import unittest
from unittest import mock

import presets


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
        {"name": "native", "inherits": "shipped", **vendor(["dpkg"])},
        {"name": "foreign", "inherits": ["cross", "shipped"]},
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


class Needs(unittest.TestCase):
    def setUp(self):
        patch = mock.patch.object(presets, "_FILE", FILE)
        patch.start()
        self.addCleanup(patch.stop)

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
                self.assertEqual(set(presets.debian_packages(name, tested)), expected)

    def test_a_release_needs_its_tools_and_every_shipped_and_page_workflow(self):
        self.assertEqual(presets.shipped(), ["native", "foreign"])
        release = {"tar", "dpkg", "cross-g++", "emulator", "gtest", "time", "compiler", "browser"}
        self.assertEqual(set(presets.debian_packages("release")), release)
        untested = {"tar", "dpkg", "cross-g++", "compiler"}
        self.assertEqual(set(presets.debian_packages("release", tested=False)), untested)
        self.assertEqual(set(presets.debian_packages("released")), release | {"linter", "differ"})

    def test_lists_each_package_once(self):
        printed = io.StringIO()
        with contextlib.redirect_stdout(printed):
            presets.main(["debian-packages", "native", "foreign", "released"])
        listed = printed.getvalue().split()
        self.assertEqual(len(listed), len(set(listed)), listed)

    def test_an_unknown_workflow_is_named_with_those_there_are(self):
        said = io.StringIO()
        with contextlib.redirect_stderr(said), self.assertRaises(SystemExit) as stopped:
            presets.main(["debian-packages", "native", "nowhere"])
        self.assertEqual(stopped.exception.code, 2)
        self.assertIn("no workflow nowhere; there are release native foreign", said.getvalue())


class ThePresets(unittest.TestCase):
    def test_every_workflow_has_its_needs_read(self):
        for name in ["release", *presets.presets("workflowPresets")]:
            with self.subTest(name):
                for package in presets.debian_packages(name):
                    self.assertRegex(package, r"^[a-z0-9][a-z0-9+.-]+(:[a-z0-9]+)?$")


if __name__ == "__main__":
    unittest.main()
