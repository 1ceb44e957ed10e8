// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "fewest_moves.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "expected_texts.hpp"

namespace bucket_puzzle {
namespace {

// The buckets by the puzzle's rules, written here apart from the program's, with the litres that
// the tests' texts give them: -1 for an amount not known.
constexpr int a_holds = expected::capacity_a;
constexpr int b_holds = expected::capacity_b;
struct Held {
    int a;
    int b;
    bool operator<(const Held& other) const {
        return a != other.a ? a < other.a : b < other.b;
    }
};

// Where one more move takes each of `held`: every sequence of moves, one move longer.
std::set<Held> one_move_on(const std::set<Held>& held) {
    std::set<Held> next;
    for (const Held& buckets : held) {
        next.insert({a_holds, buckets.b});       // FILL
        next.insert({buckets.a, 0});             // EMPTY
        if (buckets.a >= 0 && buckets.b >= 0) {  // TRANSFER
            const int poured = std::min(buckets.a, b_holds - buckets.b);
            next.insert({buckets.a - poured, buckets.b + poured});
        }
    }
    return next;
}

// Where every sequence of moves takes the buckets, length by length, from none to `longest`: for
// each total, the fewest moves of those that reach it.
std::map<int, int> fewest_of_every_way(int longest) {
    std::map<int, int> fewest;
    std::set<Held> held{{-1, -1}};
    for (int moves = 0; moves <= longest; ++moves) {
        for (const Held& buckets : held) {
            if (buckets.a >= 0 && buckets.b >= 0) {
                fewest.emplace(buckets.a + buckets.b, moves);
            }
        }
        held = one_move_on(held);
    }
    return fewest;
}

// Against every sequence of moves up to a length well past the longest answer: each amount that
// the program takes has a way to it, and the search finds the shortest for every amount that
// some sequence reaches, and none for any other.
TEST(FewestMoves, AreThoseOfTheShortestOfEverySequenceOfMoves) {
    constexpr int longest = 50;
    const std::map<int, int> fewest = fewest_of_every_way(longest);
    for (const auto& [total, moves] : fewest) {
        ASSERT_LT(moves, longest / 2)
            << "the sequences tried are not well past the answer for " << total;
    }
    const auto amounts = static_cast<std::int32_t>(std::size(expected::rows_for_target));
    for (std::int32_t target = 0; target < amounts; ++target) {
        EXPECT_EQ(fewest.count(target), 1u) << "no way to " << target;
    }
    for (std::int32_t target = -2; target < amounts + 4; ++target) {
        const auto found = fewest.find(target);
        const std::optional<std::int32_t> expected =
            found == fewest.end() ? std::nullopt : std::optional<std::int32_t>(found->second);
        const std::optional<FewestMoves> way = fewest_moves(target);
        EXPECT_EQ(way ? std::optional<std::int32_t>(way->count) : std::nullopt, expected)
            << "to " << target;
    }
}

// The way the search gives is as long as it says, each of its moves can be made by the rules
// written here, and it ends holding the amount.
TEST(FewestMoves, GiveAWayOfLegalMovesThatEndsAtTheAmount) {
    const auto amounts = static_cast<std::int32_t>(std::size(expected::rows_for_target));
    for (std::int32_t target = 0; target < amounts; ++target) {
        const std::optional<FewestMoves> way = fewest_moves(target);
        ASSERT_TRUE(way) << "to " << target;
        Held held{-1, -1};
        for (std::int32_t at = 0; at < way->count; ++at) {
            switch (way->moves[at]) {
                case Move::fill:
                    held.a = a_holds;
                    break;
                case Move::empty:
                    held.b = 0;
                    break;
                case Move::transfer: {
                    ASSERT_TRUE(held.a >= 0 && held.b >= 0)
                        << "to " << target << ": TRANSFER of what is not known, move " << at + 1;
                    const int poured = std::min(held.a, b_holds - held.b);
                    held = {held.a - poured, held.b + poured};
                    break;
                }
            }
        }
        EXPECT_TRUE(held.a >= 0 && held.b >= 0 && held.a + held.b == target) << "to " << target;
    }
}

}  // namespace
}  // namespace bucket_puzzle
