# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""A program on a pseudo-terminal, as a person at a terminal or a console meets it."""

import os
import pty
import select
import signal
import termios
import time

from running import OUTPUT_LIMIT


class Terminal:
    """A program on a pseudo-terminal: what it has shown so far, and a keyboard. With
    `carriage_return`, the Enter key reaches the program as a carriage return, as a Windows
    console reads it, rather than as a line feed.

    Every wait is for what the program shows or for its end, and a program that ends ends it at
    once. Each is bounded, so that a program that hangs fails its test rather than the run; the
    bound is far above what any answer takes, since under Wine on a busy machine a console, the
    shell on it and the program take seconds to start and to answer."""

    WAIT_SECONDS = 120

    def __init__(self, arguments, carriage_return=False, cwd=None):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            try:
                if cwd:
                    os.chdir(cwd)
                if carriage_return:
                    modes = termios.tcgetattr(0)
                    modes[0] &= ~termios.ICRNL
                    termios.tcsetattr(0, termios.TCSANOW, modes)
                os.execvp(arguments[0], arguments)
            finally:
                os._exit(127)
        self.screen = b""
        self.status = None

    def type(self, keys):
        os.write(self.fd, keys)

    def read_more(self, deadline):
        """Adds what the program shows next to the screen; False once it has ended, or when
        the deadline passes with nothing new."""
        left = max(0, deadline - time.monotonic())
        if not select.select([self.fd], [], [], left)[0]:
            return False
        try:
            block = os.read(self.fd, 4096)
        except OSError:  # the program has ended and let go of the terminal
            return False
        self.screen += block.replace(b"\r\n", b"\n")
        if len(self.screen) > OUTPUT_LIMIT:
            raise AssertionError(f"the program writes on without end: {self.screen[-200:]!r}")
        return bool(block)

    def read_until(self, text, anywhere=False):
        """Reads until the screen ends with `text`, or holds it anywhere; fails if the program
        stops showing anything first, as it would if it waited for an answer without flushing
        its prompt."""
        deadline = time.monotonic() + self.WAIT_SECONDS
        while not (text in self.screen if anywhere else self.screen.endswith(text)):
            if not self.read_more(deadline):
                raise AssertionError(f"waited in vain for {text!r}; the screen: {self.screen!r}")

    def running(self):
        if self.status is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = os.waitstatus_to_exitcode(status)
        return self.status is None

    def close(self):
        """Reads the rest until the program ends, hangs up, and returns the exit status; a
        program still running then is killed. Once closed, it only gives the status again."""
        if self.fd is None:
            return self.status
        # Until the program has ended: a pause in what it shows is no end, on a busy machine.
        deadline = time.monotonic() + self.WAIT_SECONDS
        while self.running() and time.monotonic() < deadline:
            self.read_more(min(deadline, time.monotonic() + 0.25))
        # What it showed last, as far as the terminal still has it.
        while self.read_more(time.monotonic()):
            pass
        os.close(self.fd)
        self.fd = None
        if self.running():
            os.kill(self.pid, signal.SIGKILL)
            self.status = os.waitstatus_to_exitcode(os.waitpid(self.pid, 0)[1])
        return self.status
