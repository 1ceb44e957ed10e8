// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include <cstdio>
#include <iostream>

#include "console_window.hpp"
#include "dialogue.hpp"
#include "stdin_buffer.hpp"

int main() {
    // Nothing here writes through C stdio, so cout may keep a buffer of its own: each answer
    // costs less.
    std::ios::sync_with_stdio(false);
    // The standard libraries differ in how cin meets a failing read: some report it, some take
    // it for the end of the input. A buffer of the program's own reports it everywhere.
    bucket_puzzle::StdinBuffer input(stdin);
    std::cin.rdbuf(&input);
    const int status = bucket_puzzle::run_dialogue(std::cin, std::cout, std::cerr);
    bucket_puzzle::hold_console_window(std::cout, stdin);
    return status;
}
