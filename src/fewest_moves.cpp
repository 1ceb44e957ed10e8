// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "fewest_moves.hpp"

#include "buckets.hpp"

namespace bucket_puzzle {

namespace {

constexpr std::size_t states_of_b = capacity::B + 2;

std::size_t index_of(std::optional<std::int32_t> litres) {
    return litres ? static_cast<std::size_t>(*litres) + 1 : 0;
}

std::size_t index_of(const Buckets& buckets) {
    return index_of(buckets.in_a) * states_of_b + index_of(buckets.in_b);
}

}  // namespace

std::optional<FewestMoves> fewest_moves(std::int32_t target) {
    // Breadth first: the buckets in the order in which moves first reach them, each with the
    // place in that order of the buckets it was reached from, and by which move.
    Buckets reached[bucket_states] = {};
    std::size_t from[bucket_states] = {};
    Move by[bucket_states] = {};
    bool seen[bucket_states] = {};
    std::size_t count = 1;
    seen[index_of(Buckets{})] = true;
    for (std::size_t next = 0; next < count; ++next) {
        if (total_of(reached[next]) == target) {
            // The way back to the buckets as found, then written forwards.
            FewestMoves way;
            for (std::size_t at = next; at != 0; at = from[at]) {
                ++way.count;
            }
            std::size_t at = next;
            for (std::int32_t move = way.count - 1; move >= 0; --move, at = from[at]) {
                way.moves[move] = by[at];
            }
            return way;
        }
        for (const Move move : all_moves) {
            const std::optional<Buckets> made = after(move, reached[next]);
            if (made && !seen[index_of(*made)]) {
                seen[index_of(*made)] = true;
                reached[count] = *made;
                from[count] = next;
                by[count++] = move;
            }
        }
    }
    return std::nullopt;
}

}  // namespace bucket_puzzle
