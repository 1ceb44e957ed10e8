// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// Keeps open a console window that the program has to itself, so that its last words can be read.
#pragma once

#include <cstdio>

#include "sink.hpp"

namespace bucket_puzzle {

// Windows gives a program started by a double-click, from the Start menu or from the Run box a
// console window of its own, and closes it the moment the program ends. When this process is the
// only one on its console, and its standard input and output are that console, this writes
// "Press Enter to close this window." to `out` and waits for a line, or the end, on `in`.
// Anywhere else, and on other systems, it does nothing.
void hold_console_window(Sink& out, std::FILE* in);

}  // namespace bucket_puzzle
