#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Opens the browser page from disk in one browser engine and answers in its field as a person
would, each answer only once its question is on the page. What the page shows and the transcript
it saves must be the conversation that the console program holds for the same answers, and the
page must ask for nothing and log no error. The engine is the one the build names: chromium,
firefox, webkit, or an old build of Chromium."""

import functools
import http.server
import threading
import unittest

import notices as notices_format
from browser import BACKSPACE, END_OF_INPUT, ENTER, ENTER_DOWN, ENTER_REPEAT, ENTER_UP, TAB
from build_facts import VERSION
from expected import (
    ANSWER_FORMS,
    CAPACITIES,
    INPUT_ENDED,
    PROMPT,
    ROWS_FOR_TARGET,
    TABLE_LINES,
    TARGETS,
    TOO_MUCH,
    conversation,
    table_values,
    with_typing,
)
from web_page import (
    NO_TABLE_NOTE,
    page,
    PASTE,
    PRINTED_ROW,
    TABLE_NOTE,
    TRANSCRIPT,
    Page,
    bucket_drawn,
    keys,
    litres_line,
    said_in_order,
)


# How many drawings of the buckets the page renders.
DRAWINGS_RENDERED = """
return [...document.querySelectorAll(".drawing")]
    .filter((figure) => figure.getClientRects().length > 0).length;
