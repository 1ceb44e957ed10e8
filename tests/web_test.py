#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Opens the browser page from disk in one browser engine and answers in its field as a person
would, each answer only once its question is on the page. What the page shows and the transcript
it saves must be the conversation that the console program holds for the same answers, and the
page must ask for nothing and log no error. In Chromium, also: a real download and a real paste,
a phone's screen, touch and keyboard, the page's accessibility in light and in dark, printing, and
a pasted block of 100,000 answers. The page is named by the BUCKET_PUZZLE variable, the engine by
BUCKET_PUZZLE_ENGINE (chromium, firefox or webkit)."""

import base64
import os
import re
import subprocess
import tempfile
import threading
import time
import unittest
from pathlib import Path

from browser import BACKSPACE, END_OF_INPUT, ENGINES, ENTER, TAB
from harness import debian_version, notice_components
from expected import (
    INPUT_ENDED,
    NEGATIVE,
    NOT_A_NUMBER,
    PROMPT,
    TABLE_LINES,
    TOO_MUCH,
    conversation,
    with_typing,
)

PAGE = Path(os.environ["BUCKET_PUZZLE"]).resolve()
ENGINE = os.environ["BUCKET_PUZZLE_ENGINE"]
WAIT_SECONDS = 10
TRANSCRIPT = "bucket-puzzle-transcript.txt"
ENDED = "The program has ended"
AGAIN = "Press Enter or Start again to play again."
TABLE_NOTE = f"{ENDED}: the table is complete. {AGAIN}"
AXE = Path(os.environ.get("NODE_MODULES", "")) / "axe-core" / "axe.min.js"
# The names of the functions in the page's WebAssembly, which the build writes beside it.
SYMBOLS = Path(os.environ.get("BUCKET_PUZZLE_SYMBOLS", ""))

# Keeps the transcript that the page hands to the browser to save, instead of saving it.
KEEP_SAVED = """
window.saved = null;
const create = URL.createObjectURL;
URL.createObjectURL = (blob) => {
    window.saved = { blob };
    return create.call(URL, blob);
};
HTMLAnchorElement.prototype.click = function () {
    window.saved.name = this.download;
};
"""
SAVED_BYTES = """
return window.saved.blob.arrayBuffer().then((buffer) =>
    ({ name: window.saved.name, bytes: Array.from(new Uint8Array(buffer)) }));
