# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Where the tests and the documents hold the buckets' sizes, or what follows from them, in a form
of their own: the tests' data worked out by hand for given sizes, each under a line that says for
which, and the documents' words for the sizes and the largest amount taken. A change of size
finds here every such place that still holds the old ones; the program's texts are found where
the tests hold them, in expected.py."""

import re

from build_facts import SOURCE
from expected import SIZES_INTRODUCED

# The words of the line above data that a test works out by hand for given sizes.
MARK = re.compile(r"worked out for buckets of (\d+) and (\d+) litres", re.I)
# Where the tests hold such data.
TESTS = ("tests/*.py", "tests/*.cpp", "tests/*.mjs")
# The documents that tell the sizes and the amounts taken in words of their own, in the order in
# which a change goes through them, and how they word both.
DOCUMENTS = (
    "README.md",
    "man/bucket-puzzle.6.in",
    "packaging/packaging.cmake",
    "packaging/linux/README",
    "packaging/installed/README",
    "packaging/windows/README.txt",
)
# The program's comments that state the amounts taken, as the program's sources go before the
# documents.
COMMENTS = ("src/dialogue.cpp",)
SIZES_TOLD = re.compile(
    r"[Bb]ucket\s+A\s+holds\s+(\d+)\s+litres\s+and\s+bucket\s+B\s+holds\s+(\d+)"
    rf"|{SIZES_INTRODUCED.pattern}"  # as the program's introduction says them
)
LARGEST_TOLD = re.compile(r"\b0 to (\d+)\b|\babove (\d+)\b")
# The first amount refused, one more than the largest taken, where the program's introduction says
# otherwise ("any number between 1 and 12").
FIRST_REFUSED_TOLD = re.compile(r"\balthough (\d+) is refused\b")


def _line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def told(document):
    """What `document` says of the sizes and of the largest amount, in the order of its text: each
    saying as (line, "sizes", (A, B)) or (line, "largest", litres)."""
    text = (SOURCE / document).read_text(errors="replace")
    sayings = [
        (found.start(), "sizes", (int(found[1] or found[3]), int(found[2] or found[4])))
        for found in SIZES_TOLD.finditer(text)
    ]
    sayings += [
        (found.start(), "largest", int(found[1] or found[2]))
        for found in LARGEST_TOLD.finditer(text)
    ]
    sayings += [
        (found.start(), "largest", int(found[1]) - 1) for found in FIRST_REFUSED_TOLD.finditer(text)
    ]
    return [(_line_of(text, at), kind, value) for at, kind, value in sorted(sayings)]


def in_words(kind, value):
    """A saying of `told`, as a person reads it."""
    return f"{value[0]} and {value[1]} litres" if kind == "sizes" else f"at most {value}"


def said_otherwise(document, sizes, largest):
    """Where `document` says other sizes than `sizes` (A, B) or another largest amount than
    `largest`: each place as (line, what it says there)."""
    return [
        (line, in_words(kind, value))
        for line, kind, value in told(document)
        if value != (sizes if kind == "sizes" else largest)
    ]


def held_otherwise(sizes, largest):
    """Every place that holds other sizes than `sizes` (A, B) or another largest amount than
    `largest`: by file, the tests' files first, then the documents, each file's places as (line,
    what it holds) in the order of its lines."""
    places = {}
    for pattern in TESTS:
        for path in sorted(SOURCE.glob(pattern)):
            text = path.read_text(errors="replace")
            for found in MARK.finditer(text):
                held = (int(found[1]), int(found[2]))
                if held != sizes:
                    places.setdefault(str(path.relative_to(SOURCE)), []).append(
                        (_line_of(text, found.start()), in_words("sizes", held))
                    )
    for document in (*COMMENTS, *DOCUMENTS):
        said = said_otherwise(document, sizes, largest)
        if said:
            places[document] = said
    return places
