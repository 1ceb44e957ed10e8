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

// The fewest moves from `start` to `target` litres in the buckets together, or -1 where no
// moves get there; where `moves` is given, one such way is written there.
std::int32_t shortest(const Buckets& start, std::int32_t target, Move* moves) {
    // Breadth first: the buckets in the order in which moves first reach them, each with the
    // place in that order of the buckets it was reached from, and by which move.
    Buckets reached[bucket_states] = {start};
    std::size_t from[bucket_states] = {};
    Move by[bucket_states] = {};
    bool seen[bucket_states] = {};
    std::size_t count = 1;
    seen[index_of(start)] = true;
    for (std::size_t next = 0; next < count; ++next) {
        if (total_of(reached[next]) == target) {
            // The way back to the start, then written forwards.
            std::int32_t length = 0;
            for (std::size_t at = next; at != 0; at = from[at]) {
                ++length;
            }
            std::size_t at = next;
            for (std::int32_t move = length - 1; moves && move >= 0; --move, at = from[at]) {
                moves[move] = by[at];
            }
            return length;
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
    return -1;
}

}  // namespace

std::optional<FewestMoves> fewest_moves(std::int32_t target) {
    Buckets held;
    const std::int32_t fewest = shortest(held, target, nullptr);
    if (fewest < 0) {
        return std::nullopt;
    }
    FewestMoves way;
    // The table's moves, each made while the way keeps to the table and the move keeps to a
    // shortest way; one that changes nothing is passed over, and the way goes on from the first
    // other that it cannot make.
    bool keeping_to_it = true;
    pour_until(target, [&](const Step& step) {
        const std::optional<Move> move = move_of(step.operation);
        if (!move) {
            return;
        }
        if (keeping_to_it) {
            const Buckets made = *after(*move, held);
            if (way.count < fewest && shortest(made, target, nullptr) == fewest - way.count - 1) {
                way.moves[way.count++] = *move;
                held = made;
                return;
            }
            keeping_to_it = index_of(made) == index_of(held);
        }
        way.steps_left_out[way.left_out++] = step.number;
    });
    way.count += shortest(held, target, way.moves + way.count);
    return way;
}

}  // namespace bucket_puzzle
