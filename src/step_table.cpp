// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "step_table.hpp"

#include <cstdint>
#include <optional>

namespace bucket_puzzle {

namespace {

// Every space and bar of the table lives in these fragments; numbers go between them at their
// natural width, so a two-digit number pushes the rest of its row one place to the right. Only
// the opening rows line up with the header, and an EMPTY row's total stands one place further
// right than the others: the table has always looked so, its users compare it byte for byte,
// and it is kept as it is.
constexpr const char* initial_text =
    "      |     Initial       |      ?        |       ?       |       ?        |";
constexpr const char* opening_empty_lead = "      |      EMPTY        |      ?        |       ";
constexpr const char* opening_empty_middle = "       |     ? + ";
constexpr const char* opening_empty_close = "      |";
constexpr const char* fill_lead = "      |      FILL         |      ";
constexpr const char* transfer_lead = "      |    TRANSFER       |      ";
constexpr const char* empty_lead = "      |      EMPTY        |      ";
constexpr const char* a_separator = "        |       ";
constexpr const char* b_separator = "       |       ";
constexpr const char* empty_b_separator = "       |        ";
constexpr const char* opening_fill_close = "        |";
constexpr const char* row_close = "     |";

// A litre count as the table shows it: a question mark where it is not known yet.
std::ostream& operator<<(std::ostream& out, const std::optional<std::int32_t>& litres) {
    return litres ? out << *litres : out << '?';
}

std::optional<std::int32_t> total_of(const Step& step) {
    if (!step.litres_in_a || !step.litres_in_b) {
        return std::nullopt;
    }
    return *step.litres_in_a + *step.litres_in_b;
}

// The row of a step whose litres are all known: its lead, the litres in A and in B, their total,
// and the close.
void write_litres(std::ostream& out, const Step& step, const char* lead, const char* b_separator,
                  const char* close) {
    out << lead << step.litres_in_a << a_separator << step.litres_in_b << b_separator
        << total_of(step) << close;
}

}  // namespace

void write_header(std::ostream& out) {
    out << "\n\n\n| Step |     Operation     |  Litres in A  |  Litres in B  |  Total Litres  |\n";
}

void write_row(std::ostream& out, const Step& step) {
    out << step.number;
    switch (step.operation) {
        case Operation::initial:
            out << initial_text;
            break;
        case Operation::opening_empty:
            // A's litres are not known yet: the total is a sum with a question mark.
            out << opening_empty_lead << step.litres_in_b << opening_empty_middle
                << step.litres_in_b << opening_empty_close;
            break;
        case Operation::opening_fill:
            write_litres(out, step, fill_lead, b_separator, opening_fill_close);
            break;
        case Operation::fill:
            write_litres(out, step, fill_lead, b_separator, row_close);
            break;
        case Operation::transfer:
            write_litres(out, step, transfer_lead, b_separator, row_close);
            break;
        case Operation::empty:
            write_litres(out, step, empty_lead, empty_b_separator, row_close);
            break;
    }
    out << std::endl;
}

}  // namespace bucket_puzzle