"""
# Pastes text into the field: the event that the browser fires, with the clipboard's text. (Of
# the three engines only Chromium lets a test fill the clipboard itself; see InChromium.)
PASTE = """
const paste = new Event("paste", { bubbles: true, cancelable: true });
paste.clipboardData = { getData: (kind) => (kind === "text/plain" ? arguments[0] : "") };
document.getElementById("answer").dispatchEvent(paste);
"""


def keys(*lines):
    """The keys that type `lines`: characters, and Enter for each line feed."""
    return [ENTER if character == "\n" else character for line in lines for character in line]


def typed(lines):
    """The text that `lines` of keys enter."""
    text = ""
    for key in lines:
        if key == BACKSPACE:
            text = text[:-1]
        elif isinstance(key, str):
            text += key
        elif key == ENTER:
            text += "\n"
    return text


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.engine = ENGINES[ENGINE]()

    @classmethod
    def tearDownClass(cls):
        cls.engine.quit()

    def setUp(self):
        self.load()

    def tearDown(self):
        self.assert_no_problems()

    def load(self):
        self.engine.open(PAGE.as_uri())
        self.wait_for(self.asking, "the first question")

    def assert_no_problems(self):
        errors, requests = self.engine.problems()
        if errors is not None:
            self.assertEqual(errors, [], "the page logs errors")
        if requests is not None:
            # The page itself, and what the browser makes of data of its own, such as a font.
            asked = [
                url for url in requests if url != PAGE.as_uri() and not url.startswith("data:")
            ]
            self.assertEqual(asked, [], "the page asks for more than itself")

    def run_script(self, script, *arguments):
        return self.engine.run(script, *arguments)

    def shown(self):
        return self.run_script("return document.getElementById('conversation').textContent")

    def note(self):
        return self.run_script("return document.getElementById('note').textContent")

    def focused(self):
        return self.run_script("return document.activeElement && document.activeElement.id")

    def asking(self):
        """Whether the field is there, in focus, after a question."""
        return self.run_script(
            "const field = document.getElementById('answering');"
            "return !field.hidden && document.activeElement.id === 'answer'"
        )

    def wait_for(self, ready, what):
        deadline = time.monotonic() + WAIT_SECONDS
        while not ready():
            if time.monotonic() > deadline:
                self.fail(f"waited in vain for {what}; the page shows:\n{self.shown()[-2000:]}")
            time.sleep(0.02)

    def wait_for_question(self, text):
        """Waits until the conversation is `text`, and the field is there for the answer."""
        self.wait_for(lambda: self.shown() == text and self.asking(), repr(text[-300:]))

    def answer(self, *lines, refusals=()):
        """Types each line of keys once the program has asked for it; each line but the last is
        refused with the message of its place in `refusals`."""
        for index, line in enumerate(lines):
            so_far = conversation(*refusals[:index])
            echoes = [typed(earlier).encode() for earlier in lines[:index]]
            self.wait_for_question(with_typing(so_far, *echoes).decode())
            self.engine.type(line)

    def saved_transcript(self):
        """What Save transcript hands the browser to save, and the name it gives it."""
        self.run_script(KEEP_SAVED)
        self.engine.click("save")
        saved = self.run_script(SAVED_BYTES)
        self.assertEqual(saved["name"], TRANSCRIPT)
        return bytes(saved["bytes"])

    def wait_until_ended(self):
        self.wait_for(lambda: ENDED in self.note(), "the note of the end")

    def assert_conversation(self, expected, note=TABLE_NOTE):
        """The program has ended with `note`, the page shows `expected`, and the saved
        transcript is `expected`, byte for byte."""
        self.wait_until_ended()
        self.assertEqual(self.note(), note)
        self.assertEqual(self.shown(), expected.decode())
        self.assertEqual(self.saved_transcript(), expected)


class Conversations(Page):
    def test_every_target_gives_its_table(self):
        for target in range(12):
            with self.subTest(target=target):
                if target:
                    self.load()
                self.answer(keys(f"{target}\n"))
                self.assert_conversation(
                    with_typing(conversation(target=target), f"{target}\n".encode())
                )

    def test_every_form_of_answer(self):
        # The lines typed, each once the program asks for it; the refusals; the target.
        cases = [
            (["15\n", "3\n"], [TOO_MUCH], 3),
            (
                ["15\n", "20\n", "-3\n", "abc\n", "4\n"],
                [TOO_MUCH, TOO_MUCH, NEGATIVE, NOT_A_NUMBER],
                4,
            ),
            (["-3\n", "2\n"], [NEGATIVE], 2),
            (["15 3\n"], [TOO_MUCH], 3),
            (["3abc\n"], [], 3),
            (["é3\n", "5\n"], [NOT_A_NUMBER], 5),
            (["Ωλ€ 8\n", "8\n"], [NOT_A_NUMBER], 8),
        ]
        for lines, refusals, target in cases:
            with self.subTest(lines=lines):
                self.load()
                self.answer(*(keys(line) for line in lines), refusals=refusals)
                self.assert_conversation(
                    with_typing(
                        conversation(*refusals, target=target), *(line.encode() for line in lines)
                    )
                )

    def test_empty_answers_are_passed_over_without_a_new_question(self):
        self.engine.type(keys("\n"))
        self.wait_for(lambda: self.shown().endswith(PROMPT + "\n") and self.asking(), "an echo")
        self.engine.type(keys("  7\n"))
        self.assert_conversation(with_typing(conversation(target=7), b"\n  7\n"))

    def test_an_edited_answer_gives_what_it_says_after_the_editing(self):
        self.answer(["9", BACKSPACE, "é", BACKSPACE, "3", ENTER])
        self.assert_conversation(with_typing(conversation(target=3), b"3\n"))

    def test_a_pasted_block_answers_one_question_a_line(self):
        self.run_script(PASTE, "15\n20\r\n6\n")
        expected = conversation(TOO_MUCH, TOO_MUCH, target=6)
        self.assert_conversation(with_typing(expected, b"15\n", b"20\n", b"6\n"))

    def test_the_end_of_the_input_before_an_answer(self):
        self.engine.type([END_OF_INPUT])
        self.assert_conversation(
            conversation() + INPUT_ENDED,
            note=f"{ENDED} without a table (exit status 1). {AGAIN}",
        )
        # The diagnostic stands apart from what the program writes to standard output.
        colours = self.run_script(
            "const error = document.querySelector('#conversation .error');"
            "return [error.textContent, getComputedStyle(error).color,"
            " getComputedStyle(document.getElementById('conversation')).color]"
        )
        self.assertEqual(colours[0], INPUT_ENDED.decode())
        self.assertNotEqual(colours[1], colours[2])

    def test_text_ended_by_ctrl_d_is_an_answer_without_a_line_end(self):
        self.answer(["4", END_OF_INPUT])
        self.wait_for_question(with_typing(conversation(), b"4").decode())
        self.engine.type([END_OF_INPUT])
        self.assert_conversation(with_typing(conversation(target=4), b"4"))

    def test_starts_again_after_the_end_whichever_button_was_last(self):
        self.answer(keys("5\n"))
        starts = {
            "Enter": lambda: self.engine.type([ENTER]),
            "Enter after saving": lambda: (self.saved_transcript(), self.engine.type([ENTER])),
            "the button": lambda: self.engine.click("again"),
        }
        for way, start_again in starts.items():
            with self.subTest(way):
                self.wait_until_ended()
                self.assertEqual(self.focused(), "again")
                start_again()
                self.wait_for(self.asking, "the field")
                self.assertEqual(self.note(), "")
                self.answer(keys("3\n"))
                self.assert_conversation(with_typing(conversation(target=3), b"3\n"))

    def test_tab_moves_the_focus_out_of_the_field(self):
        self.engine.type([TAB])
        self.wait_for(lambda: self.focused() != "answer", "the focus to move on")
        self.assertEqual(self.run_script("return document.getElementById('answer').value"), "")

    def test_the_footer_shows_the_version_and_the_notices(self):
        footer = self.run_script(
            "const notices = [...document.childNodes].find((node) => node.nodeType === 8);"
            "return [document.querySelector('footer p').textContent, notices.data.trim(),"
            " document.getElementById('notices').textContent]"
        )
        self.assertRegex(footer[0], r"^bucket-puzzle \d+\.\d+\.\d+$")
        self.assertIn("Component: Emscripten runtime", footer[1])
        self.assertEqual(footer[2], footer[1])

    def test_tells_screen_readers_what_each_part_is(self):
        parts = self.run_script(
            "const get = (id, name) => document.getElementById(id).getAttribute(name);"
            "return [get('conversation', 'role'), get('answer', 'aria-label'),"
            " get('note', 'role')]"
        )
        self.assertEqual(parts, ["log", PROMPT.rstrip("\n"), "status"])


class ChromiumPage(Page):
    def cdp(self, command, **parameters):
        return self.engine.cdp(command, **parameters)


@unittest.skipUnless(ENGINE == "chromium", "Chromium's own protocol reaches these")
class InChromium(ChromiumPage):
    def test_saves_the_transcript_as_a_file(self):
        self.answer(keys("15\n", "3\n"))
        self.wait_until_ended()
        with tempfile.TemporaryDirectory() as folder:
            self.cdp("Browser.setDownloadBehavior", behavior="allow", downloadPath=folder)
            self.engine.click("save")
            saved = Path(folder) / TRANSCRIPT
            # Chromium writes a download under another name, and gives it its own once it is whole.
            self.wait_for(saved.exists, "the saved transcript")
            expected = with_typing(conversation(TOO_MUCH, target=3), b"15\n", b"3\n")
            self.assertEqual(saved.read_bytes(), expected)

    def paste_from_the_clipboard(self, text):
        self.cdp(
            "Browser.grantPermissions",
            permissions=["clipboardReadWrite", "clipboardSanitizedWrite"],
        )
        self.engine.driver.execute_async_script(
            "navigator.clipboard.writeText(arguments[0]).then(arguments[1])", text
        )
        self.engine.type([{"ctrl": "v"}])

    def test_a_real_paste_keeps_a_tab_and_hands_over_a_block_a_line_at_a_time(self):
        self.paste_from_the_clipboard("\t7")
        self.wait_for(
            lambda: self.run_script("return document.getElementById('answer').value") == "\t7",
            "the pasted tab in the field",
        )
        self.run_script("document.getElementById('answer').value = ''")
        self.paste_from_the_clipboard("15\n3\n")
        self.assert_conversation(with_typing(conversation(TOO_MUCH, target=3), b"15\n", b"3\n"))

    def test_light_and_dark_meet_wcag_2_1_a_and_aa_at_the_question_and_after_the_end(self):
        axe = AXE.read_text()
        for scheme in ("light", "dark"):
            self.cdp(
                "Emulation.setEmulatedMedia",
                features=[{"name": "prefers-color-scheme", "value": scheme}],
            )
            for moment in ("question", "table", "end of the input"):
                with self.subTest(scheme=scheme, moment=moment):
                    self.load()
                    if moment == "table":
                        self.answer(keys("15\n", "3\n"))
                        self.wait_until_ended()
                    elif moment == "end of the input":
                        self.engine.type([END_OF_INPUT])
                        self.wait_until_ended()
                    self.run_script(axe)
                    violations = self.engine.driver.execute_async_script(
                        "axe.run(document, {runOnly: {type: 'tag', values:"
                        " ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']}})"
                        ".then((results) => arguments[0](results.violations.map("
                        "(violation) => [violation.id, violation.nodes.map((node) => node.html)])))"
                    )
                    self.assertEqual(violations, [])
        self.cdp("Emulation.setEmulatedMedia", features=[])

    def test_prints_the_table_without_the_field_and_the_buttons(self):
        self.answer(keys("3\n"))
        self.wait_until_ended()
        pdf = base64.b64decode(self.cdp("Page.printToPDF")["data"])
        text = subprocess.run(
            ["pdftotext", "-layout", "-", "-"], input=pdf, capture_output=True, check=True
        ).stdout.decode()
        printed = [" ".join(line.split()) for line in text.splitlines()]
        for row in TABLE_LINES[: 1 + 9]:
            self.assertIn(" ".join(row.split()), printed)
        for word in ("Start again", "Save transcript"):
            self.assertNotIn(word, text)
        # As the printer sees it, before the end too: no field, no button, black on white.
        self.load()
        self.cdp("Emulation.setEmulatedMedia", media="print")
        try:
            printed = self.run_script(
                "const style = (id) => getComputedStyle(document.getElementById(id));"
                "return [style('answering').display, style('again').display,"
                " style('save').display, style('conversation').color,"
                " getComputedStyle(document.body).backgroundColor]"
            )
        finally:
            self.cdp("Emulation.setEmulatedMedia", media="")
        self.assertEqual(printed, ["none", "none", "none", "rgb(0, 0, 0)", "rgb(255, 255, 255)"])


@unittest.skipUnless(ENGINE == "chromium", "once is enough, and no browser is needed")
class Notices(unittest.TestCase):
    def test_name_what_the_build_put_into_the_page_with_emscriptens_versions(self):
        notices = re.match(r"<!DOCTYPE html>\n<!--\n(.*?)\n-->", PAGE.read_text(), re.S)[1]
        named = notice_components(notices)
        functions = SYMBOLS.read_text()
        # Which of Emscripten's libraries the WebAssembly holds, by the names of their functions.
        held = {
            component
            for component, names in (
                ("Emscripten runtime", ("emmalloc_",)),
                ("musl C library", ("printf_core", "__towrite")),
                ("LLVM libc++, libc++abi and compiler-rt", ("std::__2::", "__cxxabiv1::")),
            )
            if any(name in functions for name in names)
        }
        self.assertEqual(set(named), held)
        emscripten = re.search(
            r"(\d+\.\d+\.\d+)",
            subprocess.run(["emcc", "--version"], capture_output=True, text=True).stdout,
        )[1]
        self.assertEqual(named["Emscripten runtime"]["Version"], emscripten)
        root = subprocess.run(
            ["em-config", "EMSCRIPTEN_ROOT"], capture_output=True, text=True, check=True
        ).stdout.strip()
        musl = (Path(root) / "system/lib/libc/musl/VERSION").read_text().strip()
        self.assertEqual(named["musl C library"]["Version"], musl)
        package = f"pkg:deb/debian/emscripten@{debian_version('emscripten')}"
        for fields in named.values():
            self.assertTrue(fields["Package"].startswith(package), fields["Package"])
        # The texts of the MIT licenses, ours among them, stand in the page.
        self.assertGreaterEqual(notices.count("Permission is hereby granted, free of charge"), 3)


@unittest.skipUnless(ENGINE == "chromium", "Chromium's own protocol reaches these")
class AHugePaste(ChromiumPage):
    """With a browser of its own, which the test ends when the page keeps it busy too long."""

    REFUSALS = 100_000
    SECONDS = 20

    def tearDown(self):
        if not getattr(self.engine, "killed", False):
            super().tearDown()

    def test_a_pasted_block_of_100000_answers_is_handed_over_in_seconds(self):
        # Work that grew with the square of the lines would keep the page busy for hours.
        watchdog = threading.Timer(self.SECONDS, self.engine.kill)
        watchdog.start()
        try:
            self.run_script(PASTE, "15\n" * self.REFUSALS + "3\n")
            self.wait_until_ended()
            shown = self.run_script(
                "return document.getElementById('conversation').textContent.length"
            )
        except Exception:
            if getattr(self.engine, "killed", False):
                self.fail(f"the page was still busy after {self.SECONDS} s")
            raise
        finally:
            watchdog.cancel()
        expected = with_typing(
            conversation(*[TOO_MUCH] * self.REFUSALS, target=3),
            *[b"15\n"] * self.REFUSALS,
            b"3\n",
        )
        self.assertEqual(shown, len(expected.decode()))


@unittest.skipUnless(ENGINE == "chromium", "Chromium's own protocol reaches these")
class OnAPhone(ChromiumPage):
    WIDTH = 390

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.engine.cdp(
            "Emulation.setDeviceMetricsOverride",
            width=cls.WIDTH,
            height=844,
            deviceScaleFactor=3,
            mobile=True,
        )
        cls.engine.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def tap(self, element_id):
        box = self.run_script(
            "const box = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [box.left + box.width / 2, box.top + Math.min(box.height / 2, 20)]",
            element_id,
        )
        self.cdp(
            "Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": box[0], "y": box[1]}]
        )
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def compose(self, word):
        """Enters `word` as a phone keyboard does: a composition that grows a letter at a time,
        committed, then Enter."""
        for end in range(1, len(word) + 1):
            self.cdp(
                "Input.imeSetComposition", text=word[:end], selectionStart=end, selectionEnd=end
            )
        self.cdp("Input.insertText", text=word)
        for kind in ("keyDown", "keyUp"):
            self.cdp(
                "Input.dispatchKeyEvent",
                type=kind,
                key="Enter",
                code="Enter",
                windowsVirtualKeyCode=13,
                text="\r" if kind == "keyDown" else "",
            )

    def test_a_tap_on_the_conversation_puts_the_focus_in_the_field(self):
        self.run_script("document.activeElement.blur()")
        self.tap("conversation")
        self.wait_for(self.asking, "the focus in the field")

    def test_a_phone_keyboards_words_arrive_once(self):
        self.compose("15")
        self.wait_for_question(with_typing(conversation(TOO_MUCH), b"15\n").decode())
        self.compose("3")
        self.assert_conversation(with_typing(conversation(TOO_MUCH, target=3), b"15\n", b"3\n"))

    def test_the_conversation_scrolls_sideways_and_the_page_does_not(self):
        self.answer(keys("3\n"))
        self.wait_until_ended()
        layout = self.run_script(
            "const shown = document.getElementById('conversation');"
            "const style = getComputedStyle(shown);"
            "return {page: document.documentElement.scrollWidth, view: innerWidth,"
            " conversation: [shown.scrollWidth, shown.clientWidth, shown.scrollHeight],"
            " line: parseFloat(style.lineHeight),"
            " lines: shown.textContent.replace(/\\n$/, '').split('\\n').length}"
        )
        self.assertLessEqual(layout["page"], layout["view"], "the page scrolls sideways")
        scroll_width, width, height = layout["conversation"]
        self.assertGreater(scroll_width, width, "the conversation does not scroll sideways")
        # One row of text for each line: none wraps.
        self.assertAlmostEqual(height / layout["line"], layout["lines"], delta=1)

    def test_the_field_is_on_the_screen_after_the_question(self):
        self.answer(keys("15\n"))
        self.wait_for_question(with_typing(conversation(TOO_MUCH), b"15\n").decode())
        place = self.run_script(
            "const field = document.getElementById('answer').getBoundingClientRect();"
            "const shown = document.getElementById('conversation').getBoundingClientRect();"
            "return [field.top >= shown.bottom - 1, field.bottom <= innerHeight, field.left >= 0]"
        )
        self.assertEqual(place, [True, True, True])


if __name__ == "__main__":
    unittest.main()
