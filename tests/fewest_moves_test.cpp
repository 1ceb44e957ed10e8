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
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

// The program's table for `target` as the tests' texts give it: each step's operation and the
// buckets after it, -1 for an amount not known.
struct TableStep {
    std::string operation;
    Held held;
};

std::vector<TableStep> table_for(std::int32_t target) {
    std::vector<TableStep> steps;
    for (std::size_t row = 1; row <= expected::rows_for_target[target]; ++row) {
        std::vector<std::string> values;
        std::istringstream line{std::string(expected::table_lines[row])};
        for (std::string value; std::getline(line, value, '|');) {
            std::istringstream words(value);
            std::string word;
            words >> word;
            if (!word.empty()) {
                values.push_back(word);
            }
        }
        const auto litres = [](const std::string& value) {
            return value == "?" ? -1 : std::stoi(value);
        };
        steps.push_back({values[1], {litres(values[2]), litres(values[3])}});
    }
    return steps;
}

// Every shortest way to `target`, as the names of its moves, found here by a search of the
// test's own: the sequences of moves of the fewest's length that end at the amount, each move
// going to buckets that no shorter sequence reaches (a way through any other is not shortest).
std::vector<std::vector<std::string>> every_shortest_way(std::int32_t target, int length) {
    std::map<Held, int> first_reached{{{-1, -1}, 0}};
    std::set<Held> held{{-1, -1}};
    for (int moves = 1; moves <= length; ++moves) {
        held = one_move_on(held);
        for (const Held& buckets : held) {
            first_reached.emplace(buckets, moves);
        }
    }
    std::vector<std::pair<Held, std::vector<std::string>>> ways{{{-1, -1}, {}}};
    for (int moves = 1; moves <= length; ++moves) {
        std::vector<std::pair<Held, std::vector<std::string>>> longer;
        for (const auto& [before, names] : ways) {
            for (const std::string name : {"FILL", "EMPTY", "TRANSFER"}) {
                Held next = before;
                if (name == "FILL") {
                    next.a = a_holds;
                } else if (name == "EMPTY") {
                    next.b = 0;
                } else if (before.a < 0 || before.b < 0) {
                    continue;
                } else {
                    const int poured = std::min(before.a, b_holds - before.b);
                    next = {before.a - poured, before.b + poured};
                }
                if (first_reached.at(next) == moves) {
                    std::vector<std::string> named = names;
                    named.push_back(name);
                    longer.emplace_back(next, named);
                }
            }
        }
        ways = longer;
    }
    std::vector<std::vector<std::string>> found;
    for (const auto& [end, names] : ways) {
        if (end.a >= 0 && end.b >= 0 && end.a + end.b == target) {
            found.push_back(names);
        }
    }
    return found;
}

// How many of its first moves a way shares with the table's.
std::size_t shared_start(const std::vector<std::string>& way, const std::vector<TableStep>& table) {
    std::size_t shared = 0;
    while (shared < way.size() && shared + 1 < table.size() &&
           way[shared] == table[shared + 1].operation) {
        ++shared;
    }
    return shared;
}

// Of the shortest ways, the search gives one that starts as the program's table does for as long
// as any shortest way does: for 4 litres, EMPTY, FILL and TRANSFER, as the table.
TEST(FewestMoves, StartAsTheProgramsTableForAsLongAsAnyShortestWayDoes) {
    const auto amounts = static_cast<std::int32_t>(std::size(expected::rows_for_target));
    for (std::int32_t target = 0; target < amounts; ++target) {
        const std::optional<FewestMoves> way = fewest_moves(target);
        ASSERT_TRUE(way) << "to " << target;
        const std::vector<TableStep> table = table_for(target);
        std::size_t longest = 0;
        for (const auto& other : every_shortest_way(target, way->count)) {
            longest = std::max(longest, shared_start(other, table));
        }
        std::vector<std::string> named;
        for (std::int32_t at = 0; at < way->count; ++at) {
            named.emplace_back(name_of(way->moves[at]));
        }
        EXPECT_EQ(shared_start(named, table), longest) << "to " << target;
        EXPECT_GE(longest, 1u) << "to " << target;
    }
}

// The steps of the table that the way does without: every move of the table that changes
// nothing, and every one after the table first holds the amount; where the way makes all the
// table's other moves, those alone, and otherwise those among others.
TEST(FewestMoves, DoWithoutTheTablesMovesThatChangeNothingOrComeAfterTheAmount) {
    const auto amounts = static_cast<std::int32_t>(std::size(expected::rows_for_target));
    for (std::int32_t target = 0; target < amounts; ++target) {
        const std::optional<FewestMoves> way = fewest_moves(target);
        ASSERT_TRUE(way) << "to " << target;
        const std::vector<TableStep> table = table_for(target);
        std::set<std::int32_t> wasted;
        bool reached = false;
        for (std::size_t at = 1; at < table.size(); ++at) {
            const Held& before = table[at - 1].held;
            const Held& held = table[at].held;
            if (reached || (held.a == before.a && held.b == before.b)) {
                wasted.insert(static_cast<std::int32_t>(at + 1));
            }
            reached = reached || (held.a >= 0 && held.b >= 0 && held.a + held.b == target);
        }
        const std::set<std::int32_t> left_out(way->steps_left_out,
                                              way->steps_left_out + way->left_out);
        const auto moves = static_cast<std::int32_t>(table.size()) - 1;
        if (moves - static_cast<std::int32_t>(wasted.size()) == way->count) {
            EXPECT_EQ(left_out, wasted) << "to " << target;
        } else {
            EXPECT_TRUE(
                std::includes(left_out.begin(), left_out.end(), wasted.begin(), wasted.end()))
                << "to " << target;
        }
        EXPECT_TRUE(std::is_sorted(way->steps_left_out, way->steps_left_out + way->left_out));
    }
}

}  // namespace
}  // namespace bucket_puzzle
