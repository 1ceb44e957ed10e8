# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""What the program writes, word for word, and how its conversations go: the texts that every
test of the program expects, each by the file that holds it, so that a failing test names the
text to change and where it stands. Run as a script, this writes them as a C++ header for the
tests written in C++."""

import argparse
import difflib
import functools
import itertools
import os
import re
from pathlib import Path

from build_facts import WINDOWS

DATA = Path(__file__).with_name("dialogue")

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
# The heading around the accepted target, which the header's line feeds follow.
HEADING = ("These are the steps you need to follow to get a total of ", " litres in the buckets")
ENDED_DIAGNOSTIC = "bucket-puzzle: input ended before an amount was accepted\n"
# How the documents show a line of the program's cut short, or lines left out.
CUT = "..."
# The diagnostics of a failing read or write, which the system's reason follows after ": ".
READ_ERROR = "bucket-puzzle: read error"
WRITE_ERROR = "bucket-puzzle: write error"


# How the introduction gives the buckets' litres.
SIZES_INTRODUCED = re.compile(r"\bA \((\d+) liters\) and B \((\d+) liters\)")


def capacities_in(text):
    """The buckets' litres, as (A, B), where `text` holds the introduction; else None."""
    found = SIZES_INTRODUCED.search(text)
    return (int(found[1]), int(found[2])) if found else None


# The buckets' litres, as the introduction gives them.
CAPACITIES = dict(zip("AB", capacities_in(INTRODUCTION)))

# The header line and the 28 rows of the longest table; every table is a head of it.
TABLE_LINES = (DATA / "table.txt").read_text().splitlines(keepends=True)
# How many rows each amount's table has, worked out for buckets of 5 and 7 litres.
ROWS_FOR_TARGET = {
    0: 28,
    1: 13,
    2: 24,
    3: 9,
    4: 20,
    5: 3,
    6: 16,
    7: 26,
    8: 11,
    9: 22,
    10: 7,
    11: 18,
}


# The largest amount that the program accepts, and every amount that it accepts, as the tables
# say: the refusals of the tests start above it.
LARGEST = max(ROWS_FOR_TARGET)
TARGETS = range(LARGEST + 1)


def table_values(lines):
    """Each line of the program's table as the five values between its bars."""
    return [[value.strip() for value in line.split("|") if value.strip()] for line in lines]


def as_written(text):
    """The bytes that reach a file for `text` written in text mode: on Windows each line feed
    becomes a carriage return and a line feed."""
    return text.replace(b"\n", b"\r\n") if WINDOWS else text


INPUT_ENDED = as_written(ENDED_DIAGNOSTIC.encode())


def conversation_text(*refusals, target=None):
    """What the program writes for answers refused with the given messages and then, if any,
    the accepted target, as the program writes it, each line ending in a line feed."""
    text = INTRODUCTION + PROMPT + "".join(message + PROMPT for message in refusals)
    if target is not None:
        text += f"{HEADING[0]}{target}{HEADING[1]}\n\n\n"
        text += "".join(TABLE_LINES[: 1 + ROWS_FOR_TARGET[target]])
    return text


def conversation(*refusals, target=None):
    """The same as it reaches a file, as bytes."""
    return as_written(conversation_text(*refusals, target=target).encode())


def with_typing(output, *lines):
    """`output` as the terminal shows it: each typed line echoed after the prompt it answers."""
    prompt = PROMPT.encode()
    head, *rest = output.split(prompt)
    shown = [head]
    for index, tail in enumerate(rest):
        shown += [prompt, lines[index] if index < len(lines) else b"", tail]
    return b"".join(shown)


class AnswerForm:
    """A form of answer: the bytes given, the refusals they meet in order, and the amount accepted
    (None where the input ends first); `typed` where a person types it at the page a line at a
    time, each line but the last answered by a refusal."""

    def __init__(self, answers, refusals, target, typed=False):
        self.answers, self.refusals, self.target, self.typed = answers, refusals, target, typed

    def written(self):
        return conversation(*self.refusals, target=self.target)

    def __repr__(self):
        return repr(self.answers)


