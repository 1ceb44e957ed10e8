#!/usr/bin/env python3
"""Opens the browser page from disk in headless Chromium and types at its terminal as a person
would, each answer only once its prompt is on the screen. What the page shows and the transcript
it saves must be the conversation that the console program holds for the same answers. The page
is named by the BUCKET_PUZZLE variable; this suite needs Selenium, and Chromium with its driver."""

import json
import os
import tempfile
import time
import unittest
from pathlib import Path

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import chromium
from expected import (
    INPUT_ENDED,
    NEGATIVE,
    NOT_A_NUMBER,
    PROMPT,
    TOO_MUCH,
    conversation,
    with_typing,
)

PAGE = Path(os.environ["BUCKET_PUZZLE"]).resolve()
WAIT_SECONDS = 10
# Fewer than the terminal's rows, so that they are all on the screen at once.
SCREEN_LINES_COMPARED = 20
TRANSCRIPT = "bucket-puzzle-transcript.txt"
# Keys that are no characters.
BACKSPACE = Keys.BACKSPACE
END_OF_INPUT = object()  # Ctrl+D
ENDED = "The program has ended"
AGAIN = "Press Enter in the terminal, or Start again, to play again."


def typed(lines):
    return [line.encode() for line in lines]


def shown(text):
    """The screen's lines for `text`: a terminal shows no spaces at the ends of lines."""
    return [line.rstrip() for line in text.decode().split("\n")]


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.downloads = tempfile.TemporaryDirectory()
        cls.browser = chromium(
            capabilities={"goog:loggingPrefs": {"browser": "ALL", "performance": "ALL"}}
        )
        cls.browser.execute_cdp_cmd(
            "Browser.setDownloadBehavior",
            {"behavior": "allow", "downloadPath": cls.downloads.name},
        )

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.downloads.cleanup()

    def setUp(self):
        self.load()

    def tearDown(self):
        self.assert_no_console_error()

    def load(self):
        """Opens the page afresh, with the logs of the browser emptied first."""
        self.browser.get_log("performance")
        self.assert_no_console_error()
        self.browser.get(PAGE.as_uri())

    def assert_no_console_error(self):
        errors = [entry for entry in self.browser.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual(errors, [], "the page's console shows errors")

    def screen(self):
        """The terminal's rows as they stand on the screen, without the empty rows at the end."""
        rows = self.browser.execute_script(
            "return Array.from(document.querySelectorAll('.xterm-rows > div'),"
            " (row) => row.textContent)"
        )
        lines = [row.replace("\xa0", " ").rstrip() for row in rows]
        while lines and not lines[-1]:
            lines.pop()
        return lines

    def wait_for(self, ready, what):
        deadline = time.monotonic() + WAIT_SECONDS
        while not ready():
            if time.monotonic() > deadline:
                self.fail(f"waited in vain for {what}; the screen:\n" + "\n".join(self.screen()))
            time.sleep(0.02)

    def wait_for_screen_to_end_with(self, text):
        """Waits until the last rows on the screen are the last lines of `text`."""
        tail = shown(text)
        while tail and not tail[-1]:
            tail.pop()
        tail = tail[-SCREEN_LINES_COMPARED:]
        self.wait_for(lambda: self.screen()[-len(tail) :] == tail, repr(text))

    def note(self):
        return self.browser.find_element(By.ID, "note").text

    def type(self, keys):
        """Types `keys`: a text, END_OF_INPUT, or a list of these."""
        actions = ActionChains(self.browser)
        for key in keys if isinstance(keys, list) else [keys]:
            if key is END_OF_INPUT:
                actions.key_down(Keys.CONTROL).send_keys("d").key_up(Keys.CONTROL)
            else:
                for character in key:
                    actions.send_keys(Keys.ENTER if character == "\n" else character)
        actions.perform()

    def paste(self, text):
        """Pastes `text` into the terminal as the browser does from the clipboard."""
        self.browser.execute_script(
            "const data = new DataTransfer();"
            "data.setData('text/plain', arguments[0]);"
            "document.querySelector('.xterm-helper-textarea').dispatchEvent("
            "new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));",
            text,
        )

    def wait_until_ended(self):
        self.wait_for(lambda: ENDED in self.note(), "the note of the end")

    def saved_transcript(self):
        saved = Path(self.downloads.name) / TRANSCRIPT
        saved.unlink(missing_ok=True)
        self.browser.find_element(By.ID, "save").click()
        # Chromium writes a download under another name, and gives it its own once it is whole.
        self.wait_for(saved.exists, "the saved transcript")
        content = saved.read_bytes()
        saved.unlink()
        return content

    def answer(self, *lines, refusals=()):
        """Types each line once the program has asked for it; each line but the last is refused
        with the message of its place in `refusals`."""
        for index, line in enumerate(lines):
            so_far = conversation(*refusals[:index])
            self.wait_for_screen_to_end_with(with_typing(so_far, *typed(lines[:index])))
            self.type(line)

    def assert_conversation(self, expected):
        """The program has ended, the screen ends as `expected` does, and the saved transcript is
        `expected`, byte for byte."""
        self.wait_until_ended()
        self.wait_for_screen_to_end_with(expected)
        self.assertEqual(self.saved_transcript(), expected)


class Conversations(Page):
    def test_every_target_gives_its_table(self):
        for target in range(12):
            with self.subTest(target=target):
                self.load()
                self.answer(f"{target}\n")
                self.assert_conversation(
                    with_typing(conversation(target=target), f"{target}\n".encode())
                )
                self.assertEqual(self.note(), f"{ENDED}. {AGAIN}")

    def test_every_form_of_answer(self):
        # The lines typed, each once the program asks for it; the refusals; the target.
        cases = [
            (["15\n", "3\n"], [TOO_MUCH], 3),
            (
                ["15\n", "20\n", "-3\n", "abc\n", "4\n"],
                [TOO_MUCH, TOO_MUCH, NEGATIVE, NOT_A_NUMBER],
                4,
            ),
            (["abc\n", "3\n"], [NOT_A_NUMBER], 3),
            (["-3\n", "2\n"], [NEGATIVE], 2),
            (["\n\n  \t7\n"], [], 7),
            (["3abc\n"], [], 3),
            (["é3\n", "5\n"], [NOT_A_NUMBER], 5),
            (["Ωλ€ 8\n", "8\n"], [NOT_A_NUMBER], 8),
        ]
        for lines, refusals, target in cases:
            with self.subTest(lines=lines):
                self.load()
                self.answer(*lines, refusals=refusals)
                self.assert_conversation(
                    with_typing(conversation(*refusals, target=target), *typed(lines))
                )

    def test_a_refused_and_an_accepted_answer_on_one_line(self):
        self.answer("15 3\n")
        self.assert_conversation(with_typing(conversation(TOO_MUCH, target=3), b"15 3\n"))

    def test_backspace_takes_back_what_was_typed(self):
        self.answer(["9", BACKSPACE, "é", BACKSPACE, "\t", BACKSPACE, "3\n"])
        self.assert_conversation(with_typing(conversation(target=3), b"3\n"))

    def test_a_pasted_block_answers_one_prompt_a_line(self):
        self.wait_for_screen_to_end_with(conversation())
        self.paste("15\n20\n6\n")
        expected = conversation(TOO_MUCH, TOO_MUCH, target=6)
        self.assert_conversation(with_typing(expected, b"15\n", b"20\n", b"6\n"))

    def test_the_end_of_the_input_before_an_answer(self):
        self.answer(END_OF_INPUT)
        self.assert_conversation(conversation() + INPUT_ENDED)
        self.assertEqual(self.note(), f"{ENDED} with exit status 1. {AGAIN}")
        # The diagnostic stands apart from what the program writes to standard output.
        colours = self.browser.execute_script(
            "return Array.from(document.querySelectorAll('.xterm-rows > div'),"
            " (row) => [row.textContent, getComputedStyle(row.lastElementChild ?? row).color])"
        )
        diagnostic = INPUT_ENDED.decode().rstrip()
        colour_of = {text.replace("\xa0", " ").rstrip(): colour for text, colour in colours}
        self.assertIn(diagnostic, colour_of)
        self.assertNotEqual(colour_of[diagnostic], colour_of[PROMPT.rstrip()])

    def test_text_ended_by_ctrl_d_is_an_answer_without_a_line_end(self):
        self.answer(["4", END_OF_INPUT, END_OF_INPUT])
        self.assert_conversation(with_typing(conversation(target=4), b"4"))

    def test_starts_again_after_the_end(self):
        self.answer("5\n")
        starts = {
            "Enter": lambda: self.type("\n"),
            "the button": lambda: self.browser.find_element(By.ID, "again").click(),
        }
        for way, start_again in starts.items():
            with self.subTest(way):
                self.wait_until_ended()
                start_again()
                self.wait_for(lambda: ENDED not in self.note(), "the note to go")
                self.assertFalse(self.browser.find_element(By.ID, "again").is_displayed())
                self.answer("3\n")
                self.assert_conversation(with_typing(conversation(target=3), b"3\n"))


class Page400PixelsWide(Page):
    def test_no_row_of_the_table_wraps(self):
        self.browser.set_window_size(400, 900)
        try:
            self.load()
            self.answer("3\n")
            self.assert_conversation(with_typing(conversation(target=3), b"3\n"))
            screen = self.screen()
            for line in shown(conversation(target=3))[-11:-1]:
                self.assertIn(line, screen)
        finally:
            self.browser.set_window_size(1200, 900)


class Network(Page):
    def test_the_page_asks_for_nothing(self):
        self.answer("3\n")
        self.wait_until_ended()
        self.saved_transcript()
        requests = [
            json.loads(entry["message"])["message"]["params"]["request"]["url"]
            for entry in self.browser.get_log("performance")
            if '"Network.requestWillBeSent"' in entry["message"]
        ]
        self.assertEqual([url for url in requests if url != PAGE.as_uri()], [])


if __name__ == "__main__":
    unittest.main()
