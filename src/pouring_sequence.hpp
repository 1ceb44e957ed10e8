// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The puzzle's solver: the fixed cycle of fills, transfers and emptyings, step by step.
#pragma once

#include <cstdint>
#include <functional>

namespace bucket_puzzle {

// Capacities in litres, named as the buckets are called in every text: bucket A and bucket B.
constexpr std::int32_t A = 5;
constexpr std::int32_t B = 7;

// The cycle never has both buckets full at once, so it shows every total from 0 to this and no
// other: the largest amount that can be asked for.
constexpr std::int32_t largest_target = A + B - 1;

// What a step does. The first step does nothing but find the buckets, their contents unknown.
enum class Operation { initial, fill, transfer, empty };

// Every table opens with the same steps before the first pass: the buckets found, B emptied
// while A still holds an unknown amount, and A filled.
constexpr std::int32_t opening_steps = 3;

// One step: what it does, its number from 1, and the litres in each bucket once it is done.
// Litres not known yet (in A before the first fill, in both at the first step) are 0.
struct Step {
    Operation operation;
    std::int32_t number;
    std::int32_t litres_in_a;
    std::int32_t litres_in_b;
};

// Hands each step to `take` as soon as it is done, from the empty buckets until a pass begins
// with the buckets holding `target` litres together, which must lie from 0 to largest_target.
void pour_until(std::int32_t target, const std::function<void(const Step&)>& take);

}  // namespace bucket_puzzle
