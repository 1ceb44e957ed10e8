// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The puzzle's solver: the fixed cycle of fills, transfers and emptyings, step by step.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace bucket_puzzle {

// The buckets' capacities in litres, each named as its bucket is called in every text.
namespace capacity {
constexpr std::int32_t A = 5;
constexpr std::int32_t B = 7;
}  // namespace capacity

// The cycle never has both buckets full at once, so it shows every total from 0 to this and no
// other: the largest amount that can be asked for.
constexpr std::int32_t largest_target = capacity::A + capacity::B - 1;

// What a step does. Every table opens with the same three steps before the first pass: the
// buckets found, their contents unknown; B emptied while A still holds an unknown amount; and A
// filled. They have operations of their own, since their rows line up with the header.
enum class Operation { initial, opening_empty, opening_fill, fill, transfer, empty };

// One step: what it does, its number from 1, and the litres in each bucket once it is done,
// where they are known by then.
struct Step {
    Operation operation;
    std::int32_t number;
    std::optional<std::int32_t> litres_in_a;
    std::optional<std::int32_t> litres_in_b;
};

// Hands each step to `take` as soon as it is done, from the buckets as they are found, their
// contents unknown, until a pass begins with the buckets holding `target` litres together. No
// other total ever shows, so a target outside 0 to largest_target throws std::out_of_range before
// any step.
void pour_until(std::int32_t target, const std::function<void(const Step&)>& take);

}  // namespace bucket_puzzle
