// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include <cstdio>

#include "console_window.hpp"
#include "dialogue.hpp"
#include "stdio_streams.hpp"

int main() {
    bucket_puzzle::StdioSource input(stdin);
    bucket_puzzle::StdioSink output(stdout);
    bucket_puzzle::StdioSink errors(stderr);
    // Only the exit status of the conversation is kept here, not the amount it accepted.
    const int status = bucket_puzzle::run_dialogue(input, output, errors).status;
    // Waits only after the conversation, so that a window of its own still shows the table or the
    // error until Enter is pressed.
    bucket_puzzle::hold_console_window(output, stdin);
    return status;
}
