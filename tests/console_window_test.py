#!/usr/bin/env python3
"""Runs the Windows program on a console of its own, as a double-click does, and from a shell,
and checks that only the first waits for Enter before its window closes. Under Wine, a program
started directly on a pseudo-terminal is the only one on its console, and one started through
cmd has cmd beside it. The program is named by the BUCKET_PUZZLE variable."""

import os
import time
import unittest
from pathlib import Path

from expected import EMULATOR, PROMPT, Terminal, conversation

PROGRAM = Path(os.environ["BUCKET_PUZZLE"])
HOLD = b"Press Enter to close this window."
# What the console shows of a prompt and of the last row of the table for 3; Wine's console
# draws lines with escape sequences around them, so these are looked for, not compared.
ASKED = PROMPT.encode().rstrip(b"\n")
LAST_ROW = conversation(target=3).splitlines()[-1]


class ConsoleWindow(unittest.TestCase):
    def start(self, *shell):
        """Starts the program on a console under the emulator, through `shell` when given, and
        answers 3 once it asks."""
        terminal = Terminal(
            [*EMULATOR, *shell, PROGRAM.name], carriage_return=True, cwd=PROGRAM.parent
        )
        self.addCleanup(terminal.close)
        terminal.read_until(ASKED, anywhere=True)
        terminal.type(b"3\r")
        terminal.read_until(LAST_ROW, anywhere=True)
        return terminal

    def test_alone_on_its_console_it_waits_for_enter(self):
        terminal = self.start()
        terminal.read_until(HOLD, anywhere=True)
        time.sleep(1)
        self.assertTrue(terminal.running(), "the window closed before Enter")
        terminal.type(b"\r")
        self.assertEqual(terminal.close(), 0)

    def test_started_from_a_shell_it_ends_by_itself(self):
        terminal = self.start("cmd", "/c")
        self.assertEqual(terminal.close(), 0)
        self.assertNotIn(HOLD, terminal.screen)


if __name__ == "__main__":
    unittest.main()
