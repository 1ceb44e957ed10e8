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

// A row's template taken apart where it stands for values: the text before each value, which
// value it is (the letter after its %), and the text after the last.
struct Layout {
    static constexpr std::size_t most_values = 5;
    std::string_view texts[most_values + 1] = {};
    char values[most_values] = {};
    std::size_t count = 0;
};

// Done when the program is compiled, so that writing a row only copies its pieces.
constexpr Layout taken_apart(std::string_view row) {
    Layout layout;
    for (auto place = row.find('%'); place != std::string_view::npos; place = row.find('%')) {
        layout.texts[layout.count] = row.substr(0, place);
        layout.values[layout.count++] = row[place + 1];
        row.remove_prefix(place + 2);
    }
    layout.texts[layout.count] = row;
    return layout;
}

// Each row as the table prints it, with its line end: %N stands for the step's number, %O for
// the name of its operation, %A and %B for the litres in each bucket, %T for their total, each
// written at its natural width, so a two-digit number pushes the rest of its row one place to the
// right; every other character stands as it is. Only the opening rows line up with the header, and
// an EMPTY row's total stands one place further right than the others: the table has always looked
// so, its users compare it byte for byte, and it is kept as it is.
constexpr Layout initial_row =
    taken_apart("%N      |     %O       |      ?        |       ?       |       ?        |\n");
constexpr Layout opening_empty_row =
    taken_apart("%N      |      %O        |      ?        |       %B       |     ? + %B      |\n");
constexpr Layout opening_fill_row = taken_apart(
    "%N      |      %O         |      %A        |       %B       |       %T        |\n");
constexpr Layout fill_row =
    taken_apart("%N      |      %O         |      %A        |       %B       |       %T     |\n");
constexpr Layout transfer_row =
    taken_apart("%N      |    %O       |      %A        |       %B       |       %T     |\n");
constexpr Layout empty_row =
    taken_apart("%N      |      %O        |      %A        |       %B       |        %T     |\n");

const Layout& layout_of(Operation operation) {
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

}  // namespace

void write_header(Sink& out) {
    out << "\n\n\n| Step |     Operation     |  Litres in A  |  Litres in B  |  Total Litres  |\n";
}

void write_row(Sink& out, const Step& step) {
    const Layout& layout = layout_of(step.operation);
    for (std::size_t value = 0; value < layout.count; ++value) {
        out << layout.texts[value];
        switch (layout.values[value]) {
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
            case 'T':
                out << total_of(step.buckets);
                break;
        }
    }
    out << layout.texts[layout.count];
    out.flush();
}

}  // namespace bucket_puzzle
