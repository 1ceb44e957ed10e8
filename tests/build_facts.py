# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""What the build tells the tests of itself, read in this one place: the variables that
tests/CMakeLists.txt gives every suite, and the source tree, which is where this file stands. A
variable the build did not give reads as empty, so that a suite that needs none, such as the
expected texts made into a C++ header, runs without the build."""

import os
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[1]


def _variable(name):
    return os.environ.get(f"BUCKET_PUZZLE_{name}", "")


def _path(name):
    value = _variable(name)
    return Path(value) if value else None


# The program under test, or, in the browser's build, the page.
PROGRAM = _path("PROGRAM")
# What runs the program on this machine when it is built for another, as a command's first words.
EMULATOR = [part for part in _variable("EMULATOR").split(";") if part]
SYSTEM = _variable("SYSTEM")
WINDOWS = SYSTEM == "Windows"
VERSION = _variable("VERSION")
BUILD = _path("BUILD")
# Where the install puts the program, under its prefix.
BINDIR = _variable("BINDIR")
# Whether the build installs into one folder, as an archive holds it, or into the usual tree.
ONE_FOLDER = _variable("ONE_FOLDER") == "1"
MANUAL_PAGE = _path("MANUAL_PAGE")
# The machine, as the Linux archives and Debian name it; empty for this machine's own.
MACHINE = _variable("MACHINE")
DEBIAN_ARCHITECTURE = _variable("DEBIAN_ARCHITECTURE")
# The linker's map of the program or the page, which says what the link took in.
LINK_MAP = _path("LINK_MAP")
# The name that the program's license has where the build installs it.
LICENSE_FILE = _variable("LICENSE_FILE")
# The browser engine that the page's suite drives: chromium, firefox, webkit or old-chromium;
# for old-chromium, the folder it is unpacked in and the version of Chromium it is.
ENGINE = _variable("ENGINE")
BROWSER = _path("BROWSER")
BROWSER_VERSION = _variable("BROWSER_VERSION")
# The JavaScript tools that tests/package-lock.json pins.
NODE_MODULES = Path(os.environ.get("NODE_MODULES", SOURCE / "build" / "node_modules"))
# Where the reproducible workflow keeps the first of its releases, for the suites that examine
# what it holds.
RELEASED = (BUILD or SOURCE / "build") / "release" / "bucket-puzzle" / "dist"
