// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The printed answer: the table header and one line per step, written to a sink as text.
#pragma once

#include <string_view>

#include "pouring_sequence.hpp"
#include "sink.hpp"

namespace bucket_puzzle {

// The header's line, without its line feed.
constexpr std::string_view header_line =
    "| Step |     Operation     |  Litres in A  |  Litres in B  |  Total Litres  |";

// Writes the header, which starts with the line feed that ends the result heading. No flush.
void write_header(Sink& out);

// Writes the row of one step, laid out as its operation has it, ends its line and flushes, so the
// row is out, in one write, before the next one is worked out. The opening steps have rows of their
// own that line up with the header and show only the litres known by then.
void write_row(Sink& out, const Step& step);

}  // namespace bucket_puzzle
