// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The shortest way to an amount: the fewest moves that reach it from the buckets as they are
// found, and the moves themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "puzzle.hpp"

namespace bucket_puzzle {

// Each bucket holds from 0 to its capacity, or an amount not known: one more state than litres.
constexpr std::size_t bucket_states = (capacity::A + 2) * (capacity::B + 2);

// A shortest way: how many moves, and the moves in order. No way is longer than there are
// states of the buckets.
struct FewestMoves {
    std::int32_t count = 0;
    Move moves[bucket_states] = {};
};

// The fewest moves (fill, empty, transfer, by the rules of buckets.hpp) that take the buckets
// from as they are found, holding amounts not known, to holding `target` litres together, and one
// such way; nothing where no sequence of moves gets there.
std::optional<FewestMoves> fewest_moves(std::int32_t target);

}  // namespace bucket_puzzle
