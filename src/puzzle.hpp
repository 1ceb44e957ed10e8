// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The puzzle's facts, each told once: the buckets' sizes, the largest amount that can be asked
// for, and the moves and the steps of a table with the names that every text gives them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace bucket_puzzle {

// The buckets' capacities in litres, each named as its bucket is called in every text.
namespace capacity {
constexpr std::int32_t A = 5;
constexpr std::int32_t B = 7;
}  // namespace capacity

// The fixed cycle never has both buckets full at once, so no larger amount ever shows; that it
// shows every amount up to this one is checked where the cycle is, when the program is compiled.
constexpr std::int32_t largest_target = capacity::A + capacity::B - 1;

// What may be done with the buckets: fill A, empty B, and pour A into B.
enum class Move { fill, empty, transfer };
constexpr Move all_moves[] = {Move::fill, Move::empty, Move::transfer};

constexpr std::string_view name_of(Move move) {
    switch (move) {
        case Move::fill:
            return "FILL";
        case Move::empty:
            return "EMPTY";
        case Move::transfer:
            return "TRANSFER";
    }
    return "";
}

// What a step of a table does. Every table opens with the same three steps before the first
// pass: the buckets found, their contents unknown; B emptied while A still holds an unknown
// amount; and A filled. They have operations of their own, since their rows line up with the
// header.
enum class Operation { initial, opening_empty, opening_fill, fill, transfer, empty };

// The move that a step makes; the initial step makes none.
constexpr std::optional<Move> move_of(Operation operation) {
    switch (operation) {
        case Operation::initial:
            break;
        case Operation::opening_empty:
        case Operation::empty:
            return Move::empty;
        case Operation::opening_fill:
        case Operation::fill:
            return Move::fill;
        case Operation::transfer:
            return Move::transfer;
    }
    return std::nullopt;
}

constexpr std::string_view name_of(Operation operation) {
    const std::optional<Move> move = move_of(operation);
    return move ? name_of(*move) : "Initial";
}

}  // namespace bucket_puzzle
