// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The printed answer: the table header and one line per step, written to a sink as text, or cut
// into its cells for a reader that shows each cell apart.
#pragma once

#include <string_view>

#include "pouring_sequence.hpp"
#include "sink.hpp"

namespace bucket_puzzle {

// Writes the header, which starts with the line feed that ends the result heading. No flush.
void write_header(Sink& out);

// Writes the row of one step, laid out as its operation has it, ends its line and flushes, so the
// row is out, in one write, before the next one is worked out. The opening steps have rows of their
// own that line up with the header and show only the litres known by then.
void write_row(Sink& out, const Step& step);

// Where a line of the table is cut into cells: each cell is the spaces before its value (and, in
// the header, the bar that opens it), the value, and the spaces and the bar after it.
struct Cuts {
    // Nothing, by default: empty texts that point somewhere, as a sink's copy needs.
    std::string_view within_cell = "";    // between those three parts of a cell
    std::string_view between_cells = "";  // between one cell and the next
};

// Writes the header line, or the row of `step`, as write_header and write_row do but without the
// line feeds and the flush, with `cuts` written at each cut. With nothing written at the cuts, it
// is the line as printed.
void write_header_cells(Sink& out, const Cuts& cuts);
void write_row_cells(Sink& out, const Step& step, const Cuts& cuts);

// Hears of each row of a table as soon as it is out, for a reader that shows the table otherwise
// than as text.
class RowListener {
public:
    virtual void row_written(const Step& step) = 0;

protected:
    ~RowListener() = default;
};

}  // namespace bucket_puzzle
