# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""What the build tells the tests of itself, read in this one place: the variables that
tests/CMakeLists.txt gives every suite, and the source tree, which is where this file stands. A
variable the build did not give reads as empty, so that a suite that needs none, such as the
expected texts made into a C++ header, runs without the build."""

import functools
import json
import os
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "packaging"))
from presets import Presets  # noqa: E402

SOURCE = Path(__file__).resolve().parents[1]
# The suite that is running, as ctest names it.
SUITE = Path(sys.argv[0]).name.removesuffix(".py").removesuffix("_test")


def _variable(name):
    return os.environ.get(f"BUCKET_PUZZLE_{name}", "")


def _path(name):
    value = _variable(name)
    return Path(value) if value else None


# What runs the program on this machine when it is built for another, as a command's first words.
EMULATOR = [part for part in _variable("EMULATOR").split(";") if part]
SYSTEM = _variable("SYSTEM")
WINDOWS = SYSTEM == "Windows"
VERSION = _variable("VERSION")
# The build's C++ compiler, for the tests that compile a changed copy of the sources.
COMPILER = _variable("COMPILER")
BUILD = _path("BUILD")
# What the build decided at its configure, as packaging/packaging.cmake writes it down: how the
# program is linked, the package that cpack makes, where the install puts each file under its
# prefix. Empty for the browser's build, which makes a page alone.
_FACTS_FILE = BUILD / "bucket-puzzle-build.json" if BUILD else None
FACTS = json.loads(_FACTS_FILE.read_text()) if _FACTS_FILE and _FACTS_FILE.is_file() else {}
INSTALLED = FACTS.get("installed", {})
# Where the install puts the license: debian (among the documents) or licenses.
LICENSE_LAYOUT = FACTS.get("license_layout", "")
# Whether the build installs into one folder, as an archive holds it, or into the usual tree.
ONE_FOLDER = FACTS.get("one_folder", False)
# The machine, as the Linux archives and Debian name it.
MACHINE = FACTS.get("machine", "")
# What `uname -m` prints on that machine, as its archive's README says it.
UNAME = FACTS.get("uname", "")
DEBIAN_ARCHITECTURE = FACTS.get("debian_architecture", "")
# How the program is linked: dynamic, static, or static-pie (static, loaded at a random address).
LINKED = FACTS.get("linked", "")
# The manual page that the build makes from man/, where it makes one.
MANUAL_PAGE = _path("MANUAL_PAGE")
# The linker's map of the program or the page, which says what the link took in.
LINK_MAP = _path("LINK_MAP")
# The browser engine that the page's suite drives: chromium, firefox, webkit or old-chromium;
# for old-chromium, the folder it is unpacked in and the version of Chromium it is.
ENGINE = _variable("ENGINE")
BROWSER = _path("BROWSER")
BROWSER_VERSION = _variable("BROWSER_VERSION")


class NotBuilt(Exception):
    """What the suite needs of the build is not there, or is older than its sources."""


def _needed(name):
    """A path that the suite cannot go without, as the build gave it."""
    path = _path(name)
    if path is None:
        raise NotBuilt(
            f"{SUITE}: BUCKET_PUZZLE_{name} is not set. CTest sets it, and the build's other"
            f" facts, for each suite: `ctest --preset default -R {SUITE}` runs this one, and with"
            " -V shows them, to set them yourself."
        )
    return path


def _fresh(program):
    """The build's own program, once it is known to be newer than every source it is made from;
    otherwise the suite stops, saying to build first. (A program from elsewhere, such as one that
    a package installed, is taken as it is.)"""
    if not BUILD or program.parent != BUILD:
        return program
    if not program.exists():
        raise NotBuilt(
            f"{SUITE}: {program} has not been built: build first (cmake --build {BUILD})"
        )
    made = program.stat().st_mtime
    # The page is made from src/ but for the console's entry point, and from web/; the program
    # from src/ but for the page's.
    page = program.suffix == ".html"
    folders, other_entry = (["src", "web"], "main.cpp") if page else (["src"], "web_main.cpp")
    for folder in folders:
        for file in sorted((SOURCE / folder).rglob("*")):
            if file.is_file() and file.name != other_entry and file.stat().st_mtime > made:
                raise NotBuilt(
                    f"{SUITE}: {program} is older than {file.relative_to(SOURCE)}: build first"
                    f" (cmake --build {BUILD}), then test"
                )
    return program


def _node_modules():
    """The JavaScript tools that tests/package-lock.json pins. (The presets are read only where
    CTest has not said, as when a suite runs by hand.)"""
    named = os.environ.get("NODE_MODULES")
    return Path(named) if named else SOURCE / Presets.read().binary_dir("lint") / "node_modules"


def _released():
    """Where the reproducible workflow keeps the first of its releases, for the suites that
    examine what it holds."""
    build = BUILD or SOURCE / Presets.read().binary_dir("reproducible")
    return build / "release" / "bucket-puzzle" / "dist"


# What is read or checked only when a suite asks for it, as its tests begin: the program under
# test (or, in the browser's build, the page), checked once; the JavaScript tools; the release.
_ON_REQUEST = {
    "PROGRAM": functools.cache(lambda: _fresh(_needed("PROGRAM"))),
    "NODE_MODULES": _node_modules,
    "RELEASED": _released,
}


def __getattr__(name):
    if name in _ON_REQUEST:
        return _ON_REQUEST[name]()
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")
