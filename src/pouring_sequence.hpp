// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The puzzle's solver: the fixed cycle of fills, transfers and emptyings, step by step, checked
// when the program is compiled to reach every amount that can be asked for.
#pragma once

#include <cstdint>

#include "buckets.hpp"
#include "puzzle.hpp"

namespace bucket_puzzle {

// One step: what it does, its number from 1, and the buckets once it is done.
struct Step {
    Operation operation;
    std::int32_t number;
    Buckets buckets;
};

// The cycle comes back to a state of the buckets that it has been in within as many passes as
// there are states, so a target that it has not reached by then it never reaches.
constexpr std::int32_t most_passes = (capacity::A + 1) * (capacity::B + 1);

// Runs the fixed cycle from the buckets as they are found until a pass begins with `target`
// litres in them together, handing each step's operation and the buckets after it to `take`;
// gives whether it got there within most_passes.
template <typename Take>
constexpr bool pour(std::int32_t target, Take&& take) {
    Buckets buckets;
    take(Operation::initial, buckets);
    const auto make = [&](Operation operation) {
        buckets = *after(*move_of(operation), buckets);
        take(operation, buckets);
    };
    make(Operation::opening_empty);
    make(Operation::opening_fill);
    // The target is tested only at the start of a pass, so the pass in which the target total
    // first shows is finished before the table ends.
    for (std::int32_t pass = 0; total_of(buckets) != target; ++pass) {
        if (pass == most_passes) {
            return false;
        }
        if (buckets.in_a == 0) {
            make(Operation::fill);
        }
        if (buckets.in_a == capacity::A) {
            make(Operation::transfer);
        }
        // A full B that already makes the target is kept, so the next test ends the table.
        if (buckets.in_b == capacity::B && total_of(buckets) != target) {
            make(Operation::empty);
        }
        // Even with A empty: the TRANSFER row that moves nothing belongs to the table as its
        // users know it and compare it, and stays.
        if (buckets.in_b != capacity::B) {
            make(Operation::transfer);
        }
    }
    return true;
}

// The first amount from 0 to largest_target that the cycle never reaches, or -1 when it reaches
// them all. Sizes that are not positive are refused by their own assertion: the cycle is not run
// for them, since it would never end there.
constexpr std::int32_t first_amount_never_reached() {
    if (capacity::A <= 0 || capacity::B <= 0) {
        return -1;
    }
    for (std::int32_t amount = 0; amount <= largest_target; ++amount) {
        if (!pour(amount, [](Operation, const Buckets&) {})) {
            return amount;
        }
    }
    return -1;
}

// Does not compile where the cycle misses an amount: the compiler's message names the buckets'
// sizes and the first amount missed, as the arguments of these templates.
template <std::int32_t litres_in_a, std::int32_t litres_in_b>
struct WithBucketsOfLitres {
    template <std::int32_t amount>
    struct TheCycleNeverReachesTheAmount {
        static_assert(amount == -1,
                      "with buckets of these sizes the fixed cycle never reaches this amount, so "
                      "the program would print its table for ever: choose other sizes");
        static constexpr bool none = amount == -1;
    };
};
static_assert(WithBucketsOfLitres<capacity::A, capacity::B>::TheCycleNeverReachesTheAmount<
              first_amount_never_reached()>::none);

// Hands each step to `take` as soon as it is done, from the buckets as they are found, their
// contents unknown, until a pass begins with the buckets holding `target` litres together, and
// gives true. No other total ever shows, so for a target outside 0 to largest_target it hands on
// no step and gives false.
template <typename Take>
bool pour_until(std::int32_t target, Take&& take) {
    if (target < 0 || target > largest_target) {
        return false;
    }
    std::int32_t number = 1;
    return pour(target, [&](Operation operation, const Buckets& buckets) {
        take(Step{operation, number++, buckets});
    });
}

}  // namespace bucket_puzzle