"""


class QuietFiles(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


class Conversations(Page):
    def test_every_target_gives_its_table(self):
        for target in TARGETS:
            with self.subTest(target=target):
                if target:
                    self.load()
                self.answer(keys(f"{target}\n"))
                self.assert_conversation(
                    with_typing(conversation(target=target), f"{target}\n".encode())
                )

    def test_every_form_of_answer(self):
        # Those of the table of tests/expected.py that a person types a line at a time, each
        # line once the program asks for it.
        for form in (form for form in ANSWER_FORMS if form.typed):
            lines = form.answers.decode().splitlines(keepends=True)
            with self.subTest(lines=lines):
                self.load()
                self.answer(*(keys(line) for line in lines), refusals=form.refusals)
                self.assert_conversation(
                    with_typing(form.written(), *(line.encode() for line in lines))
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

    def test_saves_the_transcript_as_a_file(self):
        folder = self.engine.downloads
        if folder is None:
            self.skipTest(f"the driver of {self.engine.name} cannot save what a page downloads")
        for saved in folder.iterdir():
            saved.unlink()
        self.answer(keys("15\n", "3\n"))
        self.wait_until_ended()
        self.engine.click("#save")
        # A browser writes a download under another name and gives it its own once it is whole;
        # Firefox holds the name meanwhile with an empty file.
        saved = folder / TRANSCRIPT
        self.wait_for(lambda: saved.exists() and saved.stat().st_size, "the saved transcript")
        expected = with_typing(conversation(TOO_MUCH, target=3), b"15\n", b"3\n")
        self.assertEqual(saved.read_bytes(), expected)

    def test_the_end_of_the_input_before_an_answer(self):
        self.engine.type([END_OF_INPUT])
        self.assert_conversation(
            conversation() + INPUT_ENDED,
            note=NO_TABLE_NOTE,
        )
        # The diagnostic stands apart from what the program writes to standard output.
        colours = self.run_script(
            "const error = document.querySelector('.conversation .error');"
            "return [error.textContent, getComputedStyle(error).color,"
            " getComputedStyle(document.querySelector('.conversation')).color]"
        )
        self.assertEqual(colours[0], INPUT_ENDED.decode())
        self.assertNotEqual(colours[1], colours[2])

    def test_text_ended_by_ctrl_d_is_an_answer_without_a_line_end(self):
        self.answer(["4", END_OF_INPUT])
        self.wait_for_question(with_typing(conversation(), b"4").decode())
        self.engine.type([END_OF_INPUT])
        self.assert_conversation(with_typing(conversation(target=4), b"4"))

    def test_starts_again_below_the_conversations_before_whichever_button_was_last(self):
        self.answer(keys("5\n"))
        transcripts = [with_typing(conversation(target=5), b"5\n")]
        starts = {
            "Enter": self.start_again_by_enter,
            "Enter after saving": lambda: (self.saved_transcript(), self.start_again_by_enter()),
            "the button": lambda: self.engine.click("#again"),
        }
        for way, start_again in starts.items():
            with self.subTest(way):
                self.wait_until_ended()
                self.assertEqual(self.focused(), "again")
                start_again()
                self.wait_for(self.asking, "the field")
                self.assertEqual(self.note(), "")
                self.answer(keys("3\n"))
                transcripts.append(with_typing(conversation(target=3), b"3\n"))
                self.wait_until_ended()
                # Every conversation stays, each as the console wrote it, the earlier above, a
                # heading between; the transcript holds them all, one after another.
                self.assertEqual(self.conversations(), [text.decode() for text in transcripts])
                headings = self.run_script(
                    "return [...document.querySelectorAll('#games h2')].map((h) => h.textContent)"
                )
                games = range(1, len(transcripts) + 1)
                self.assertEqual(headings, [f"Game {number}" for number in games])
                self.assertEqual(self.saved_transcript(), b"".join(transcripts))

    def test_the_enter_that_ends_a_game_starts_nothing_until_it_is_let_go(self):
        # The Enter that gives the answer, held down until it repeats: the table is complete,
        # and Start again waits for the key to come up.
        self.engine.type(["3", ENTER_DOWN, ENTER_REPEAT, ENTER_REPEAT])
        self.wait_until_ended()
        first = with_typing(conversation(target=3), b"3\n").decode()
        self.assertFalse(self.settled(), "Start again takes the Enter that is still held")
        self.assertEqual(self.conversations(), [first])
        # Let go, it is an Enter like any other: the next one starts the next game.
        self.engine.type([ENTER_UP])
        self.wait_for(self.settled, "Start again to be enabled")
        self.assertEqual(self.focused(), "again")
        self.assertEqual(self.conversations(), [first])
        self.engine.type([ENTER])
        self.wait_for(self.asking, "the second game's question")
        self.assertEqual(self.conversations(), [first, conversation().decode()])

    def test_plays_as_well_served_by_a_web_server(self):
        # As a teacher serves it to the class's phones; the page asks for nothing more there.
        handler = functools.partial(QuietFiles, directory=str(page().parent))
        with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
            threading.Thread(target=server.serve_forever, daemon=True).start()
            try:
                self.load(f"http://127.0.0.1:{server.server_port}/{page().name}")
                self.answer(keys("15\n"), keys("3\n"), refusals=[TOO_MUCH])
                expected = conversation(TOO_MUCH, target=3)
                self.assert_conversation(with_typing(expected, b"15\n", b"3\n"))
            finally:
                server.shutdown()

    def test_tab_moves_the_focus_out_of_the_field(self):
        self.engine.type([TAB])
        self.wait_for(lambda: self.focused() != "answer", "the focus to move on")
        self.assertEqual(self.run_script("return document.getElementById('answer').value"), "")

    def test_the_footer_shows_the_version_and_the_notices(self):
        footer = self.run_script(
            "return [document.querySelector('footer p').textContent,"
            " document.getElementById('notices').textContent]"
        )
        self.assertEqual(footer[0], f"bucket-puzzle {VERSION}")
        # Ours first, then what the page holds.
        notices = notices_format.page_notices(page().read_text())
        self.assertEqual(footer[1], notices.strip())
        self.assertIn("Component: emscripten", notices)

    def test_the_field_is_big_enough_to_tap_and_asks_a_phone_for_its_number_pad(self):
        # Text of 16 px or more, which no phone's browser zooms in on.
        field = self.run_script(
            "const field = document.getElementById('answer');"
            "return [getComputedStyle(field).fontSize, field.getBoundingClientRect().height,"
            " field.inputMode || field.getAttribute('inputmode')]"
        )
        self.assertGreaterEqual(float(field[0].removesuffix("px")), 16)
        self.assertGreaterEqual(field[1], 44)
        self.assertEqual(field[2], "numeric")

    def test_tells_screen_readers_what_each_part_is(self):
        parts = self.run_script(
            "const get = (id, name) => document.getElementById(id).getAttribute(name);"
            "return [document.querySelector('.conversation').getAttribute('role'),"
            " get('answer', 'aria-label'), get('note', 'role'), get('step-said', 'role')]"
        )
        self.assertEqual(parts, ["log", PROMPT.rstrip("\n"), "status", "status"])
        # Named by the question, whatever the echo after it: a sign alone waits for its digits.
        self.engine.type(keys("-\n"))
        self.wait_for(lambda: self.shown().endswith(PROMPT + "-\n"), "the sign's echo")
        label = self.run_script(
            "return document.getElementById('answer').getAttribute('aria-label')"
        )
        self.assertEqual(label, PROMPT.rstrip("\n"))

    def test_a_character_typed_after_the_end_starts_the_next_game_with_it(self):
        self.answer(keys("5\n"))
        transcripts = [with_typing(conversation(target=5), b"5\n")]
        # On Start again, where the focus is after the end, then on the page itself.
        for where, digit in (("Start again", "4"), ("the page", "7")):
            with self.subTest(where):
                self.wait_until_ended()
                self.wait_for(self.settled, "Start again to be enabled")
                if where == "the page":
                    self.run_script("document.activeElement.blur()")
                self.engine.type(keys(f"{digit}\n"))
                transcripts.append(
                    with_typing(conversation(target=int(digit)), f"{digit}\n".encode())
                )
                self.wait_until_ended()
                self.assertEqual(self.conversations(), [text.decode() for text in transcripts])


class Drawing(Page):
    """The buckets drawn at each step of a table, from its rows."""

    def button(self, game, label):
        return f"#games section:nth-of-type({game + 1}) .buckets button:nth-child({label})"

    def assert_drawn(self, game, rows, step, said="{}"):
        """The game's drawing shows the row of `step` and marks it; what was said last is `said`
        with the drawing's name in place of {}."""
        count = len(rows)
        self.wait_for(lambda: self.drawing(game)["marked"] == [step], f"step {step} marked")
        state = self.drawing(game)
        values = rows[step - 1]
        self.assertTrue(said_in_order(state["name"], values, count), state["name"])
        self.assertTrue(state["caption"].startswith(f"Step {step} of {count}: {values[1]}"))
        self.assertEqual(state["litres"], litres_line(values))
        self.assertEqual(state["A"], bucket_drawn(values[2], CAPACITIES["A"]))
        self.assertEqual(state["B"], bucket_drawn(values[3], CAPACITIES["B"]))
        self.assertEqual(state["said"], said.format(state["name"]))
        self.assertEqual(
            [disabled for _, disabled in state["buttons"]], [step == 1, False, step == count]
        )

    def test_each_row_of_the_worked_examples_shows_its_buckets_and_the_buttons_step(self):
        # One game after the other: each game's drawing follows its own table alone.
        previous, play, next_ = 1, 2, 3
        games = [(["15\n", "3\n"], [TOO_MUCH], 3), (["5\n"], [], 5)]
        kept = None
        for game, (lines, refusals, target) in enumerate(games):
            with self.subTest(target=target):
                if game:
                    self.engine.click("#again")
                said = self.run_script("return document.getElementById('step-said').textContent")
                self.answer(*(keys(line) for line in lines), refusals=refusals)
                self.wait_until_ended()
                rows = table_values(TABLE_LINES[1 : 1 + ROWS_FOR_TARGET[target]])
                last = len(rows)
                # First the goal reached, which nothing says; then each row as it is chosen.
                self.assert_drawn(game, rows, last, said=said)
                for step in range(1, last + 1):
                    self.choose_row(step, game)
                    self.assert_drawn(game, rows, step)
                self.engine.click(self.button(game, previous))
                self.assert_drawn(game, rows, last - 1)
                self.engine.click(self.button(game, next_))
                self.assert_drawn(game, rows, last)
                # Play goes on to the last row and stops there; from the last it starts at 1,
                # and Pause stops it.
                self.choose_row(last - 1, game)
                self.engine.click(self.button(game, play))
                self.wait_for(lambda: self.label(game) == "Play", "the end of the steps")
                self.assert_drawn(game, rows, last, said="Stopped at {}")
                self.engine.click(self.button(game, play))
                self.wait_for(
                    lambda: self.drawing(game)["marked"] == [1] and self.label(game) == "Pause",
                    "step 1 playing",
                )
                self.assertTrue(self.drawing(game)["said"].startswith("Playing from Step 1 of"))
                self.engine.click(self.button(game, play))
                self.wait_for(lambda: self.label(game) == "Play", "the steps paused")
                self.assertTrue(self.drawing(game)["said"].startswith("Stopped at Step"))
                if kept is None:
                    kept = self.drawing(game)
                else:
                    first = self.drawing(0)
                    for part in ("marked", "name", "A", "B", "buttons"):
                        self.assertEqual(first[part], kept[part], part)

    def test_the_student_pours_the_programs_table_by_its_own_moves(self):
        self.answer(keys("3\n"))
        self.wait_until_ended()
        rows = table_values(TABLE_LINES[1 : 1 + ROWS_FOR_TARGET[3]])
        self.assert_practised_as_the_table(rows, 3)

    def test_a_link_opens_the_exercise_and_the_student_reaches_its_goal(self):
        self.engine.open("about:blank")
        self.engine.open(f"{page().as_uri()}#total=4&try")
        self.wait_for(self.practice, "the practice, opened by the link")
        rows = table_values(TABLE_LINES[1 : 1 + ROWS_FOR_TARGET[4]])
        for step in range(2, len(rows) + 1):
            self.press(rows[step - 1][1])
            # One drawing at a time, the student's, whatever opens beside it.
            self.assertEqual(self.run_script(DRAWINGS_RENDERED), 1, f"move {step - 1}")
            if self.practice()["goal"]:
                break
        self.assertTrue(self.practice()["goal"].startswith("You have 4 litres in "))

    def test_prints_a_worksheet_for_a_total_ticked(self):
        self.answer(keys("3\n"))
        self.wait_until_ended()
        self.open_worksheets()
        self.tick("3 litres")
        text = "".join(self.printed_pages("-raw"))
        sheet, answers = text.split("Answers")
        self.assertIn("Get 3 litres", sheet)
        self.assertEqual(sheet.count("Name:"), 1)
        self.assertNotIn("Enter the amout", text)
        rows = [list(row) for row in PRINTED_ROW.findall(answers.split("Fewest moves")[0])]
        self.assertEqual(rows, table_values(TABLE_LINES[1 : 1 + ROWS_FOR_TARGET[3]]))

    def label(self, game):
        """What the button that plays the steps says."""
        return self.drawing(game)["buttons"][1][0]


if __name__ == "__main__":
    unittest.main()
