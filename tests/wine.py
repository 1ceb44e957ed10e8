# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Wine as the tests of a Windows program start it. Run as a script, it makes the prefix in
WINEPREFIX, or starts or stops Wine's server for it."""

import argparse
import os
import subprocess
from pathlib import Path


def _run(*commands, environment=None, check=True):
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


def environment_of(emulator):
    """What the emulator, a command of the words `emulator`, sets for Wine before it starts it:
    the variables that follow `env`, as a dictionary."""
    if not emulator or emulator[0] != "env":
        return {}
    settings = {}
    for word in emulator[1:]:
        if "=" not in word:
            break
        name, _, value = word.partition("=")
        settings[name] = value
    return settings


def make_prefix(environment=None):
    """Makes the prefix in WINEPREFIX, so that Wine says nothing of it when a program first runs."""
    _run(["wine", "wineboot", "--init"], ["wineserver", "-w"], environment=environment)


def start(environment=None):
    """Starts Wine's server and helpers for the prefix in WINEPREFIX, to stay until stop() ends
    them, so that they serve every program of a run. Wine starts them with the first program and
    stops them soon after the last, and the helpers hold the first program's standard error open
    until they stop; a server that stops by itself after a while with no program, as a busy
    machine may leave it, can be stopping just as the next program asks it to start, which then
    ends without a word. A server left behind by an earlier run goes first: it would stop under
    the tests' feet, and a lasting one could not start beside it."""
    prefix = Path((environment or os.environ)["WINEPREFIX"])
    prefix.mkdir(parents=True, exist_ok=True)  # the server starts only in a folder that is there
    _run(["wineserver", "-k"], environment=environment, check=False)
    _run(
        ["wineserver", "-w"],
        ["wineserver", "--persistent"],
        ["wine", "wineboot", "--init"],
        environment=environment,
    )


def stop(environment=None):
    _run(["wineserver", "-k"], environment=environment, check=False)


def main():
    actions = {"prefix": make_prefix, "start": start, "stop": stop}
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("action", choices=actions, help="what to do for the prefix in WINEPREFIX")
    actions[parser.parse_args().action]()


if __name__ == "__main__":
    main()
