// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The printed answer: the table header and one line per step, written to a stream.
#pragma once

#include <ostream>

#include "pouring_sequence.hpp"

namespace bucket_puzzle {

// Writes the header, which starts with the line feed that ends the result heading. No flush.
void write_header(std::ostream& out);

// Writes the row of one step, laid out as its operation has it, and ends it with endl, so the
// row is out before the next one is worked out. The opening steps have rows of their own that
// line up with the header and show only the litres known by then.
void write_row(std::ostream& out, const Step& step);

}  // namespace bucket_puzzle
