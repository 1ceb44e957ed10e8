// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "number_reader.hpp"

#include <limits>

namespace bucket_puzzle {

namespace {

// The white space of the "C" locale.
bool is_blank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(int c) {
    return c >= '0' && c <= '9';
}

// Returns the first byte that is not white space, left unread, or what ended the input.
int skip_blanks(Source& in) {
    int c = in.peek();
    while (is_blank(c)) {
        c = in.next();
    }
    return c;
}

// Takes the rest of the line and its line end, and reads no further: at a terminal the next line
// is not typed yet.
void discard_line(Source& in) {
    for (int c = in.peek(); c != Source::end && c != Source::failed; c = in.next()) {
        if (c == '\n') {
            in.take();
            return;
        }
    }
}

std::int32_t append_digit(std::int32_t value, int digit) {
    constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
    return value > (largest - digit) / 10 ? largest : value * 10 + digit;
}

}  // namespace

Reading read_whole_number(Source& in) {
    int c = skip_blanks(in);
    const bool negative = c == '-';
    if (c == '-' || c == '+') {
        in.take();
        c = skip_blanks(in);
    }
    if (c == Source::end) {
        return {ReadOutcome::end_of_input, 0};
    }
    if (!is_digit(c) && c != Source::failed) {
        discard_line(in);
        return {ReadOutcome::not_a_number, 0};
    }
    std::int32_t value = 0;
    while (is_digit(c)) {
        value = append_digit(value, c - '0');
        c = in.next();
    }
    // A read that fails, even right after digits, is reported: the number may go on beyond it.
    if (c == Source::failed) {
        return {ReadOutcome::read_error, 0, in.cause()};
    }
    return {ReadOutcome::number, negative ? -value : value};
}

}  // namespace bucket_puzzle
