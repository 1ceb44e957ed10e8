// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The two buckets, and what each move does to them by the puzzle's rules: for the steps of a
// table and for a player's own moves alike.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "puzzle.hpp"

namespace bucket_puzzle {

// The litres in each bucket, where they are known: nothing is known of the buckets as they are
// found until a move fills or empties them.
struct Buckets {
    std::optional<std::int32_t> in_a;
    std::optional<std::int32_t> in_b;
};

// The litres in both together, once both are known.
constexpr std::optional<std::int32_t> total_of(const Buckets& buckets) {
    if (!buckets.in_a || !buckets.in_b) {
        return std::nullopt;
    }
    return *buckets.in_a + *buckets.in_b;
}

// The buckets after `move`, or nothing where it cannot be made. FILL fills A and EMPTY empties
// B, each leaving the other bucket as it was, known or not. TRANSFER pours A into B until B is
// full or A is empty, and moves nothing where A is empty or B full already; what it would move
// is known only when both amounts are, so it needs them.
constexpr std::optional<Buckets> after(Move move, const Buckets& buckets) {
    switch (move) {
        case Move::fill:
            return Buckets{capacity::A, buckets.in_b};
        case Move::empty:
            return Buckets{buckets.in_a, 0};
        case Move::transfer:
            break;
    }
    if (!total_of(buckets)) {
        return std::nullopt;
    }
    const std::int32_t poured = std::min(*buckets.in_a, capacity::B - *buckets.in_b);
    return Buckets{*buckets.in_a - poured, *buckets.in_b + poured};
}

// What a move does, told apart where it changes nothing or cannot be made, and why, for a player
// who is to be told so.
enum class Effect {
    changes,
    a_already_full,
    b_already_empty,
    a_empty,
    b_full,
    a_not_known,
    b_not_known
};

constexpr Effect effect_of(Move move, const Buckets& buckets) {
    switch (move) {
        case Move::fill:
            return buckets.in_a == capacity::A ? Effect::a_already_full : Effect::changes;
        case Move::empty:
            return buckets.in_b == 0 ? Effect::b_already_empty : Effect::changes;
        case Move::transfer:
            break;
    }
    if (!buckets.in_a) {
        return Effect::a_not_known;
    }
    if (!buckets.in_b) {
        return Effect::b_not_known;
    }
    if (*buckets.in_a == 0) {
        return Effect::a_empty;
    }
    return *buckets.in_b == capacity::B ? Effect::b_full : Effect::changes;
}

}  // namespace bucket_puzzle
