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

// A line's template cut into its cells where it is compiled, so that writing a line only copies
// its pieces: each cell the spaces (and an opening bar) before its value, the value, and the
// spaces and the bar after it, kept as where each ends in the line.
struct Line {
    static constexpr std::size_t most_cells = 5;
    std::string_view text;
    std::size_t count = 0;
    std::uint8_t value_start[most_cells] = {};
    std::uint8_t value_end[most_cells] = {};
    std::uint8_t cell_end[most_cells] = {};
};

constexpr Line cut(std::string_view text) {
    Line line{text};
    for (std::size_t at = 0; at < text.size(); ++line.count) {
        const std::size_t end = text.find('|', at + 1) + 1;
        line.value_start[line.count] = static_cast<std::uint8_t>(text.find_first_not_of("| ", at));
        line.value_end[line.count] =
            static_cast<std::uint8_t>(text.find_last_not_of("| ", end - 1) + 1);
        line.cell_end[line.count] = static_cast<std::uint8_t>(end);
        at = end;
    }
    return line;
}

constexpr Line header =
    cut("| Step |     Operation     |  Litres in A  |  Litres in B  |  Total Litres  |");

// Each row as the table prints it, without its line end, its values as write_value has them, each
// written at its natural width, so a two-digit number pushes the rest of its row one place to the
// right; every other character stands as it is. Only the opening rows line up with the header, and
// an EMPTY row's total stands one place further right than the others: the table has always looked
// so, its users compare it byte for byte, and it is kept as it is.
constexpr Line initial_row =
    cut("%N      |     %O       |      %A        |       %B       |       %T        |");
constexpr Line opening_empty_row =
    cut("%N      |      %O        |      %A        |       %B       |     %T      |");
constexpr Line opening_fill_row =
    cut("%N      |      %O         |      %A        |       %B       |       %T        |");
constexpr Line fill_row =
    cut("%N      |      %O         |      %A        |       %B       |       %T     |");
constexpr Line transfer_row =
    cut("%N      |    %O       |      %A        |       %B       |       %T     |");
constexpr Line empty_row =
    cut("%N      |      %O        |      %A        |       %B       |        %T     |");

const Line& line_of(Operation operation) {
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

// A cell's value: a place, %N for the step's number, %O for the name of its operation, %A and %B
// for the litres in each bucket, %T for their total; or a text that stands as it is.
void write_value(Sink& out, std::string_view value, const Step* step) {
    if (value[0] != '%') {
        out << value;
        return;
    }
    switch (value[1]) {
        case 'N':
            out << step->number;
            break;
        case 'O':
            out << name_of(step->operation);
            break;
        case 'A':
            out << step->buckets.in_a;
            break;
        case 'B':
            out << step->buckets.in_b;
            break;
        default:
            write_total(out, step->buckets);
            break;
    }
}

// The part of the line's text from `start` to `end`. (Not substr, which could throw.)
std::string_view piece(const Line& line, std::size_t start, std::size_t end) {
    return {line.text.data() + start, end - start};
}

void write_line(Sink& out, const Line& line, const Step* step, const Cuts& cuts) {
    std::size_t start = 0;
    for (std::size_t cell = 0; cell < line.count; ++cell) {
        if (cell > 0) {
            out << cuts.between_cells;
        }
        out << piece(line, start, line.value_start[cell]) << cuts.within_cell;
        write_value(out, piece(line, line.value_start[cell], line.value_end[cell]), step);
        out << cuts.within_cell << piece(line, line.value_end[cell], line.cell_end[cell]);
        start = line.cell_end[cell];
    }
}

}  // namespace

void write_header_cells(Sink& out, const Cuts& cuts) {
    write_line(out, header, nullptr, cuts);
}

void write_row_cells(Sink& out, const Step& step, const Cuts& cuts) {
    write_line(out, line_of(step.operation), &step, cuts);
}

void write_header(Sink& out) {
    out << "\n\n\n";
    write_header_cells(out, {});
    out << "\n";
}

void write_row(Sink& out, const Step& step) {
    write_row_cells(out, step, {});
    out << "\n";
    out.flush();
}

}  // namespace bucket_puzzle
