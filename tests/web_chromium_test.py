#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""What only Chromium's own protocol reaches, on the browser page opened from disk: a real
download and a real paste, the page's accessibility in light and in dark, printing, a pasted
block of 100,000 answers, and a phone's screen, touch and keyboard."""

import base64
import subprocess
import tempfile
import threading
import time
import unittest
from pathlib import Path

from browser import END_OF_INPUT
from build_facts import NODE_MODULES
from expected import NOT_A_NUMBER, TABLE_LINES, TOO_MUCH, conversation, with_typing
from web_page import PAGE, PASTE, SETTLING_SECONDS, TRANSCRIPT, ChromiumPage, keys

AXE = NODE_MODULES / "axe-core" / "axe.min.js"
# Each element and each line of text that stands out of a view of the given width, but for the
# table, which scrolls: an element by its tag and class, a line of text by its first words. (A
# phone's browser widens its view to take in what stands out, so the width is the phone's.)
OUTSIDE_THE_VIEW = """
const width = arguments[0];
const outside = (box) => box.width > 0 && (box.left < -0.5 || box.right > width + 0.5);
const found = [];
for (const element of document.querySelectorAll("body *")) {
    if (!element.closest(".table") && outside(element.getBoundingClientRect())) {
        found.push(element.tagName + "." + element.className);
    }
}
const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
while (walker.nextNode()) {
    const node = walker.currentNode;
    if (node.parentElement.closest(".table, script")) {
        continue;
    }
    const range = document.createRange();
    range.selectNodeContents(node);
    if ([...range.getClientRects()].some(outside)) {
        found.push(node.data.trim().slice(0, 40));
    }
}
return found;
"""
# How the first table stands: its block and its text, whether its rows wrap, and its cue.
TABLE_LAYOUT = """
const table = document.querySelector(".table");
const style = getComputedStyle(table);
return {
    page: document.documentElement.scrollWidth,
    width: table.scrollWidth,
    shown: table.clientWidth,
    scrolled: table.scrollLeft,
    rows: Math.round((table.scrollHeight - parseFloat(style.paddingTop)) /
        parseFloat(style.lineHeight)),
    lines: table.textContent.replace(/\\n$/, "").split("\\n").length,
    left: table.getBoundingClientRect().left,
    talk: document.querySelector(".talk").getBoundingClientRect().left,
    cue: style.boxShadow,
};
"""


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

    def test_an_enter_still_held_from_the_answer_starts_nothing(self):
        # The key that gave the answer, held on until the moment after the end has passed: its
        # repeats are no new press.
        self.answer(keys("3\n"))
        self.wait_until_ended()
        time.sleep(SETTLING_SECONDS + 0.2)
        self.press_enter(repeat=True)
        time.sleep(0.3)
        self.assertEqual(
            self.conversations(), [with_typing(conversation(target=3), b"3\n").decode()]
        )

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
                "const style = (selector) => getComputedStyle(document.querySelector(selector));"
                "return [style('#answering').display, style('#again').display,"
                " style('#save').display, style('.conversation pre').color,"
                " getComputedStyle(document.body).backgroundColor]"
            )
        finally:
            self.cdp("Emulation.setEmulatedMedia", media="")
        self.assertEqual(printed, ["none", "none", "none", "rgb(0, 0, 0)", "rgb(255, 255, 255)"])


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
                "return document.querySelector('.conversation').textContent.length"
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
        self.press_enter()

    def test_a_tap_on_the_conversation_puts_the_focus_in_the_field(self):
        self.run_script("document.activeElement.blur()")
        self.tap("conversations")
        self.wait_for(self.asking, "the focus in the field")

    def test_a_phone_keyboards_words_arrive_once(self):
        self.compose("15")
        self.wait_for_question(with_typing(conversation(TOO_MUCH), b"15\n").decode())
        self.compose("3")
        self.assert_conversation(with_typing(conversation(TOO_MUCH, target=3), b"15\n", b"3\n"))

    def emulate(self, width, height):
        self.cdp(
            "Emulation.setDeviceMetricsOverride",
            width=width,
            height=height,
            deviceScaleFactor=3,
            mobile=True,
        )
        self.addCleanup(
            self.cdp,
            "Emulation.setDeviceMetricsOverride",
            width=self.WIDTH,
            height=844,
            deviceScaleFactor=3,
            mobile=True,
        )

    def test_every_line_but_the_tables_reads_without_scrolling_sideways(self):
        for width in (320, 390):
            with self.subTest(width=width):
                self.emulate(width, 844)
                self.load()
                self.answer(keys("15\n", "abc\n", "3\n"), refusals=[TOO_MUCH, NOT_A_NUMBER])
                self.wait_until_ended()
                self.run_script("document.querySelector('footer details').open = true")
                self.assertEqual(self.run_script(OUTSIDE_THE_VIEW, width), [])
                table = self.run_script(TABLE_LAYOUT)
                self.assertLessEqual(table["page"], width, "the page scrolls sideways")
                # Its rows are whole, one a row of text, and its block starts where the text
                # does; it scrolls, and shows it.
                self.assertEqual(table["rows"], table["lines"], "the table's rows wrap")
                self.assertEqual(table["left"], table["talk"])
                self.assertGreater(table["width"], table["shown"])
                self.assertNotEqual(table["cue"], "none", "nothing shows that more is to the right")
                self.run_script(
                    "const table = document.querySelector('.table');"
                    "table.scrollLeft = table.scrollWidth"
                )
                self.wait_for(
                    lambda: self.run_script(TABLE_LAYOUT)["cue"] == "none",
                    "the cue to go once the table's last column shows",
                )
                last = self.run_script(TABLE_LAYOUT)
                self.assertGreaterEqual(last["scrolled"] + last["shown"], last["width"])

    def test_starting_again_leaves_nothing_scrolled_sideways(self):
        self.answer(keys("3\n"))
        self.wait_until_ended()
        self.run_script(
            "const table = document.querySelector('.table'); table.scrollLeft = table.scrollWidth"
        )
        self.engine.click("again")
        self.wait_for(self.asking, "the new question")
        place = self.run_script(
            "const field = document.getElementById('answer').getBoundingClientRect();"
            "return {tables: [...document.querySelectorAll('.table')].map((t) => t.scrollLeft),"
            " page: scrollX, field: field.top >= 0 && field.bottom <= innerHeight}"
        )
        self.assertEqual(place, {"tables": [0], "page": 0, "field": True})

    def test_turned_on_its_side_the_phone_shows_the_whole_table(self):
        self.emulate(844, 390)
        self.load()
        self.answer(keys("0\n"))
        self.wait_until_ended()
        table = self.run_script(TABLE_LAYOUT)
        self.assertLessEqual(table["width"], table["shown"], "the table scrolls")
        self.assertEqual(table["cue"], "none")

    def test_the_field_is_on_the_screen_after_the_question(self):
        self.answer(keys("15\n"))
        self.wait_for_question(with_typing(conversation(TOO_MUCH), b"15\n").decode())
        place = self.run_script(
            "const field = document.getElementById('answer').getBoundingClientRect();"
            "const shown = document.querySelector('.conversation').getBoundingClientRect();"
            "return [field.top >= shown.bottom - 1, field.bottom <= innerHeight, field.left >= 0]"
        )
        self.assertEqual(place, [True, True, True])


