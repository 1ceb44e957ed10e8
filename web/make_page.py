#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Makes the one self-contained page: fills the template's places with the program's WebAssembly
(in base64), the page's script (its modules and the program's JavaScript, bundled), its style
(bundled too), the notices of what the page holds, and the version; then writes into the page's
policy the hash of each script that it runs, so that the policy allows those and no other."""

import argparse
import base64
import hashlib
import re
from pathlib import Path

# What would end an inlined element early, or change how the browser reads its content.
CLOSING = {
    "script": re.compile(r"</script|<!--", re.IGNORECASE),
    "style": re.compile(r"</style", re.IGNORECASE),
    "comment": re.compile(r"--"),
    "text": re.compile(r"[<&]"),
}
# Each place, with what it stands in and how many times.
PLACES = {
    "PROGRAM": ("script", 1),
    "PAGE_SCRIPT": ("script", 1),
    "PAGE_STYLE": ("style", 1),
    "NOTICES": ("comment", 1),
    "VERSION": ("text", 2),
}
# The place in the policy for the scripts' hashes, filled once the scripts stand in the page.
HASHES = "@SCRIPT_HASHES@"
# A script element and its text; one with a type that is no JavaScript holds data, and runs not.
SCRIPT = re.compile(r"<script(?P<attributes>[^>]*)>(?P<text>.*?)</script>", re.DOTALL)
DATA_TYPE = re.compile(r"\btype=\"(?!(text|application)/javascript\")[^\"]*\"")


class TemplateError(Exception):
    pass


def content(name, values):
    """The text that stands in the place `name` for the files or text given it."""
    if name == "PROGRAM":
        return base64.b64encode(Path(values[0]).read_bytes()).decode()
    if name == "VERSION":
        return values[0]
    return "\n\n".join(Path(value).read_text(encoding="utf-8").strip() for value in values)


def script_hashes(page):
    """The policy's sources for the scripts that `page` runs: the SHA-256 of each one's exact
    text, as the browser reads it."""
    sources = []
    for script in SCRIPT.finditer(page):
        if not DATA_TYPE.search(script["attributes"]):
            digest = hashlib.sha256(script["text"].encode("utf-8")).digest()
            sources.append(f"'sha256-{base64.b64encode(digest).decode()}'")
    return " ".join(sources)


def filled(template, texts):
    """The page: `template` with each place given its text, then the policy its hashes."""
    for name, (kind, times) in PLACES.items():
        if template.count(f"@{name}@") != times or name not in texts:
            raise TemplateError(f"@{name}@ must stand {times} times in the template and be given")
        if CLOSING[kind].search(texts[name]):
            raise TemplateError(f"{name} holds text that would end its {kind} early")
    if template.count(HASHES) != 1:
        raise TemplateError(f"{HASHES} must stand once in the template, in the policy")
    # In one pass, so that nothing filled in is taken for a place.
    page = re.sub("@(" + "|".join(PLACES) + ")@", lambda place: texts[place[1]], template)
    return page.replace(HASHES, script_hashes(page))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=Path, help="the page to write")
    parser.add_argument("template", type=Path, help="the page's template, web/page.html")
    parser.add_argument(
        "places",
        nargs="+",
        metavar="NAME=VALUE",
        help="a place of the template and what fills it: PROGRAM takes the WebAssembly,"
        " NOTICES any number of text files, VERSION the text itself, the others a text file"
        " each",
    )
    arguments = parser.parse_args()
    values = {}
    for assignment in arguments.places:
        name, _, value = assignment.partition("=")
        if name not in PLACES:
            parser.error(f"no place {name} in the page")
        values.setdefault(name, []).append(value)
    texts = {name: content(name, given) for name, given in values.items()}
    try:
        page = filled(arguments.template.read_text(encoding="utf-8"), texts)
    except TemplateError as problem:
        parser.exit(1, f"make_page: {problem}\n")
    arguments.output.write_text(page, encoding="utf-8", newline="\n")


if __name__ == "__main__":
    main()
