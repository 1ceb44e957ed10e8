// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "console_window.hpp"

#ifdef _WIN32

#include <windows.h>

namespace bucket_puzzle {

namespace {

bool alone_on_its_console() {
    DWORD processes[2];
    DWORD mode = 0;
    return GetConsoleProcessList(processes, 2) == 1 &&
           GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) &&
           GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode);
}

}  // namespace

void hold_console_window(Sink& out, std::FILE* in) {
    if (!alone_on_its_console()) {
        return;
    }
    out << "Press Enter to close this window.\n";
    out.flush();
    // An answer's line may have ended the input (Ctrl+Z): the console reads on all the same.
    std::clearerr(in);
    int c = 0;
    while ((c = std::getc(in)) != EOF && c != '\n') {
    }
}

}  // namespace bucket_puzzle

#else

namespace bucket_puzzle {

void hold_console_window(Sink&, std::FILE*) {}

}  // namespace bucket_puzzle

#endif
