#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Runs the real program on a pseudo-terminal and types at it as a person would, each answer only
after the program has asked for it."""

import unittest

from expected import PROMPT, TOO_MUCH, assert_written, conversation, with_typing
import build_facts
from running import command, skip_on_windows, skip_while_texts_differ
from terminal import Terminal


def setUpModule():
    skip_on_windows(
        "a Windows program meets a console, not a pseudo-terminal; under Wine the console host"
        " redraws what it writes"
    )
    skip_while_texts_differ(command(build_facts.PROGRAM))


class TypingAtTheTerminal(unittest.TestCase):
    def assert_session(self, steps, expected):
        """For each step, waits until the screen ends with its text, then types its keys; then
        expects the whole screen to be `expected` and the program to end with status 0."""
        terminal = Terminal(command(build_facts.PROGRAM))
        try:
            for shown, keys in steps:
                terminal.read_until(shown)
                terminal.type(keys)
        finally:
            status = terminal.close()
        assert_written(self, terminal.screen, expected)
        self.assertEqual(status, 0)

    def test_each_answer_is_asked_for_before_it_is_typed(self):
        prompt = PROMPT.encode()
        self.assert_session(
            [(prompt, b"15\n"), (b"15\n" + TOO_MUCH.encode() + prompt, b"3\n")],
            with_typing(conversation(TOO_MUCH, target=3), b"15\n", b"3\n"),
        )

    def test_a_refused_and_an_accepted_answer_on_one_line(self):
        self.assert_session(
            [(PROMPT.encode(), b"15 3\n")],
            with_typing(conversation(TOO_MUCH, target=3), b"15 3\n"),
        )


if __name__ == "__main__":
    unittest.main()
