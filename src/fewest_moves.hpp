// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The shortest way to an amount: the fewest moves that reach it from the buckets as they are
// found, the moves themselves, as far as it can the way of the program's own table, and the
// steps of that table that it does without.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "pouring_sequence.hpp"
#include "puzzle.hpp"

namespace bucket_puzzle {

// Each bucket holds from 0 to its capacity, or an amount not known: one more state than litres.
constexpr std::size_t bucket_states = (capacity::A + 2) * (capacity::B + 2);

// The most steps that a table has: its three opening steps, and at most four a pass.
constexpr std::size_t most_steps = 3 + 4 * most_passes;

// A shortest way: how many moves, and the moves in order, no more than there are states of the
// buckets; and the numbers of the steps of the program's table for the same amount that it does
// without, in order.
struct FewestMoves {
    std::int32_t count = 0;
    Move moves[bucket_states] = {};
    std::int32_t left_out = 0;
    std::int32_t steps_left_out[most_steps] = {};
};

// The fewest moves (fill, empty, transfer, by the rules of buckets.hpp) that take the buckets
// from as they are found, holding amounts not known, to holding `target` litres together;
// nothing where no sequence of moves gets there. Of the shortest ways, the one that makes the
// moves of the program's table for as long as any does: it takes each of the table's moves in
// turn while that stays on a shortest way, passes over one that changes nothing, and goes its
// own way from the first that it cannot take.
std::optional<FewestMoves> fewest_moves(std::int32_t target);

}  // namespace bucket_puzzle
