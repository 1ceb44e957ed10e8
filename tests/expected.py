"""How the end-to-end tests run the real program, and what it writes, word for word."""

import os
import resource
import signal
import subprocess
import sys
import tempfile
from pathlib import Path

WINDOWS = os.environ.get("BUCKET_PUZZLE_SYSTEM") == "Windows"
EMULATOR = [part for part in os.environ.get("BUCKET_PUZZLE_EMULATOR", "").split(";") if part]
DATA = Path(__file__).with_name("dialogue")
# The exit status that tells ctest that a suite does not apply to this build.
SKIPPED = 77


def command(program):
    """The command that runs `program`: under the emulator, when it is cross built."""
    return [*EMULATOR, str(program)]


PROGRAM = command(os.environ["BUCKET_PUZZLE"])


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


def skip_on_windows(reason):
    """Ends a suite that does not apply to Windows builds, saying why."""
    if WINDOWS:
        print(f"skipped on Windows: {reason}")
        sys.exit(SKIPPED)


def as_written(text):
    """The bytes that reach a file for `text` written in text mode: on Windows each line feed
    becomes a carriage return and a line feed."""
    return text.replace(b"\n", b"\r\n") if WINDOWS else text


INTRODUCTION = (
    "There are two buckets A (5 liters) and B (7 liters) You can only do three things:\n"
    "1. Completely Fill container A -FILL\n"
    "2. Completely empty container B -EMPTY\n"
    "3. Transfer contents of container A in to container B, untill B is Full or A is Empty"
    " - TRANSFER\n"
    " Using these operations you can reach any number between 1 and 12 \n"
)
PROMPT = "Enter the amout of water you want in bucket both buckets put together:\n"
TOO_MUCH = "\nError too much water please try again\n"
NEGATIVE = "\nError the amount cannot be negative please try again\n"
NOT_A_NUMBER = "\nError that is not a whole number please try again\n"
INPUT_ENDED = as_written(b"bucket-puzzle: input ended before an amount was accepted\n")

# The header line and the 28 rows of the longest table; every table is a head of it.
TABLE = (DATA / "table.txt").read_text().splitlines(keepends=True)
ROWS_FOR_TARGET = {
    0: 28, 1: 13, 2: 24, 3: 9, 4: 20, 5: 3, 6: 16, 7: 26, 8: 11, 9: 22, 10: 7, 11: 18
}


def conversation(*refusals, target=None):
    """What the program writes for answers refused with the given messages and then, if any,
    the accepted target."""
    text = INTRODUCTION + PROMPT + "".join(message + PROMPT for message in refusals)
    if target is not None:
        text += (
            f"These are the steps you need to follow to get a total of {target}"
            " litres in the buckets\n\n\n" + "".join(TABLE[: 1 + ROWS_FOR_TARGET[target]])
        )
    return as_written(text.encode())
