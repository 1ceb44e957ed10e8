// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The floor of the benchmark: the bytes that bucket-puzzle writes for any number of answers of
// 15 followed by an answer of 0, written with one write(2) (or writev(2)) for each line that
// bucket-puzzle flushes, straight from the constant texts that the tests expect: no C stdio, no
// C++ streams, no formatting. It reads its input with read(2) as well. Nothing a real program
// does can cost less.

#include <sys/uio.h>
#include <unistd.h>

#include <string_view>

#include "expected_texts.hpp"

namespace {

// Writes the pieces as one line on the terminal, or leaves the run.
template <std::size_t count>
void put(const std::string_view (&pieces)[count]) {
    iovec parts[count];
    std::size_t length = 0;
    for (std::size_t i = 0; i < count; ++i) {
        parts[i] = {const_cast<char*>(pieces[i].data()), pieces[i].size()};
        length += pieces[i].size();
    }
    if (writev(1, parts, count) != static_cast<ssize_t>(length)) {
        _exit(1);
    }
}

}  // namespace

int main() {
    // The introduction, a line at a time, as the program flushes it.
    std::string_view introduction = expected::introduction;
    while (!introduction.empty()) {
        const std::size_t end = introduction.find('\n') + 1;
        put({introduction.substr(0, end)});
        introduction.remove_prefix(end);
    }
    put({expected::prompt});
    // A refusal and the prompt after it, in one piece, as each refusal is the same.
    constexpr std::string_view too_much = expected::refusals[0];
    char refused[too_much.size() + expected::prompt.size()];
    too_much.copy(refused, too_much.size());
    expected::prompt.copy(refused + too_much.size(), expected::prompt.size());
    // Each line of the input is an answer: "0" ends the asking, anything else is refused.
    char input[65536];
    bool at_line_start = true;
    for (;;) {
        const ssize_t got = read(0, input, sizeof input);
        if (got <= 0) {
            return 1;
        }
        for (ssize_t k = 0; k < got; ++k) {
            if (at_line_start && input[k] == '0') {
                // The heading and the header wait in the buffer for the first row's flush.
                put({expected::heading_before_target, "0", expected::heading_after_target, "\n\n\n",
                     expected::table_lines[0], expected::table_lines[1]});
                for (std::size_t row = 2; row <= expected::rows_for_target[0]; ++row) {
                    put({expected::table_lines[row]});
                }
                return 0;
            }
            if (input[k] == '\n') {
                put({std::string_view(refused, sizeof refused)});
            }
            at_line_start = input[k] == '\n';
        }
    }
}