# Every form of answer that the tests give the program, in one table: the C++, Python and page
# suites each take it from here.
ANSWER_FORMS = [
    AnswerForm(b"%d\n" % LARGEST, [], LARGEST),
    AnswerForm(b"%d\n%d\n" % (LARGEST + 1, LARGEST), [TOO_MUCH], LARGEST),
    AnswerForm(b"15\n3\n", [TOO_MUCH], 3, typed=True),
    AnswerForm(b"15 3\n", [TOO_MUCH], 3, typed=True),
    AnswerForm(b"15\n20\n4\n", [TOO_MUCH, TOO_MUCH], 4, typed=True),
    AnswerForm(
        b"15\n20\n-3\nabc\n4\n", [TOO_MUCH, TOO_MUCH, NEGATIVE, NOT_A_NUMBER], 4, typed=True
    ),
    AnswerForm(b" \t\n\n\n  7\n", [], 7),
    AnswerForm(b"5abc\n", [], 5),
    AnswerForm(b"3abc\n", [], 3, typed=True),
    AnswerForm(b"3.7\n", [], 3),
    AnswerForm(b"+5\n", [], 5),
    AnswerForm(b"+ 5\n", [], 5),
    AnswerForm(b"007\n", [], 7),
    AnswerForm(b"0x1A\n", [], 0),
    AnswerForm(b"3", [], 3),
    AnswerForm(b"3\r\n", [], 3),
    AnswerForm(b"15\r\n\r\nabc\r\n3\r\n", [TOO_MUCH, NOT_A_NUMBER], 3),
    AnswerForm(b"0000000000000000000003\n", [], 3),
    AnswerForm(b"-0\n", [], 0),
    AnswerForm(b"4294967296\n3\n", [TOO_MUCH], 3),
    AnswerForm(b"4294967307\n2\n", [TOO_MUCH], 2),
    AnswerForm(b"99999999999\n1\n", [TOO_MUCH], 1),
    AnswerForm(b"-3\n2\n", [NEGATIVE], 2, typed=True),
    AnswerForm(b"- 3\n2\n", [NEGATIVE], 2),
    AnswerForm(b"-4294967297\n2\n", [NEGATIVE], 2),
    AnswerForm(b"-3 4\n", [NEGATIVE], 4),
    AnswerForm(b"abc\n3\n", [NOT_A_NUMBER], 3),
    AnswerForm(b"-x 5\n3\n", [NOT_A_NUMBER], 3),
    AnswerForm(b"15abc 2\n6\n", [TOO_MUCH, NOT_A_NUMBER], 6),
    AnswerForm(b"\xff\xfe\x00\n8\n", [NOT_A_NUMBER], 8),
    AnswerForm("é3\n5\n".encode(), [NOT_A_NUMBER], 5, typed=True),
    AnswerForm("Ωλ€ 8\n8\n".encode(), [NOT_A_NUMBER], 8, typed=True),
    # The input ends before an amount is accepted.
    AnswerForm(b"", [], None),
    AnswerForm(b"  \n\t\n", [], None),
    AnswerForm(b"-", [], None),
    AnswerForm(b"+ \n", [], None),
    AnswerForm(b"15\n", [TOO_MUCH], None),
    AnswerForm(b"-3", [NEGATIVE], None),
    AnswerForm(b"abc", [NOT_A_NUMBER], None),
]


# Answers that show every text of the program between them: each refusal, and the longest table;
# and what the program writes for them, with the diagnostic of an input that ends at once.
EVERY_TEXT = b"15\n-1\nx\n0\n"


def every_text():
    return conversation(TOO_MUCH, NEGATIVE, NOT_A_NUMBER, target=0) + INPUT_ENDED


@functools.cache
def texts():
    """Each text that the program writes, by where it is written down for the tests: a name in
    this file, or a line of the table's file."""
    named = {
        "INTRODUCTION": INTRODUCTION,
        "PROMPT": PROMPT,
        "TOO_MUCH": TOO_MUCH,
        "NEGATIVE": NEGATIVE,
        "NOT_A_NUMBER": NOT_A_NUMBER,
        "HEADING": HEADING[0],
        "HEADING, after the amount": HEADING[1],
        "ENDED_DIAGNOSTIC": ENDED_DIAGNOSTIC,
    }
    lines = Path(__file__).read_text().splitlines()
    found = {}
    for name, text in named.items():
        assigned = f"{name.partition(',')[0]} = "
        line = next(number for number, held in enumerate(lines, 1) if held.startswith(assigned))
        found[f"tests/expected.py: line {line} ({name})"] = text
    table = DATA.relative_to(DATA.parents[1]) / "table.txt"
    for number, line in enumerate(TABLE_LINES, 1):
        found[f"{table}: line {number}"] = line
    return {where: as_written(text.encode()) for where, text in found.items()}


