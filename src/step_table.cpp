// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "step_table.hpp"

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

const char* lead_of(Operation operation) {
    switch (operation) {
        case Operation::transfer:
            return transfer_lead;
        case Operation::empty:
            return empty_lead;
        default:
            return fill_lead;
    }
}

}  // namespace

void write_header(std::ostream& out) {
    out << "\n\n\n| Step |     Operation     |  Litres in A  |  Litres in B  |  Total Litres  |\n";
}

void write_row(std::ostream& out, const Step& step) {
    const auto [operation, number, litres_in_a, litres_in_b] = step;
    const bool opening = number <= opening_steps;
    out << number;
    if (operation == Operation::initial) {
        out << initial_text;
    } else if (opening && operation == Operation::empty) {
        // A's litres are not known yet: the total is a sum with a question mark.
        out << opening_empty_lead << litres_in_b << opening_empty_middle << litres_in_b
            << opening_empty_close;
    } else {
        out << lead_of(operation) << litres_in_a << a_separator << litres_in_b
            << (operation == Operation::empty ? empty_b_separator : b_separator)
            << litres_in_a + litres_in_b << (opening ? opening_fill_close : row_close);
    }
    out << std::endl;
}

}  // namespace bucket_puzzle
