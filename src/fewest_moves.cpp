// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "fewest_moves.hpp"

#include <cstddef>

#include "buckets.hpp"
#include "puzzle.hpp"

namespace bucket_puzzle {

namespace {

// Each bucket holds from 0 to its capacity, or an amount not known: one more state than litres.
constexpr std::size_t states_of_a = capacity::A + 2;
constexpr std::size_t states_of_b = capacity::B + 2;
constexpr std::size_t states = states_of_a * states_of_b;

std::size_t index_of(std::optional<std::int32_t> litres) {
    return litres ? static_cast<std::size_t>(*litres) + 1 : 0;
}

std::size_t index_of(const Buckets& buckets) {
    return index_of(buckets.in_a) * states_of_b + index_of(buckets.in_b);
}

}  // namespace

std::optional<std::int32_t> fewest_moves(std::int32_t target) {
    // Breadth first: the buckets in the order in which moves first reach them, each with the
    // number of moves that it took.
    Buckets reached[states] = {};
    std::int32_t moves[states] = {};
    bool seen[states] = {};
    std::size_t count = 1;
    seen[index_of(Buckets{})] = true;
    for (std::size_t next = 0; next < count; ++next) {
        if (total_of(reached[next]) == target) {
            return moves[next];
        }
        for (const Move move : all_moves) {
            const std::optional<Buckets> made = after(move, reached[next]);
            if (made && !seen[index_of(*made)]) {
                seen[index_of(*made)] = true;
                reached[count] = *made;
                moves[count++] = moves[next] + 1;
            }
        }
    }
    return std::nullopt;
}

}  // namespace bucket_puzzle
