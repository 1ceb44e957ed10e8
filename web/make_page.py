#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Makes the one self-contained page: fills the template's places with the program's WebAssembly
(in base64), its JavaScript, the page's own script without its comment lines and indentation, the
notices of what the page holds, and the version.

Usage: make_page.py OUTPUT TEMPLATE NAME=FILE ...
where NAME is one of the template's places: PROGRAM takes a binary file, NOTICES any number of
text files, VERSION the text itself, the others a text file each."""

import base64
import re
import sys
from pathlib import Path

# What would end an inlined element early, or change how the browser reads its content.
CLOSING = {
    "script": re.compile(r"</script|<!--", re.IGNORECASE),
    "comment": re.compile(r"--"),
    "text": re.compile(r"[<&]"),
}
# Each place, with what it stands in and how many times.
PLACES = {
    "PROGRAM": ("script", 1),
    "PROGRAM_SCRIPT": ("script", 1),
    "PAGE_SCRIPT": ("script", 1),
    "NOTICES": ("comment", 1),
    "VERSION": ("text", 2),
}


# The lines of the page's own script that are comments alone, and the indentation of the others,
# which the page goes without: its readers have web/page.js, and every byte of the page is loaded
# before the first question. (No string of the script spans lines.)
COMMENT_LINE = re.compile(r"^[ \t]*//.*\n", re.MULTILINE)
INDENTATION = re.compile(r"^[ \t]+", re.MULTILINE)


def content(name, values):
    if name == "PROGRAM":
        return base64.b64encode(Path(values[0]).read_bytes()).decode()
    if name == "VERSION":
        return values[0]
    texts = [Path(value).read_text(encoding="utf-8").strip() + "\n" for value in values]
    if name == "PAGE_SCRIPT":
        texts = [INDENTATION.sub("", COMMENT_LINE.sub("", text)) for text in texts]
    return "\n\n".join(text.strip() for text in texts)


def main(output, template, *assignments):
    values = {}
    for assignment in assignments:
        name, _, value = assignment.partition("=")
        if name not in PLACES:
            sys.exit(f"make_page: no place {name} in the page")
        values.setdefault(name, []).append(value)
    page = Path(template).read_text(encoding="utf-8")
    texts = {}
    for name, (kind, times) in PLACES.items():
        if page.count(f"@{name}@") != times or name not in values:
            sys.exit(f"make_page: @{name}@ must stand {times} times in the template and be given")
        texts[name] = content(name, values[name])
        if CLOSING[kind].search(texts[name]):
            sys.exit(f"make_page: {name} holds text that would end its {kind} early")
    # In one pass, so that nothing filled in is taken for a place.
    page = re.sub("@(" + "|".join(PLACES) + ")@", lambda place: texts[place[1]], page)
    Path(output).write_text(page, encoding="utf-8", newline="\n")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
