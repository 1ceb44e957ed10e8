# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""How the tests run commands: the program under the emulator when it is built for another
machine, with its output bounded; the dialogue suite on another program, such as one that a
package installed; and any other command whose output a test reads."""

import functools
import os
import resource
import signal
import subprocess
import sys
import tempfile
from pathlib import Path

from build_facts import EMULATOR, WINDOWS
from expected import EVERY_TEXT, assert_written, conversation, texts

# The exit status that tells ctest that a suite does not apply to this build.
SKIPPED = 77
# How man renders a page here, whatever the terminal and the locale of the run.
MAN_ENVIRONMENT = {**os.environ, "MANWIDTH": "80", "LC_ALL": "C.UTF-8"}
# Far more than any conversation here: a program that writes on without end meets a write error
# there, and its test fails at once instead of filling the memory.
OUTPUT_LIMIT = 1 << 20
# Far more than any run takes, even of the Windows program under Wine on a busy machine: only a
# program that hangs meets it, and its test fails rather than the whole run.
RUN_SECONDS = 120


def command(program, emulator=EMULATOR):
    """The command that runs `program`: under the emulator, when it is built for another
    machine."""
    return [*emulator, str(program)]


def output(*arguments, **options):
    """What `arguments`, run to a successful end, write to standard output, as text."""
    return subprocess.run(arguments, check=True, capture_output=True, text=True, **options).stdout


def run(arguments, answers, output_limit=OUTPUT_LIMIT, **options):
    """Runs `arguments` with `answers` on its standard input and returns the completed process
    with what it wrote. Its standard output is a file that cannot grow past `output_limit`.

    Wine, on a busy machine, now and then ends a Windows program before it has run, with status 1
    and not a word on either stream. The program never ends so itself, since it tells every
    failure of its own on standard error, and the first thing it does is write; so such a run is
    run once more, and said so."""
    result = run_once(arguments, answers, output_limit, **options)
    if WINDOWS and result.returncode == 1 and not result.stdout and not result.stderr:
        print(f"running: Wine ended {arguments[-1]} without a word; ran it again", file=sys.stderr)
        result = run_once(arguments, answers, output_limit, **options)
    return result


def run_once(arguments, answers, output_limit, **options):
    def limit_output():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (output_limit, output_limit))

    with tempfile.TemporaryFile() as written:
        result = subprocess.run(
            arguments,
            input=answers,
            stdout=written,
            stderr=subprocess.PIPE,
            timeout=RUN_SECONDS,
            preexec_fn=limit_output,
            **options,
        )
        written.seek(0)
        result.stdout = written.read()
    return result


def assert_plays_target_3(test, arguments):
    """Answers 3 to the program that `arguments` run, and expects the whole conversation, nothing
    on standard error, and exit status 0."""
    result = run(arguments, b"3\n")
    assert_written(test, result.stdout, conversation(target=3))
    test.assertEqual(result.stderr, b"")
    test.assertEqual(result.returncode, 0)


def play_dialogue_suite(program, emulator=(), system="Linux", environment=None):
    """Runs the dialogue suite on `program`, for instance one that a package installed, and
    returns the completed run with what the suite said."""
    return subprocess.run(
        [sys.executable, Path(__file__).with_name("dialogue_test.py")],
        env={
            **os.environ,
            **(environment or {}),
            "BUCKET_PUZZLE_PROGRAM": str(program),
            "BUCKET_PUZZLE_EMULATOR": ";".join(emulator),
            "BUCKET_PUZZLE_SYSTEM": system,
        },
        capture_output=True,
        text=True,
        timeout=600,
    )


@functools.cache
def written_texts(*arguments):
    """What the program that `arguments` run writes for answers that show every text of it: run
    once for a whole suite."""
    return run(arguments, EVERY_TEXT).stdout + run(arguments, b"").stderr


@functools.cache
def changed_texts(*arguments):
    """Where the tests hold the texts that the program that `arguments` run writes otherwise,
    decided once, from the runs that show every text of it, never from the run under test: a
    fault in what the program does must fail a test, not pass for a changed text."""
    written = written_texts(*arguments)
    return [where for where, text in texts().items() if text not in written]


def skip_while_texts_differ(arguments):
    """Ends a suite, as skipped, while the program writes one of its texts otherwise than the
    tests hold it: the dialogue suite fails then, once for each text, naming where it stands."""
    changed = changed_texts(*arguments)
    if changed:
        print(f"skipped: the program writes otherwise than {'; '.join(changed)}")
        sys.exit(SKIPPED)


def skip_on_windows(reason):
    """Ends a suite that does not apply to Windows builds, saying why."""
    if WINDOWS:
        print(f"skipped on Windows: {reason}")
        sys.exit(SKIPPED)
