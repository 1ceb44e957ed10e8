#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""The documents that show the program's texts show them as the program writes them: the
session in the README. (The manual page's example and diagnostics are checked where it is
rendered, by manual_page_test.py, and the benchmark's floor is made from the expected texts.)"""

import re
import unittest

from build_facts import SOURCE
from expected import TOO_MUCH, conversation, difference, with_typing


class Readme(unittest.TestCase):
    def test_its_session_is_what_the_program_writes_for_its_answers(self):
        readme = (SOURCE / "README.md").read_text()
        session = re.search(r"^## A session\n.*?^```text\n(.*?)^```$", readme, re.M | re.S)
        self.assertIsNotNone(session, "README.md has no session under its heading")
        answers = (b"15\n", b"3\n")
        expected = with_typing(conversation(TOO_MUCH, target=3), *answers)
        written = session[1].encode()
        if written != expected:
            self.fail(
                f"README.md: its session is not what the program writes\n{difference(written, expected)}"
            )


if __name__ == "__main__":
    unittest.main()
