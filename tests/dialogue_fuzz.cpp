// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// Coverage-guided fuzzing of the whole conversation: any bytes as the answers, read through the
// source that the program reads standard input with, checked against what must hold for every
// input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "dialogue.hpp"
#include "expected_texts.hpp"
#include "seams.hpp"
#include "stdio_streams.hpp"

namespace {

[[noreturn]] void broken(const char* what, std::string_view output) {
    std::fprintf(stderr, "broken: %s\n--- output ---\n%.*s\n", what,
                 static_cast<int>(output.size()), output.data());
    std::abort();
}

bool take(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

bool take_any_refusal(std::string_view& text) {
    for (std::string_view refusal : expected::refusals) {
        if (take(text, refusal)) {
            return true;
        }
    }
    return false;
}

// The content of the last cell of a row, between its last two bars, without the spaces.
std::string_view total_of(std::string_view row) {
    row.remove_suffix(1);
    row = row.substr(row.rfind('|') + 1);
    row.remove_prefix(row.find_first_not_of(' '));
    return row.substr(0, row.find(' '));
}

void check(int status, const std::string& output, const std::string& diagnostics) {
    std::string_view rest = output;
    if (!take(rest, expected::introduction)) {
        broken("no introduction", output);
    }
    // Every refusal is followed by exactly one new prompt.
    do {
        if (!take(rest, expected::prompt)) {
            broken("no prompt where one is due", output);
        }
    } while (take_any_refusal(rest));

    if (status == 1) {
        if (!rest.empty() || diagnostics != expected::input_ended) {
            broken("a failed run that did not just run out of input", output);
        }
        return;
    }
    if (status != 0 || !diagnostics.empty() || !take(rest, expected::heading_before_target)) {
        broken("neither a table nor the end of the input", output);
    }
    const std::size_t digits = rest.find_first_not_of("0123456789");
    const std::string_view target_text = rest.substr(0, digits);
    const std::size_t targets = std::size(expected::rows_for_target);
    if (target_text.empty() || target_text.size() > 2 ||
        std::stoul(std::string(target_text)) >= targets) {
        broken("a target outside those of the tables", output);
    }
    rest.remove_prefix(target_text.size());
    if (!take(rest, expected::heading_after_target) || !take(rest, "\n\n\n") ||
        !take(rest, expected::table_lines[0])) {
        broken("no table header", output);
    }
    std::size_t rows = 0;
    std::string_view last;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos || end == 0 || rest[end - 1] != '|') {
            broken("a row that does not end with a bar and a line end", output);
        }
        last = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        ++rows;
    }
    if (rows != expected::rows_for_target[std::stoul(std::string(target_text))] ||
        total_of(last) != target_text) {
        broken("a table that does not end with the target", output);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A C stream over the bytes, as standard input is one; an empty one cannot be made in memory.
    std::FILE* answers = size == 0 ? std::fopen("/dev/null", "r")
                                   : fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    if (answers == nullptr) {
        std::perror("no stream over the input");
        std::abort();
    }
    bucket_puzzle::StdioSource in(answers);
    RecordingSink out;
    RecordingSink err;
    const int status = bucket_puzzle::run_dialogue(in, out, err).status;
    std::fclose(answers);
    check(status, out.handed_on(), err.handed_on());
    return 0;
}
