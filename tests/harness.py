# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""How the end-to-end tests run the real program: under an emulator when it is cross built, with
its output bounded, or on a pseudo-terminal; the dialogue suite on another program; Wine and man
as the tests start them; and what the build tells them of itself. Run as a script, it makes or
starts or stops Wine for the tests of a Windows build: `harness.py wine-prefix|wine-start|
wine-stop`, with the prefix in WINEPREFIX."""

import os
import pty
import re
import resource
import select
import signal
import subprocess
import sys
import tempfile
import termios
import time
from pathlib import Path

from expected import WINDOWS, conversation

EMULATOR = [part for part in os.environ.get("BUCKET_PUZZLE_EMULATOR", "").split(";") if part]
# The version that the build gives the program's documents and packages.
VERSION = os.environ.get("BUCKET_PUZZLE_VERSION")
# Whether the build installs into one folder, as an archive holds it, or into the usual tree.
ONE_FOLDER = os.environ.get("BUCKET_PUZZLE_ONE_FOLDER") == "1"
# Where the reproducible workflow keeps the first of its releases, for the suites that examine
# what it holds.
RELEASED = Path(os.environ.get("BUCKET_PUZZLE_BUILD", "")) / "release" / "bucket-puzzle" / "dist"
# The exit status that tells ctest that a suite does not apply to this build.
SKIPPED = 77
TESTS = Path(__file__).parent
# How man renders a page here, whatever the terminal and the locale of the run.
MAN_ENVIRONMENT = {**os.environ, "MANWIDTH": "80", "LC_ALL": "C.UTF-8"}


def command(program):
    """The command that runs `program`: under the emulator, when it is cross built."""
    return [*EMULATOR, str(program)]


# The program under test; Wine's set-up, which runs as a script, has none.
PROGRAM = command(os.environ.get("BUCKET_PUZZLE", ""))


# Far more than any conversation here: a program that writes on without end meets a write error
# there, and its test fails at once instead of filling the memory.
OUTPUT_LIMIT = 1 << 20


def run(arguments, answers, output_limit=OUTPUT_LIMIT, **options):
    """Runs `arguments` with `answers` on its standard input and returns the completed process
    with what it wrote. Its standard output is a file that cannot grow past `output_limit`."""

    def limit_output():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (output_limit, output_limit))

    with tempfile.TemporaryFile() as output:
        result = subprocess.run(
            arguments,
            input=answers,
            stdout=output,
            stderr=subprocess.PIPE,
            timeout=20,
            preexec_fn=limit_output,
            **options,
        )
        output.seek(0)
        result.stdout = output.read()
    return result


def assert_plays_target_3(test, arguments):
    """Answers 3 to the program that `arguments` run, and expects the whole conversation, nothing
    on standard error, and exit status 0."""
    result = run(arguments, b"3\n")
    test.assertEqual(result.stdout, conversation(target=3))
    test.assertEqual(result.stderr, b"")
    test.assertEqual(result.returncode, 0)


def play_dialogue_suite(program, emulator=(), system="Linux", environment=None):
    """Runs the dialogue suite on `program`, for instance one that a package installed, and
    returns the completed run with what the suite said."""
    return subprocess.run(
        [sys.executable, TESTS / "dialogue_test.py"],
        env={
            **os.environ,
            **(environment or {}),
            "BUCKET_PUZZLE": str(program),
            "BUCKET_PUZZLE_EMULATOR": ";".join(emulator),
            "BUCKET_PUZZLE_SYSTEM": system,
        },
        capture_output=True,
        text=True,
        timeout=600,
    )


def package_fields(info):
    """The fields of what `rpm -qpi` or `pacman -Qip` says of a package, as "Name : value" lines
    give them."""
    return dict(re.findall(r"^(\w[\w ]*?) *: (.*)$", info, re.MULTILINE))


def debian_version(package):
    """The version of an installed Debian package, as dpkg-query gives it."""
    return subprocess.run(
        ["dpkg-query", "--show", "--showformat=${Version}", package],
        check=True,
        capture_output=True,
        text=True,
    ).stdout


def notice_components(notices):
    """The components that notices name, by name, each with its fields (Version, License...)."""
    found = {}
    for paragraph in notices.split("\n\n"):
        fields = dict(re.findall(r"^([A-Z][a-z]+): (.*)$", paragraph, re.MULTILINE))
        if "Component" in fields:
            found[fields["Component"]] = fields
    return found


def embedded_libraries(program):
    """What `program` holds of the libraries it is linked with, as readelf or objdump shows it:
    the name of each component that its notices must give, with the Debian package it came from
    on this machine. An ELF program without a dynamic loader holds the C library and GCC's C++
    and runtime libraries of the GCC version that its .comment names; a Windows program holds
    each of MinGW-w64's libraries whose DLL it does not import, and MinGW-w64's runtime."""
    if Path(program).read_bytes()[:2] == b"MZ":
        imports = subprocess.run(
            ["x86_64-w64-mingw32-objdump", "--private-headers", program],
            check=True,
            capture_output=True,
            text=True,
        ).stdout
        held = {"MinGW-w64 runtime": "mingw-w64-x86-64-dev"}
        for dll, component, package in (
            ("libstdc++-6.dll", "GNU C++ Library (libstdc++)", "g++-mingw-w64-x86-64-posix"),
            ("libgcc_s_seh-1.dll", "GCC runtime library (libgcc)", "gcc-mingw-w64-x86-64-posix"),
            ("libwinpthread-1.dll", "MinGW-w64 winpthreads", "mingw-w64-x86-64-dev"),
        ):
            if f"DLL Name: {dll}" not in imports:
                held[component] = package
        return held
    if "INTERP" in elf_headers(program):
        return {}
    machine = re.search(r"Machine: +(.*)", elf_headers(program))[1]
    cross, triplet = {
        "AArch64": ("-arm64-cross", "aarch64-linux-gnu-"),
        "ARM": ("-armhf-cross", "arm-linux-gnueabihf-"),
    }.get(machine, ("", ""))
    comment = subprocess.run(
        ["readelf", "--string-dump=.comment", program], check=True, capture_output=True, text=True
    ).stdout
    # rpm strips the .comment that names the compiler; that machine's compiler here names it.
    named = re.search(r"GCC: \(.*\) (\d+)\.", comment)
    if not named:
        named = re.match(
            r"(\d+)",
            subprocess.run(
                [f"{triplet}gcc", "-dumpversion"], check=True, capture_output=True, text=True
            ).stdout,
        )
    gcc = named[1]
    return {
        "GNU C Library (glibc)": f"libc6-dev{cross}",
        "GNU C++ Library (libstdc++)": f"libstdc++-{gcc}-dev{cross}",
        "GCC runtime library (libgcc)": f"libgcc-{gcc}-dev{cross}",
    }


def assert_notices_tell_what_it_holds(test, notices, program):
    """The notices name each library that `program` holds, with the version of the Debian package
    it came from on this machine, and carry the text of each license that asks for it; those of
    a program that holds none say that it is linked dynamically, with which libraries."""
    held = embedded_libraries(program)
    named = notice_components(notices)
    test.assertEqual(set(named), set(held), "the notices name other libraries than it holds")
    for component, package in held.items():
        test.assertEqual(named[component]["Version"], debian_version(package), component)
        test.assertIn(f"pkg:deb/debian/{package}@", named[component]["Package"], component)
    texts = {
        "LGPL-2.1-or-later": "GNU LESSER GENERAL PUBLIC LICENSE",
        "ZPL-2.1": "Zope Public License 2.1",
        "MIT": "Permission is hereby granted, free of charge",
    }
    for fields in named.values():
        if fields["License"] in texts:
            test.assertIn(texts[fields["License"]], notices, fields["Component"])
    if not held:
        dynamic = subprocess.run(
            ["readelf", "--dynamic", program], check=True, capture_output=True, text=True
        ).stdout
        needed = re.findall(r"\(NEEDED\).*\[(.*)\]", dynamic)
        test.assertIn("linked dynamically", notices)
        for library in ("libc.so.6", "libstdc++.so.6"):
            test.assertIn(library, needed)
            test.assertIn(library, notices)


def elf_headers(program):
    """What readelf says of an ELF program's file header and program headers: its "Machine:",
    and an INTERP header when it needs the dynamic loader."""
    return subprocess.run(
        ["readelf", "--file-header", "--program-headers", "--wide", program],
        check=True,
        capture_output=True,
        text=True,
    ).stdout


class Terminal:
    """A program on a pseudo-terminal: what it has shown so far, and a keyboard. With
    `carriage_return`, the Enter key reaches the program as a carriage return, as a Windows
    console reads it, rather than as a line feed."""

    WAIT_SECONDS = 10

    def __init__(self, arguments, carriage_return=False, cwd=None):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            try:
                if cwd:
                    os.chdir(cwd)
                if carriage_return:
                    modes = termios.tcgetattr(0)
                    modes[0] &= ~termios.ICRNL
                    termios.tcsetattr(0, termios.TCSANOW, modes)
                os.execvp(arguments[0], arguments)
            finally:
                os._exit(127)
        self.screen = b""
        self.status = None

    def type(self, keys):
        os.write(self.fd, keys)

    def read_more(self, deadline):
        """Adds what the program shows next to the screen; False once it has ended, or when
        the deadline passes with nothing new."""
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([self.fd], [], [], left)[0]:
            return False
        try:
            block = os.read(self.fd, 4096)
        except OSError:  # the program has ended and let go of the terminal
            return False
        self.screen += block.replace(b"\r\n", b"\n")
        if len(self.screen) > OUTPUT_LIMIT:
            raise AssertionError(f"the program writes on without end: {self.screen[-200:]!r}")
        return bool(block)

    def read_until(self, text, anywhere=False):
        """Reads until the screen ends with `text`, or holds it anywhere; fails if the program
        stops showing anything first, as it would if it waited for an answer without flushing
        its prompt."""
        deadline = time.monotonic() + self.WAIT_SECONDS
        while not (text in self.screen if anywhere else self.screen.endswith(text)):
            if not self.read_more(deadline):
                raise AssertionError(f"waited in vain for {text!r}; the screen: {self.screen!r}")

    def running(self):
        if self.status is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = os.waitstatus_to_exitcode(status)
        return self.status is None

    def close(self):
        """Reads the rest until the program ends, hangs up, and returns the exit status; a
        program still running then is killed. Once closed, it only gives the status again."""
        if self.fd is None:
            return self.status
        deadline = time.monotonic() + self.WAIT_SECONDS
        while self.read_more(deadline):
            pass
        os.close(self.fd)
        self.fd = None
        if self.running():
            os.kill(self.pid, signal.SIGKILL)
            self.status = os.waitstatus_to_exitcode(os.waitpid(self.pid, 0)[1])
        return self.status


def _wine(*commands, environment=None, check=True):
    """Runs each of Wine's `commands` away from every pipe: Wine's helpers would hold them open."""
    for arguments in commands:
        subprocess.run(
            arguments,
            env=environment,
            stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
            check=check,
            timeout=300,
        )


def make_wine_prefix(environment=None):
    """Makes the prefix in WINEPREFIX, so that Wine says nothing of it when a program first runs."""
    _wine(["wine", "wineboot", "--init"], ["wineserver", "-w"], environment=environment)


def start_wine(environment=None):
    """Starts Wine's server and helpers for the prefix in WINEPREFIX, to stay a minute after the
    last program, so that they serve every program of a run. Wine starts them with the first
    program and stops them soon after the last, and the helpers hold the first program's standard
    error open until they stop. A server left behind by an earlier run goes first: it would stop
    under the tests' feet, and a lasting one could not start beside it."""
    prefix = Path((environment or os.environ)["WINEPREFIX"])
    prefix.mkdir(parents=True, exist_ok=True)  # the server starts only in a folder that is there
    _wine(["wineserver", "-k"], environment=environment, check=False)
    _wine(
        ["wineserver", "-w"],
        ["wineserver", "-p60"],
        ["wine", "wineboot", "--init"],
        environment=environment,
    )


def stop_wine(environment=None):
    _wine(["wineserver", "-k"], environment=environment, check=False)


def skip_on_windows(reason):
    """Ends a suite that does not apply to Windows builds, saying why."""
    if WINDOWS:
        print(f"skipped on Windows: {reason}")
        sys.exit(SKIPPED)


if __name__ == "__main__":
    {"wine-prefix": make_wine_prefix, "wine-start": start_wine, "wine-stop": stop_wine}[
        sys.argv[1]
    ]()
