// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The shortest way to an amount: how few moves reach it from the buckets as they are found.
#pragma once

#include <cstdint>
#include <optional>

namespace bucket_puzzle {

// The fewest moves (fill, empty, transfer, by the rules of buckets.hpp) that take the buckets
// from as they are found, holding amounts not known, to holding `target` litres together; nothing
// where no sequence of moves gets there.
std::optional<std::int32_t> fewest_moves(std::int32_t target);

}  // namespace bucket_puzzle
