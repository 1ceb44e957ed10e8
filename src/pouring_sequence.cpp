// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "pouring_sequence.hpp"

#include <algorithm>

namespace bucket_puzzle {

namespace {

// Pours A into B until B is full or A is empty; the total stays the same.
void transfer(std::int32_t& in_a, std::int32_t& in_b) {
    const std::int32_t poured = std::min(in_a, B - in_b);
    in_a -= poured;
    in_b += poured;
}

}  // namespace

void pour_until(std::int32_t target, const std::function<void(const Step&)>& take) {
    std::int32_t step = 1;
    std::int32_t in_a = 0;  // not shown before the opening FILL row
    std::int32_t in_b = 0;
    const auto hand_over = [&](Operation operation) { take({operation, step++, in_a, in_b}); };

    hand_over(Operation::initial);
    hand_over(Operation::empty);
    in_a = A;
    hand_over(Operation::fill);

    // The target is tested only at the start of a pass, so the pass in which the target total
    // first shows is finished before the table ends.
    while (in_a + in_b != target) {
        if (in_a == 0) {
            in_a = A;
            hand_over(Operation::fill);
        }
        if (in_a == A) {
            transfer(in_a, in_b);
            hand_over(Operation::transfer);
        }
        // A full B that already makes the target is kept, so the next test ends the table.
        if (in_b == B && in_a + in_b != target) {
            in_b = 0;
            hand_over(Operation::empty);
        }
        // Even with A empty: the TRANSFER row that moves nothing belongs to the table as its
        // users know it and compare it, and stays.
        if (in_b != B) {
            transfer(in_a, in_b);
            hand_over(Operation::transfer);
        }
    }
}

}  // namespace bucket_puzzle
