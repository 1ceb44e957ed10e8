// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "step_table.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace bucket_puzzle {

namespace {

// Each row as the table prints it: %N stands for the step's number, %A and %B for the litres in
// each bucket, %T for their total, each written at its natural width, so a two-digit number
// pushes the rest of its row one place to the right; every other character stands as it is. Only
// the opening rows line up with the header, and an EMPTY row's total stands one place further
// right than the others: the table has always looked so, its users compare it byte for byte,
// and it is kept as it is.
constexpr std::string_view initial_row =
    "%N      |     Initial       |      ?        |       ?       |       ?        |";
constexpr std::string_view opening_empty_row =
    "%N      |      EMPTY        |      ?        |       %B       |     ? + %B      |";
constexpr std::string_view opening_fill_row =
    "%N      |      FILL         |      %A        |       %B       |       %T        |";
constexpr std::string_view fill_row =
    "%N      |      FILL         |      %A        |       %B       |       %T     |";
constexpr std::string_view transfer_row =
    "%N      |    TRANSFER       |      %A        |       %B       |       %T     |";
constexpr std::string_view empty_row =
    "%N      |      EMPTY        |      %A        |       %B       |        %T     |";

std::string_view row_of(Operation operation) {
    switch (operation) {
        case Operation::initial:
            return initial_row;
        case Operation::opening_empty:
            return opening_empty_row;
        case Operation::opening_fill:
            return opening_fill_row;
        case Operation::fill:
            return fill_row;
        case Operation::transfer:
            return transfer_row;
        case Operation::empty:
            return empty_row;
    }
    // Not reached: the switch names every operation, which not every compiler sees.
    return initial_row;
}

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

}  // namespace

void write_header(std::ostream& out) {
    out << "\n\n\n| Step |     Operation     |  Litres in A  |  Litres in B  |  Total Litres  |\n";
}

void write_row(std::ostream& out, const Step& step) {
    std::string_view row = row_of(step.operation);
    for (auto place = row.find('%'); place != std::string_view::npos; place = row.find('%')) {
        out.write(row.data(), static_cast<std::streamsize>(place));
        switch (row[place + 1]) {
            case 'N':
                out << step.number;
                break;
            case 'A':
                out << step.litres_in_a;
                break;
            case 'B':
                out << step.litres_in_b;
                break;
            case 'T':
                out << total_of(step);
                break;
        }
        row.remove_prefix(place + 2);
    }
    out.write(row.data(), static_cast<std::streamsize>(row.size())) << std::endl;
}

}  // namespace bucket_puzzle
