// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The conversation: explains the puzzle, asks for the amount until one is accepted, then prints
// the steps that reach it.
#pragma once

#include <cstdint>
#include <optional>

#include "sink.hpp"
#include "source.hpp"

namespace bucket_puzzle {

// How a conversation ended: its exit status, 0 once the table is out, 1 when the input ends or
// fails before an amount is accepted, or when `out` cannot be written; and the amount accepted,
// if one was.
struct Ending {
    int status;
    std::optional<std::int32_t> amount;
};

// Runs one whole conversation. The reason for a status of 1 goes to `err` as one line
// "bucket-puzzle: ...".
Ending run_dialogue(Source& in, Sink& out, Sink& err);

}  // namespace bucket_puzzle
