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
static_assert(capacity::A > 0 && capacity::B > 0, "each bucket must hold at least one litre");

// The fixed cycle never has both buckets full at once, so no larger amount ever shows; that it
// shows every amount up to this one is checked where the cycle is, when the program is compiled.
constexpr std::int32_t largest_target = capacity::A + capacity::B - 1;

// What may be done with the buckets: fill A, empty B, and pour A into B.
enum class Move { fill, empty, transfer };

// Each move, in the order of the enumeration, with the name that every text prints.
struct MoveNames {
    Move move;
    std::string_view printed;
};
constexpr MoveNames moves[] = {
    {Move::fill, "FILL"},
    {Move::empty, "EMPTY"},
    {Move::transfer, "TRANSFER"},
};
constexpr Move all_moves[] = {moves[0].move, moves[1].move, moves[2].move};

constexpr bool in_the_order_of_the_enumeration() {
    for (const MoveNames& named : moves) {
        if (&named != &moves[static_cast<int>(named.move)]) {
            return false;
        }
    }
    return true;
}
static_assert(in_the_order_of_the_enumeration(), "list the moves as Move lists them");

constexpr std::string_view name_of(Move move) {
    return moves[static_cast<int>(move)].printed;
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

// The step of a table that each move makes when a player makes it.
constexpr Operation operation_of(Move move) {
    switch (move) {
        case Move::fill:
            return Operation::fill;
        case Move::empty:
            return Operation::empty;
        case Move::transfer:
            break;
    }
    return Operation::transfer;
}

constexpr std::string_view name_of(Operation operation) {
    const std::optional<Move> move = move_of(operation);
    return move ? name_of(*move) : "Initial";
}

}  // namespace bucket_puzzle