# The most lines of a difference that a failure shows, unless BUCKET_PUZZLE_WHOLE_DIFFERENCE is set.
SHOWN_LINES = 40


def difference(written, expected, written_side="written", expected_side="expected"):
    """Why `written` is not `expected`, both bytes: the first line where they part, then the
    lines that differ, each side labelled for what it is, cut after SHOWN_LINES with a line that
    says so and how to see the rest."""
    pairs = itertools.zip_longest(expected.splitlines(True), written.splitlines(True))
    number, first = next(
        (number, pair) for number, pair in enumerate(pairs, 1) if pair[0] != pair[1]
    )
    shown = ["nothing" if line is None else repr(line)[1:] for line in first]
    head = (
        f"the first difference is on line {number}: {expected_side} {shown[0]},"
        f" {written_side} {shown[1]}"
    )
    lines = list(
        difflib.unified_diff(
            expected.decode(errors="replace").splitlines(),
            written.decode(errors="replace").splitlines(),
            expected_side,
            written_side,
            n=1,
            lineterm="",
        )
    )
    if len(lines) > SHOWN_LINES and not os.environ.get("BUCKET_PUZZLE_WHOLE_DIFFERENCE"):
        cut = len(lines) - SHOWN_LINES
        lines[SHOWN_LINES:] = [
            f"(cut here: {cut} more lines of the difference; run the test again with"
            " BUCKET_PUZZLE_WHOLE_DIFFERENCE=1 in its environment to see them all)"
        ]
    return "\n".join([head, *lines])


def assert_written(test, written, expected):
    """Fails `test` when the program wrote otherwise than expected, naming the first difference."""
    if written != expected:
        test.fail(difference(written, expected))


def cpp(text):
    """`text` as a C++ string literal."""
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
    return f'"{escaped}"'


def cpp_bytes(data):
    """`data` as a C++ string literal and its length: every byte but a printable ASCII one as an
    octal escape, which no following digit can lengthen."""
    escaped = "".join(
        chr(byte) if 32 <= byte < 127 and chr(byte) not in '\\"' else f"\\{byte:03o}"
        for byte in data
    )
    return f'"{escaped}", {len(data)}'


def cpp_answer_forms():
    forms = []
    for form in ANSWER_FORMS:
        written = conversation_text(*form.refusals, target=form.target)
        status = 0 if form.target is not None else 1
        forms.append(f"    {{{cpp_bytes(form.answers)}, {cpp(written)}, {status}}},")
    return "\n".join(forms)


def cpp_header():
    refusals = ", ".join(cpp(text) for text in (TOO_MUCH, NEGATIVE, NOT_A_NUMBER))
    rows = ", ".join(str(ROWS_FOR_TARGET[target]) for target in sorted(ROWS_FOR_TARGET))
    return f"""// What the program writes, made from tests/expected.py by the build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace expected {{

// The buckets' litres, as the introduction gives them.
constexpr std::int32_t capacity_a = {CAPACITIES["A"]};
constexpr std::int32_t capacity_b = {CAPACITIES["B"]};
constexpr std::string_view introduction = {cpp(INTRODUCTION)};
constexpr std::string_view prompt = {cpp(PROMPT)};
constexpr std::string_view refusals[] = {{{refusals}}};
constexpr std::string_view heading_before_target = {cpp(HEADING[0])};
constexpr std::string_view heading_after_target = {cpp(HEADING[1])};
// The header line, then row k of the longest table at index k, each with its line feed.
constexpr std::string_view table_lines[] = {{{", ".join(cpp(line) for line in TABLE_LINES)}}};
constexpr std::string_view input_ended = {cpp(ENDED_DIAGNOSTIC)};
// How many rows the table has for each target from 0 to {max(ROWS_FOR_TARGET)}.
constexpr std::size_t rows_for_target[] = {{{rows}}};

// Every form of answer of tests/expected.py: the bytes given, and what the program writes for
// them and its exit status.
struct AnswerForm {{
    const char* answers;
    std::size_t length;
    std::string_view written;
    int status;
}};
constexpr AnswerForm answer_forms[] = {{
{cpp_answer_forms()}
}};

}}  // namespace expected
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("header", type=Path, help="the C++ header to write")
    parser.parse_args().header.write_text(cpp_header(), newline="\n")


if __name__ == "__main__":
    main()