class WithoutWebAssembly(ChromiumPage):
    """The page where the program cannot run, made so before the page's scripts run, as a
    browser without WebAssembly or one that refuses to compile it has it."""

    BREAKS = {
        "no WebAssembly": "delete window.WebAssembly;",
        "compiling refused": "WebAssembly.Module = function () {"
        " throw new WebAssembly.CompileError('refused for the test'); };",
    }

    def setUp(self):
        pass  # each case opens the page itself

    def test_the_page_says_so_where_the_conversation_would_be_and_offers_no_field(self):
        for what, script in self.BREAKS.items():
            with self.subTest(what):
                added = self.cdp("Page.addScriptToEvaluateOnNewDocument", source=script)
                try:
                    self.engine.open(PAGE.as_uri())
                    self.wait_for(
                        lambda: self.run_script(
                            "return !document.getElementById('failure').hidden"
                        ),
                        "the message",
                    )
                finally:
                    self.cdp(
                        "Page.removeScriptToEvaluateOnNewDocument", identifier=added["identifier"]
                    )
                shown = self.run_script(
                    "const shown = (id) => !document.getElementById(id).hidden;"
                    "return {field: shown('answering'), instruction: shown('how'),"
                    " conversations: document.querySelectorAll('.conversation').length,"
                    " message: document.getElementById('failure').textContent,"
                    " reason: document.getElementById('reason').textContent}"
                )
                self.assertEqual(
                    [shown["field"], shown["instruction"], shown["conversations"]],
                    [False, False, 0],
                )
                self.assertIn("This browser cannot run the puzzle.", shown["message"])
                self.assertIn("another browser", shown["message"])
                self.assertIn("console program", shown["message"])
                self.assertNotEqual(shown["reason"], "")
                if what == "compiling refused":
                    self.assertIn("refused for the test", shown["reason"])
                self.assert_no_problems()


if __name__ == "__main__":
    unittest.main()
