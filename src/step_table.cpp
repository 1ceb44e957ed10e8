// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "step_table.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace bucket_puzzle {

namespace {

// A row's template taken apart where it is compiled, so that writing a row only copies its
// texts and writes its values between them: the text before each place, the place's letter, and
// the text after the last.
struct Row {
    static constexpr std::size_t most_values = 5;
    std::string_view texts[most_values + 1] = {};
    char places[most_values] = {};
    std::size_t count = 0;
};

constexpr Row taken_apart(std::string_view row) {
    Row taken;
    for (auto place = row.find('%'); place != std::string_view::npos; place = row.find('%')) {
        taken.texts[taken.count] = row.substr(0, place);
        taken.places[taken.count++] = row[place + 1];
        row.remove_prefix(place + 2);
    }
    taken.texts[taken.count] = row;
    return taken;
}

// Each row as the table prints it, a place for each value: %N for the step's number, %O for the
// name of its operation, %A and %B for the litres in each bucket, %T for their total. Each value
// is written at its natural width, so a two-digit number pushes the rest of its row one place to
// the right; every other character stands as it is. Only the opening rows line up with the
// header, and an EMPTY row's total stands one place further right than the others: the table has
// always looked so, its users compare it byte for byte, and it is kept as it is.
constexpr Row initial_row =
    taken_apart("%N      |     %O       |      %A        |       %B       |       %T        |\n");
constexpr Row opening_empty_row =
    taken_apart("%N      |      %O        |      %A        |       %B       |     %T      |\n");
constexpr Row opening_fill_row = taken_apart(
    "%N      |      %O         |      %A        |       %B       |       %T        |\n");
constexpr Row fill_row =
    taken_apart("%N      |      %O         |      %A        |       %B       |       %T     |\n");
constexpr Row transfer_row =
    taken_apart("%N      |    %O       |      %A        |       %B       |       %T     |\n");
constexpr Row empty_row =
    taken_apart("%N      |      %O        |      %A        |       %B       |        %T     |\n");

const Row& row_of(Operation operation) {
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
Sink& operator<<(Sink& out, std::optional<std::int32_t> litres) {
    return litres ? out << *litres : out << "?";
}

// The total as the table shows it: where one bucket is not known yet, the other's litres beside
// a question mark, "? + 0".
void write_total(Sink& out, const Buckets& buckets) {
    if (const auto total = total_of(buckets)) {
        out << *total;
    } else if (buckets.in_a || buckets.in_b) {
        out << buckets.in_a << " + " << buckets.in_b;
    } else {
        out << "?";
    }
}

}  // namespace

void write_header(Sink& out) {
    out << "\n\n\n" << header_line << "\n";
}

void write_row(Sink& out, const Step& step) {
    const Row& row = row_of(step.operation);
    for (std::size_t value = 0; value < row.count; ++value) {
        out << row.texts[value];
        switch (row.places[value]) {
            case 'N':
                out << step.number;
                break;
            case 'O':
                out << name_of(step.operation);
                break;
            case 'A':
                out << step.buckets.in_a;
                break;
            case 'B':
                out << step.buckets.in_b;
                break;
            default:
                write_total(out, step.buckets);
                break;
        }
    }
    out << row.texts[row.count];
    out.flush();
}

}  // namespace bucket_puzzle
