// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "pouring_sequence.hpp"

#include <algorithm>
#include <stdexcept>

namespace bucket_puzzle {

namespace {

// Pours A into B until B is full or A is empty; the total stays the same.
void transfer(std::int32_t& in_a, std::int32_t& in_b) {
    const std::int32_t poured = std::min(in_a, capacity::B - in_b);
    in_a -= poured;
    in_b += poured;
}

}  // namespace

void pour_until(std::int32_t target, const std::function<void(const Step&)>& take) {
    if (target < 0 || target > largest_target) {
        throw std::out_of_range("the buckets never hold that many litres together");
    }
    std::int32_t number = 1;
    const auto hand_over = [&](Operation operation, std::optional<std::int32_t> in_a,
                               std::optional<std::int32_t> in_b) {
        take({operation, number++, in_a, in_b});
    };

    hand_over(Operation::initial, std::nullopt, std::nullopt);
    std::int32_t in_b = 0;
    hand_over(Operation::opening_empty, std::nullopt, in_b);
    std::int32_t in_a = capacity::A;
    hand_over(Operation::opening_fill, in_a, in_b);

    // The target is tested only at the start of a pass, so the pass in which the target total
    // first shows is finished before the table ends.
    while (in_a + in_b != target) {
        if (in_a == 0) {
            in_a = capacity::A;
            hand_over(Operation::fill, in_a, in_b);
        }
        if (in_a == capacity::A) {
            transfer(in_a, in_b);
            hand_over(Operation::transfer, in_a, in_b);
        }
        // A full B that already makes the target is kept, so the next test ends the table.
        if (in_b == capacity::B && in_a + in_b != target) {
            in_b = 0;
            hand_over(Operation::empty, in_a, in_b);
        }
        // Even with A empty: the TRANSFER row that moves nothing belongs to the table as its
        // users know it and compare it, and stays.
        if (in_b != capacity::B) {
            transfer(in_a, in_b);
            hand_over(Operation::transfer, in_a, in_b);
        }
    }
}

}  // namespace bucket_puzzle
