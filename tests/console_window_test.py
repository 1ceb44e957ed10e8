#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Runs the Windows program on a console of its own, as a double-click does, from a shell, and
with a file for its input or its output, and checks that only the first waits for Enter before
its window closes. Under Wine, a program started directly on a pseudo-terminal is the only one on
its console, and one started through cmd has cmd beside it."""

import shlex
import tempfile
import termios
import time
import unittest
from pathlib import Path

from expected import PROMPT, conversation
import build_facts
from build_facts import EMULATOR
from terminal import Terminal

HOLD = b"Press Enter to close this window."
# Keys that nothing the program writes holds, typed at the request to press Enter.
TYPED = b"zz"
# What the console shows of a prompt and of the last row of the table for 3; Wine's console
# draws lines with escape sequences around them, so these are looked for, not compared.
ASKED = PROMPT.encode().rstrip(b"\n")
CONVERSATION = conversation(target=3)
LAST_ROW = CONVERSATION.splitlines()[-1]


def setUpModule():
    # The program, checked once before the tests: where it is not built, or older than its
    # sources, one error says so.
    build_facts.PROGRAM


class ConsoleWindow(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.scratch = Path(scratch.name)

    def start(self, *shell, redirect=""):
        """Starts the program on a console under the emulator, through `shell` when given, and
        with its standard streams redirected as the shell words `redirect` say."""
        arguments = [*EMULATOR, *shell, build_facts.PROGRAM.name]
        if redirect:
            arguments = ["sh", "-c", f'exec "$@" {redirect}', "sh", *arguments]
        terminal = Terminal(arguments, carriage_return=True, cwd=build_facts.PROGRAM.parent)
        self.addCleanup(terminal.close)
        return terminal

    def type_to_the_console(self, terminal, keys):
        """Types `keys` once the console reads the keyboard: it leaves the line mode of the
        terminal then, and what was typed before may never reach it."""
        deadline = time.monotonic() + Terminal.WAIT_SECONDS
        while termios.tcgetattr(terminal.fd)[3] & termios.ICANON:
            self.assertLess(time.monotonic(), deadline, "the console never reads the keyboard")
            time.sleep(0.05)
        terminal.type(keys)

    def answer(self, terminal):
        """Answers 3 once the program asks, and waits for the table."""
        terminal.read_until(ASKED, anywhere=True)
        self.type_to_the_console(terminal, b"3\r")
        terminal.read_until(LAST_ROW, anywhere=True)

    def test_alone_on_its_console_it_waits_for_enter(self):
        terminal = self.start()
        self.answer(terminal)
        terminal.read_until(HOLD, anywhere=True)
        self.assertLess(terminal.screen.index(LAST_ROW), terminal.screen.index(HOLD))
        # What is typed now comes back on the console only while a program reads its line: the
        # window is open, and the program waits for Enter.
        self.type_to_the_console(terminal, TYPED)
        self.wait_for_echo(terminal, TYPED)
        self.assertTrue(terminal.running(), "the window closed before Enter")
        self.type_to_the_console(terminal, b"\r")
        self.assertEqual(terminal.close(), 0)

    def wait_for_echo(self, terminal, typed):
        """Waits until `typed` stands on the console after the request to press Enter."""
        deadline = time.monotonic() + Terminal.WAIT_SECONDS
        while typed not in terminal.screen[terminal.screen.index(HOLD) :]:
            if not terminal.read_more(deadline):
                self.fail(f"waited in vain for the echo of {typed!r}: {terminal.screen[-300:]!r}")

    def test_started_from_a_shell_it_ends_by_itself(self):
        terminal = self.start("cmd", "/c")
        self.answer(terminal)
        self.assertEqual(terminal.close(), 0)
        self.assertNotIn(HOLD, terminal.screen)

    def test_with_its_answers_from_a_file_it_ends_by_itself(self):
        answers = self.scratch / "answers"
        answers.write_bytes(b"3\n")
        terminal = self.start(redirect=f"< {shlex.quote(str(answers))}")
        terminal.read_until(LAST_ROW, anywhere=True)
        self.assertEqual(terminal.close(), 0)
        self.assertNotIn(HOLD, terminal.screen)

    def test_with_its_output_to_a_file_it_ends_by_itself(self):
        output = self.scratch / "output"
        terminal = self.start(redirect=f"> {shlex.quote(str(output))}")
        self.type_to_the_console(terminal, b"3\r")
        self.assertEqual(terminal.close(), 0)
        self.assertEqual(output.read_bytes(), CONVERSATION)


if __name__ == "__main__":
    unittest.main()
